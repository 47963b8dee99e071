// SPDX-License-Identifier: MIT
#pragma once
// "Lajikkeet": the user's seed varieties with their sowing data. Every
// store or removal writes "lajike.mdb" at once; closing after a change
// writes the variety file from the varieties as they stand.

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ralvo {

class Lajikkeet : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 9100;

  explicit Lajikkeet(QWidget* omistaja = nullptr);

  // Shows the register modally: -1 when a variety was stored or removed.
  // The seed window's "Päivitä lista" and the two menus call it.
  static std::int16_t PaivitaLajikelista(QWidget* omistaja);

  QListWidget* lstLajikkeet = nullptr;
  QLineEdit* txtUusiLajike = nullptr;
  QLineEdit* txtKylvotiheys = nullptr;
  QLineEdit* txtTsp = nullptr;
  QLineEdit* txtItavyys = nullptr;
  QLineEdit* txtKgHa = nullptr;
  QLineEdit* txtVuosi = nullptr;
  QPushButton* cmdLaske = nullptr;
  QPushButton* cmdLisaa = nullptr;
  QPushButton* cmdPoista = nullptr;
  QPushButton* Peruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
  std::array<QPushButton*, 3> imgHelp{};

 protected:
  // The close box ends as "Valmis" does.
  void reject() override;

 private:
  void luoOhjaimet();
  void taytaLista();
  void lstLajikkeet_Click();
  void cmdLaske_Click();
  void cmdLisaa_Click();
  void cmdPoista_Click();
  void Peruuta_Click();

  std::int16_t muuttunut_ = 0;
};

}  // namespace ralvo
