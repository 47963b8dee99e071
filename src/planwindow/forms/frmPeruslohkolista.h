// SPDX-License-Identifier: MIT
#pragma once
// The identifier list: every parcel of the open plan by basic parcel
// identifier or by name, non-modal beside the plan window; a row clicked
// makes that parcel the plan window's current parcel.

#include <QWidget>
#include <array>
#include <cstdint>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace ralvo {

class frmPeruslohkolista : public QWidget {
  Q_OBJECT
 public:
  // The window, made on first use when asked; null otherwise.
  static frmPeruslohkolista* ikkuna(bool luo);
  // Unloads the window (a plan closes).
  static void pura();

  // Fills the list by basic parcel identifiers and shows the window.
  void NaytaLista();
  // Refills the list when the window is visible, by the chosen order.
  void PaivitaLista();
  // Makes the parcel's row current and selected (the plan window's choice).
  void valitseLohko(std::int32_t avain);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  explicit frmPeruslohkolista(QWidget* omistaja);
  void luoOhjaimet();
  bool tayta(bool peruslohkotunnuksin);
  void lstLohkot_Click(QListWidgetItem* rivi);

  QWidget* picKehys = nullptr;
  std::array<QRadioButton*, 2> optMitkaLohkot{};
  QListWidget* lstLohkot = nullptr;
  QPushButton* cmdSulje = nullptr;
  bool kasittelyssa_ = false;
  bool sijoitettu_ = false;
};

}  // namespace ralvo
