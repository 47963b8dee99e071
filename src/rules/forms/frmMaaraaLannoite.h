// SPDX-License-Identifier: MIT
#pragma once
// "Määrää lannoite": a fertilizer of the whole catalogue and its amount
// typed by hand, without the suggestion engine. For an autumn cereal two
// columns, the spring and the autumn fertilizer; otherwise one.

#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ralvo {

// The answer of an accepted run. Keys are list positions: 0 is none.
struct tMaaratytLannoitteet {
  std::int16_t pubKevatlanInd = 0;  // spring fertilizer (the only one in one column)
  std::int16_t pubKevatKg = 0;
  std::int16_t pubSyyslanInd = 0;  // autumn fertilizer, two columns only
  std::int16_t pubSyysKg = 0;
  std::int16_t pubSyysvilja = 0;  // -1 when opened for an autumn cereal
};

// What to show chosen on opening. Two columns: 1 is the autumn fertilizer,
// 2 the spring one; one column: 1 only.
struct tMaaraaEsivalinta {
  std::int16_t viValitunInd1 = 0;
  std::int16_t viValitunKg1 = 0;
  std::int16_t viValitunInd2 = 0;
  std::int16_t viValitunKg2 = 0;
};

class frmMaaraaLannoite : public QDialog {
  Q_OBJECT
 public:
  // Shows the dialog modally; the answer when the user accepted.
  static std::optional<tMaaratytLannoitteet> NaytaMaaraaLannoite(
      bool pOnkoSyysvilja, std::optional<tMaaraaEsivalinta> esivalinta = std::nullopt,
      QWidget* omistaja = nullptr);
  // The dialog while it is on screen, else null.
  static frmMaaraaLannoite* ruudulla();

  static constexpr int kOhje = 3820;
  static constexpr int kSuuriMaara = 800;

  bool syysvilja() const { return syysvilja_; }

  QComboBox* lstKevatlannoite = nullptr;
  QLineEdit* txtKevatmaara = nullptr;
  std::array<QLabel*, 3> lblKevatsaanti{};
  QWidget* fraSyys = nullptr;  // the autumn column
  QComboBox* lstSyyslannoite = nullptr;
  QLineEdit* txtSyysmaara = nullptr;
  std::array<QLabel*, 3> lblSyyssaanti{};
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
  QPushButton* cmdLaskin = nullptr;

  // The handlers, public so tests play them as a user would.
  void lstLannoite_Click(bool syys);
  void txtMaara_Change(bool syys);
  // An amount box left for `minne`: the question about a large amount.
  void txtMaara_LostFocus(bool syys, QWidget* minne);
  void cmdOK_Click();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* kohde, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  frmMaaraaLannoite(QWidget* omistaja, bool syysvilja);
  ~frmMaaraaLannoite() override;
  void luoOhjaimet();
  void taytaListat();
  void esivalitse(const std::optional<tMaaraaEsivalinta>& e);
  void asetaMaara(bool syys, std::int16_t kg);
  void valitse(bool syys, int paikka);
  // Stops at the first check that fails, with its message.
  bool tarkista();

  bool syysvilja_ = false;
  // The activation went to a message box, whose caller places the focus.
  bool viestiAktiivinen_ = false;
  tMaaratytLannoitteet vastaus_;
};

}  // namespace ralvo
