// SPDX-License-Identifier: MIT
#pragma once
// "Lannoitevarastot": the fertilizers' opening stocks, edited on a working
// copy of the catalogue; accepted, they go into the catalogue in memory and
// the plan file.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

#include "plandb/tLannoite.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmLannoitevarastot : public QDialog {
  Q_OBJECT
 public:
  // Edits the opening stocks of the plan sSuunnitelmatiedosto.
  static void AsetaVarastot(const QString& sSuunnitelmatiedosto);

  explicit frmLannoitevarastot(QWidget* omistaja = nullptr);

  // Copies the catalogue in memory and fills the list, its first row chosen.
  void alusta();
  void lstLannoitteet_Click();
  void cmdAseta_Click();
  void cmdOK_Click();
  // Takes the accepted stocks into the catalogue in memory, recomputes and
  // writes the catalogue into the plan.
  static void hyvaksy(const std::vector<tLannoite>& kopio, const QString& tiedosto);

  std::int16_t tulos = 0;  // -1 after "OK"
  std::vector<tLannoite> kopio;

  QListWidget* lstOtsikko = nullptr;
  QListWidget* lstLannoitteet = nullptr;
  QLineEdit* txtAloitusvarasto = nullptr;
  QLabel* lblKaytetty = nullptr;
  QLabel* lblJaljella = nullptr;
  QPushButton* cmdAseta = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdPeruuta = nullptr;

 private:
  void luoOhjaimet();
  void asetaSarakkeet();
  void taytaLista();

  bool kesken_ = false;  // an entry typed but not yet set
};

}  // namespace ralvo
