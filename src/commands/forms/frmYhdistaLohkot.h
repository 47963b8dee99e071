// SPDX-License-Identifier: MIT
#pragma once
// The merge dialog: two parcels joined into one, the kept parcel's
// bookkeeping chosen, the samples kept picked and the carried-over balance
// corrected. It reads both parcels' samples into its own collections; only
// an accepted merge whose record was built changes gLohko and gLohkonNaytteet.

#include <QDialog>
#include <array>
#include <cstdint>

#include "commands/ParcelMerge.h"
#include "plandb/clsColLohkonNaytteet.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ralvo {

class frmYhdistaLohkot : public QDialog {
  Q_OBJECT
 public:
  explicit frmYhdistaLohkot(QWidget* omistaja = nullptr);

  static constexpr int kOhje = 4910;

  // Yes when the user accepted and the merged parcel was put into gLohko
  // and its samples into gLohkonNaytteet; tulos() holds the answer.
  bool Yhdista(const QString& polku, std::int32_t avain1, std::int32_t avain2);
  const tYhdistyksenTulos& tulos() const { return tulos_; }

 private:
  void luoOhjaimet();
  void listaaNaytteet();
  void cmdLaskSiirtyvat_Click();
  void cmdTeePaanayte_Click();
  void cmdOK_Click();
  bool taseMuutettu() const;
  bool kirjoitaYhdistetty(const QString& polku);
  bool eventFilter(QObject* kohde, QEvent* e) override;

  std::array<QRadioButton*, 2> optLohko{};
  std::array<QToolButton*, 2> imgHistoriatietojenOhje{};
  QLineEdit* txtUusiNimi = nullptr;
  std::array<QLineEdit*, 2> txtTunnus{};
  QListWidget* lstNaytteet = nullptr;
  std::array<QPushButton*, 2> cmdSelaa{};
  QPushButton* cmdValitseKaikki = nullptr;
  QPushButton* cmdTeePaanayte = nullptr;
  std::array<QLineEdit*, 3> txtSiirtyvat{};
  QPushButton* cmdLaskSiirtyvat = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdOhje = nullptr;

  std::array<tYhdistettava, 2> lohkot_;
  clsColLohkonNaytteet naytteet1_, naytteet2_, yhdistetyt_;
  tYhdistyksenTaseet lasketut_;
  bool hyvaksytty_ = false;
  tYhdistyksenTulos tulos_;
};

}  // namespace ralvo
