// SPDX-License-Identifier: MIT
#pragma once
// "Viljelykierto": the crop rotation and cultivation history of the farm's
// basic parcels, one basic parcel at a time: its planned entries (kind "S")
// and realised entries (kind "T"), the basic parcels themselves and the
// deletion of one year's entries of every basic parcel.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

#include "plandb/clsKiertoAlkio.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ralvo {

class frmKierto : public QDialog {
 public:
  static constexpr int kOhje = 11040;

  // Shows the window modally with the basic parcel of the identifier
  // selected (blanks not counted); errors inside are ignored.
  static void AvaaKiertoikkuna(const QString& vsSuunnitelmanDB, const QString& vsPeruslohkonTunnus,
                               QWidget* omistaja = nullptr);

  explicit frmKierto(QWidget* omistaja);
  ~frmKierto() override;

  QComboBox* cmbPeruslohkot = nullptr;
  std::array<QRadioButton*, 2> optListaustapa{};
  QGroupBox* fraSuunniteltu = nullptr;
  QGroupBox* fraToteutunut = nullptr;
  QListWidget* lstSuunniteltu = nullptr;
  QListWidget* lstToteutunut = nullptr;
  QPlainTextEdit* txtMpSuunniteltu = nullptr;
  QPlainTextEdit* txtMpToteutunut = nullptr;
  QLabel* lblSuunniteltuKasvi = nullptr;
  QLabel* lblNTase = nullptr;
  QLabel* lblPTase = nullptr;
  QLabel* lblKTase = nullptr;
  QLabel* lblPTasausmerkinta = nullptr;

 private:
  void luoOhjaimet();
  // Refills the basic parcels in the order ticked; the key of the last row
  // with the identifier given, 0 without one, -1 after a failure.
  std::int32_t TaytaKiertolohkolista(const QString& tunnus = {});
  // Selects the basic parcel of the key and shows its entries.
  void valitseKiertolohko(std::int32_t avain);
  std::int32_t valittuKiertolohko() const;
  void naytaPeruslohko();
  void MuodostaKiertoListat(bool vbListaToteutunut, bool vbListaSuunniteltu);
  void tyhjennaTiedot(bool toteutunut, bool suunniteltu);
  void naytaTiedot(bool toteutunut);
  void valitseTapahtuma(bool toteutunut, int rivi);

  void optListaustapa_Click();
  void cmdLisaaPeruslohko_Click();
  void cmdMuutaPeruslohko_Click();
  void cmdPoistaPeruslohko_Click();
  void cmdPoistaVuosi_Click();
  void lisaaTapahtumia(bool toteutunut);
  void muutaTapahtumaa(bool toteutunut);
  void poistaTapahtuma(bool toteutunut);
  void cmdPLTase_Click();

  QString msSunnitelmaDB;
  colKiertoAlkiot mcolPeruslohkonTapahtumat;
};

}  // namespace ralvo
