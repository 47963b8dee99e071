// SPDX-License-Identifier: MIT
#pragma once
// "Lajikkeen N- suositus": the cereal window's choice of a variety's N
// recommendation and support-limit N from the nine cells of a variety.
// Input and output through gLajikeNValinta; the last accepted crop and
// variety are remembered until the plan closes.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "cropforms/companions/LajikeN.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmLajikeN : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 3750;

  // The chooser for gLajikeNValinta over the common database. gLomakeHyvaksytty
  // is -1 after "Hyväksy", 0 after "Hylkää"; pubVirheLadattaessa -1 when the
  // crop has no rows (the dialog was not shown).
  static void NaytaLajikkeenN(const QString& kanta, QWidget* omistaja = nullptr);
  // Forgets the last choice (the plan closes).
  static void pura();

  static inline std::int16_t pubVirheLadattaessa = 0;
  static inline QString msValitunMaalajiryhma;
  static inline QString msValitunAlue;

  QLabel* lblKasvilaji = nullptr;
  QLabel* lblNimi = nullptr;
  QListWidget* lstLajike = nullptr;
  std::array<QLabel*, kLajikeNSoluja> panSuositus{};
  QPushButton* OK = nullptr;
  QPushButton* Peruuta = nullptr;
  QPushButton* cmdOhje = nullptr;

  // A click on a cell; with Shift it picks the support value.
  void panSuositus_Click(int solu, bool vaihto);
  // The cells chosen now.
  int valittuSuositus() const { return suositus_; }
  int valittuTuki() const { return tuki_; }

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  explicit frmLajikeN(QWidget* omistaja);
  void luoOhjaimet();
  void lstLajike_Click();
  void maalaa();
  void OK_Click();

  std::vector<LajikeNRivi> rivit_;
  int rajaSolu_ = 0, suositusSolu_ = 0;
  int suositus_ = 0, tuki_ = 0;
  std::array<std::int16_t, kLajikeNSoluja> arvot_{};
};

}  // namespace ralvo
