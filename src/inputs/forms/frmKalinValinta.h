// SPDX-License-Identifier: MIT
#pragma once
// "Kalkin valinta": the lime plan of the plan window's current parcel. It
// proposes the target pH of the crop that sets it, a lime product and the
// amount, and on "Hyväksy" puts the plan into gKalkitussuunnitelma and
// stores it through the caller's hook. The window is only hidden between uses, so the product
// chosen stays; it is dropped when the plan closes.

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "inputs/Liming.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ralvo {

class frmKalinValinta : public QDialog {
  Q_OBJECT
 public:
  explicit frmKalinValinta(QWidget* omistaja = nullptr);

  // Fills the window from gLohko and shows it modally. The answer is
  // gLomakeHyvaksytty (-1 accepted) and, when accepted, gKalkitussuunnitelma.
  // "Hyväksy" calls tallenna (when given) and stays open when it fails, so
  // that a full disk loses nothing chosen.
  static void NaytaKalkinvalinta(QWidget* omistaja = nullptr,
                                 std::function<bool()> tallenna = {});
  // The loaded window, or null.
  static frmKalinValinta* ladattu();
  // Drops the window (a plan closes).
  static void pura();

  static constexpr int kOhje = 3220;

  std::array<QRadioButton*, 3> optKasvi{};
  QLabel* lblNimi = nullptr;
  QLabel* lblPala = nullptr;
  QLabel* lblNayteNro = nullptr;
  QLabel* lblpHArvo = nullptr;
  QLabel* lblphLeima = nullptr;
  QLabel* imgPHLeima = nullptr;
  QLabel* lblCaArvo = nullptr;
  QLabel* lblCaLeima = nullptr;
  QLabel* imgCaLeima = nullptr;
  QLabel* lblMgArvo = nullptr;
  QLabel* lblMgLeima = nullptr;
  QLabel* imgMgLeima = nullptr;
  QLabel* lblMaalaji = nullptr;
  QLabel* lblMultavuus = nullptr;
  QLabel* lblCaPerMg = nullptr;
  QLineEdit* txtTavoitepH = nullptr;
  QListWidget* lstKalkkilaji = nullptr;
  QLineEdit* txtTha = nullptr;
  QLineEdit* txtYhteensa = nullptr;
  QLineEdit* txtArvioituPH = nullptr;
  QLabel* lblEiKalkitusta = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Peruuta = nullptr;
  QPushButton* cmdVaihdaNayte = nullptr;
  QPushButton* cmdOhje = nullptr;
  QPushButton* cmdLaskin = nullptr;

  // The handlers, public so tests can play them as a user would.
  void optKasvi_Click(int indeksi);
  void lstKalkkilaji_Click();
  void txtTavoitepH_Change();
  void txtTha_Change();
  void txtTha_LostFocus();
  void txtYhteensa_LostFocus();
  void cmdVaihdaNayte_Click();
  void OK_Click();
  void Peruuta_Click();

  bool taytetaan() const { return taytetaan_; }
  bool lasketaanYhteensa() const { return laskeYhteensa_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  void luoOhjaimet();
  void taytaKalkkilajit();
  bool avaa();
  void tarkistaPh();
  bool naytaNaytetiedot();
  void laske();
  bool laskeMaara();
  void valitseTuoteSuhteesta();
  void valitseTuoterivi(int rivi);
  void asetaTha(const QString& teksti);
  void paivitaArvioituPh();
  std::optional<float> kerroin() const;  // of a product row above 0
  int valittuKasvi() const;
  void tyhjennaKasvit();
  void asetaHyvaksytty(bool hyvaksytty);

  tKalkinNaytetiedot d_;
  std::vector<float> kertoimet_;
  bool taytetaan_ = false;      // code fills the boxes: their handlers rest
  bool laskeYhteensa_ = false;  // a t/ha change recomputes the total
  bool purettu_ = false;
  std::function<bool()> tallenna_;  // the caller's store, for one opening
  float pala_ = 0;
};

}  // namespace ralvo
