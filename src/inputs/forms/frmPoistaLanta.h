// SPDX-License-Identifier: MIT
#pragma once
// "Poista lannan levityskerta": the user removes one manure entry of the
// parcel being planned.

#include <QDialog>
#include <cstdint>
#include <vector>

class QRadioButton;

namespace ralvo {

class frmPoistaLanta : public QDialog {
  Q_OBJECT
 public:
  // The entry number removed from gLannat, 0 when nothing was.
  static std::int16_t NaytaPoistaLanta(QWidget* omistaja = nullptr);
  std::int16_t priPoistettu = 0;

  void cmdOK_Click();
  void cmdPeruuta_Click();

 protected:
  void reject() override;
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  explicit frmPoistaLanta(QWidget* omistaja);
  void taytaTaulukko();
  std::vector<QRadioButton*> optPoista_;  // element 0 unused: row i is entry i
};

}  // namespace ralvo
