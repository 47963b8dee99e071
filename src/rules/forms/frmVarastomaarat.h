// SPDX-License-Identifier: MIT
#pragma once
// A small modal list of one of three summaries: the fertilizers in store
// (with what the choice on the current parcel would use of them), the
// fertilizers used by the plan, the manure used by the plan. Each function
// fills the window, shows it and unloads it.

#include <QDialog>
#include <array>
#include <span>

#include "rules/Varastomaarat.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmVarastomaarat : public QDialog {
  Q_OBJECT
 public:
  // The stock list; `valitut` are the rows chosen in the choice dialog
  // (empty when it is not on screen), used on a parcel of lohkonPAla ha.
  static void NaytaLannoitevarastot(float lohkonPAla, std::span<const tValittuAnnos> valitut = {},
                                    QWidget* omistaja = nullptr);
  static void NaytaKaytetytLannoitteet(const QString& sSelite, QWidget* omistaja = nullptr);
  // Recomputes the manure stocks first.
  static void NaytaKaytetytLannat(const QString& sSelite, QWidget* omistaja = nullptr);

  static constexpr int kOhjeVarastot = 3830;
  static constexpr int kOhjeKaytetyt = 3840;

  QLabel* lblOtsikko = nullptr;
  QListWidget* lstLannoitteet = nullptr;
  std::array<QLabel*, 2> lblSelite1{};
  std::array<QLabel*, 2> lblSelite2{};
  QPushButton* cmdSulje = nullptr;

 private:
  explicit frmVarastomaarat(QWidget* omistaja, bool lannat);
  void luoOhjaimet();
  void taytaLista(const std::vector<Listarivi>& rivit);
  void kulutusselite(std::span<const tValittuAnnos> valitut, float pala);
  void nayta(const QString& otsikko, const QString& kuvateksti, int ohje);
};

}  // namespace ralvo
