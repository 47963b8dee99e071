// SPDX-License-Identifier: MIT
#pragma once
// The farm-data dialog "Tilan nimi ja viljelyvyöhyke": the farm's name and
// identification number, its cultivation and pasture zones and the
// farm-wide planning options. The caller reads the public members after it
// closes.

#include <QDialog>
#include <QString>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ralvo {

enum class TilanRuutu;

class frmTilaJaVyohyke : public QDialog {
  Q_OBJECT
 public:
  explicit frmTilaJaVyohyke(QWidget* omistaja = nullptr);

  // Shows the dialog; yes when accepted. With planned parcels the planning
  // options cannot be changed.
  bool KysyTilaJaVyohyke();
  // Fills the dialog from stored values, then as KysyTilaJaVyohyke.
  bool NaytaTilaJaVyohyke(const QString& nimi, const QString& tiltu, std::int16_t vyohyke,
                          std::int16_t laidunvyohyke, const QString& suunnittelutapa,
                          bool kotElTilanP, std::int16_t vahennettyLannoitus,
                          std::int16_t laajaperainenNurmituotanto);

  QString pubTilanNimi;
  QString pubTiltu;
  std::int16_t pubVyohyke = 0;
  std::int16_t pubLaidunVyohyke = 0;
  QString msSuunnittelutapa;
  std::int16_t mbKotElTilan15KgP = 0;
  std::int16_t miTilanVahennettyLannoitus = 0;
  std::int16_t miTilallaLaajaperainenNurmituotanto = 0;
  std::int16_t pubKumpiPainike = 0;  // -1 accepted, 0 cancelled

  void reject() override;  // "Hylkää", Esc and the close box

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  void luoOhjaimet();
  void hyvaksy();
  void ruutuaKlikattu(TilanRuutu ruutu);
  void paivitaLohkotPainike();

  QLineEdit* txtTilanNimi = nullptr;
  QLineEdit* txtTiltu = nullptr;
  QRadioButton* btnVyohyke[3] = {};
  QRadioButton* btnLaidunvyohyke[2] = {};
  QButtonGroup* vyohykkeet_ = nullptr;
  QButtonGroup* laidunvyohykkeet_ = nullptr;
  QRadioButton* optPerustaso = nullptr;
  QRadioButton* optTarkennettu = nullptr;
  QRadioButton* optOsaTarkennettu = nullptr;
  QPushButton* cmdLohkot = nullptr;
  QCheckBox* chkKotielaintila = nullptr;
  QCheckBox* chkVahennettyLannoitus = nullptr;
  QCheckBox* chkLaajaperainenNurmituotanto = nullptr;
  QLabel* lblOhje = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Peruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
};

}  // namespace ralvo
