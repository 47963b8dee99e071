// SPDX-License-Identifier: MIT
#pragma once
// The split dialog: a parcel's two parts with their names, identifiers,
// areas and samples. It reads the parcel and its samples into its own
// collections and writes nothing; the answer is kept after it closes.

#include <QDialog>
#include <array>
#include <cstdint>

#include "commands/PlanCommands.h"
#include "plandb/clsColLohkonNaytteet.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmJaaLohko : public QDialog {
  Q_OBJECT
 public:
  explicit frmJaaLohko(QWidget* omistaja = nullptr);

  static constexpr int kOhje = 4930;

  // Shows the dialog modally on the parcel; yes when "Hyväksy" closed it,
  // then tulos() holds the answer (areas to 3 decimals, texts trimmed, both
  // parts' samples numbered 1..n with one main sample each).
  bool JaaLohko(const QString& polku, std::int32_t avain, float ala);
  const tJaonTulos& tulos() const { return tulos_; }

 private:
  void luoOhjaimet();
  void listaa(QListWidget* lista, const clsColLohkonNaytteet& naytteet);
  void txtOsa1_LostFocus();
  void txtOsa2_LostFocus();
  void kasvulohkoKirjoitettu(int osa, const QString& teksti);
  void cmdSiirraNayte_Click(int osa);
  void cmdPoistaNayte_Click(int osa);
  void cmdMuutaPaanayte_Click(int osa);
  void cmdOK_Click();
  bool eventFilter(QObject* kohde, QEvent* e) override;

  std::array<QLineEdit*, 6> txtUusiNimi{};
  QLineEdit* txtOsa1 = nullptr;
  QLineEdit* txtOsa2 = nullptr;
  std::array<QLabel*, 2> lblNimi{};
  QLabel* lblPAla = nullptr;
  QListWidget* lstKaikkiNaytteet = nullptr;
  std::array<QListWidget*, 2> lstOsanNaytteet{};
  std::array<QPushButton*, 2> cmdSiirraNayte{}, cmdPoistaNayte{}, cmdMuutaPaanayte{};
  QPushButton* cmdSelaa = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* Peruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
  QPushButton* cmdLaskin = nullptr;

  float ala_ = 0;
  bool hyvaksytty_ = false;
  clsColLohkonNaytteet kaikki_;
  std::array<clsColLohkonNaytteet, 2> osat_;
  tJaonTulos tulos_;
};

}  // namespace ralvo
