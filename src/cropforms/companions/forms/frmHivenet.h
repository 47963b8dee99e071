// SPDX-License-Identifier: MIT
#pragma once
// "Hivenlannoitus": the trace-element fertilization of the parcel being
// planned, one page per element. The dialog is loaded at its first use and
// then only hidden, so its catalogue and check boxes stay until the plan
// closes (pura). The computation is HivenValinta's; the widgets show it.

#include <QDialog>
#include <array>
#include <optional>

#include "cropforms/companions/Hivenet.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace ralvo {

class frmHivenet : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 4000;

  // Opens the dialog modally for the trace crop code with what the window's
  // fertilizers give and the parcel's classes; vbKayta shows "Hae kaikki".
  // The accepted result, or none when the user left with "Hylkää".
  static std::optional<TraceFertilization> NaytaHivValinta(int pKasvi,
                                                           const HivenetLannoitteista& annetut,
                                                           const HivenLeimat& leimat, bool vbKayta,
                                                           QWidget* omistaja = nullptr);
  // The loaded dialog (loading it when asked), or null.
  static frmHivenet* ikkuna(bool lataa);
  // Unloads the dialog (the plan closes).
  static void pura();

  const HivenValinta& malli() const { return malli_; }
  int valilehti() const { return tab_; }
  void naytaValilehti(int tab);

  std::array<QFrame*, kHivenia> picKieleke{};
  std::array<QLabel*, kHivenia> imgKuvake{};
  std::array<QLabel*, kHivenia> lblValittu{};
  std::array<QComboBox*, kHivenia> cmbKasviryhma{};
  std::array<QLabel*, kHivenia> lblOhje{};
  std::array<QLabel*, kHivenia> lblTarve{};
  std::array<QLabel*, kHivenia> lblVahennys{};
  std::array<QLabel*, kHivenia> lblJaannos{};
  std::array<QComboBox*, kHivenia> cmbLannoite{};
  std::array<QLineEdit*, kHivenia> txtLannoiteKgHa{};
  std::array<QLineEdit*, kHivenia> txtHivenenN{};
  std::array<QLineEdit*, kHivenia> txtHivenenP{};
  std::array<QLineEdit*, kHivenia> txtHivenenK{};
  std::array<QPushButton*, kHivenia> cmdVaihdaNayte{};
  std::array<QLabel*, kHivenia> lblNayteNro{};
  std::array<QCheckBox*, kHivenia> chkMarjoillaPerustaminen{};  // tabs 0 to 3
  QCheckBox* chkVihannesSijoittaen = nullptr;
  QPushButton* cmdSelaa = nullptr;
  QPushButton* cmdHae = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdOhje = nullptr;

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  explicit frmHivenet(QWidget* omistaja);
  void luoOhjaimet();
  void luoSivu(int tab, QWidget* sivu);
  // Every control from the computation, without running a handler.
  void paivita();
  void cmdOK_Click();

  HivenValinta malli_;
  QStackedWidget* sivut_ = nullptr;
  int tab_ = 0;
  bool hyvaksytty_ = false;
};

}  // namespace ralvo
