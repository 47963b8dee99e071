// SPDX-License-Identifier: MIT
#pragma once
// "Syksyn lanta": the autumn-manure notes of the open plan's cultivation
// history. The object belongs to the open plan: lomake() makes it on first
// need, pura() drops it when the plan closes. "Sulje" only hides it, so the
// rows stay until then.

#include <QDialog>
#include <QString>
#include <map>
#include <vector>

#include "inputs/Syyslannat.h"

class QListWidget;
class QPushButton;
class QRadioButton;

namespace ralvo {

class frmSyyslannat : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 11030;

  // The window of the open plan, made when there is none.
  static frmSyyslannat& lomake();
  // The window when one is made, else null.
  static frmSyyslannat* ladattu();
  // Drops the window and its rows.
  static void pura();

  // Reads the rows from the plan and lists them; keeps the year when read.
  // The rows count as read afterwards, also after a failed read. Always 0.
  int MuodostaSyyslantarivit(const QString& vsSunnitelmaDB, const QString& vsSuunnitteluvuosi);
  bool OnkoSyyslantarivitLuettu() const { return luettu_; }
  // Makes the rows count as read without reading them (the plan window's
  // way before a crop window opens): a basic parcel's rows are read the
  // first time they are asked of it, the whole list when it is shown or
  // asked for. No effect once read.
  void prepareRows(const QString& polku, const QString& vuosi);
  // Lists the chosen years, selects the lines of that basic parcel and
  // shows the window modally.
  void NaytaPeruslohkonSyyslanta(const QString& vsPeruslohkonTunnus);
  // Yes when the basic parcel has a row of the year before; the first such
  // row's note goes into vntSyyslanta when given. No before any reading.
  bool OnkoPeruslohkollaLantamerkinta(const QString& vsPeruslohkonTunnus,
                                      const QString& vsSuunnitteluvuosi,
                                      QString* vntSyyslanta = nullptr);
  // The shape is visible exactly when that parcel has a note of last year.
  void AsetaSyyslannanKorostus(QWidget* rshaKorostaLanta, const QString& vsPeruslohkonTunnus,
                               const QString& vsSuunnitteluvuosi);

  QString msSuunnitelluVuosi;  // the planning year the list works for

  // Every row; prepared rows are read first.
  const std::vector<clsSyyslantarivi>& rivit();

  QListWidget* lstSyyslannat = nullptr;
  QRadioButton* optVainEdellinen = nullptr;
  QRadioButton* optKaikki = nullptr;
  QPushButton* cmdSulje = nullptr;
  QPushButton* cmdOhje = nullptr;

 private:
  frmSyyslannat();
  ~frmSyyslannat() override;
  void luoOhjaimet();
  void TaytaLista();

  // Reads the whole list of prepared rows.
  void lueValmistellut();

  std::vector<clsSyyslantarivi> rivit_;
  bool luettu_ = false;
  // Prepared, not yet read: the plan, its year, the basic parcels read so
  // far by identifier without blanks.
  bool valmisteltu_ = false;
  QString valmisteltuPolku_, valmisteltuVuosi_;
  std::map<QString, std::vector<clsSyyslantarivi>> lohkoittain_;
};

}  // namespace ralvo
