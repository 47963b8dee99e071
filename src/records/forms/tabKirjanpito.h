// SPDX-License-Identifier: MIT
#pragma once
// The bookkeeping tab of the plan window: the fields of the parcel's
// KIRJANPITO row on the window's six pages, bound to its row
// (frmLannoitus::dtaKirjanpito_), with their input rules, the amount and
// yield buttons, the P-balancing marker, the fertilization level, liming,
// the memos and the autumn manure note. The plan window's own controls on
// the pages stay as they are.
//
// Every edit goes into the bound row at once, so whatever stores the row
// stores what is on screen. The tab's buttons that other parts own run
// through komennot(): unset, the button is disabled; set, the row is stored
// before it runs and read again after, as such a command may write the table
// directly.
//
// Files: tabKirjanpito.cpp (the pages), tabKirjanpito_kentat.cpp (binding,
// input rules, amounts and yields, memos), tabKirjanpito_ptasaus.cpp
// (P-balancing and level), tabKirjanpito_kalkitus.cpp (liming).

#include <QHash>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/db/Value.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ralvo {

class frmLannoitus;
class dtaKirjanpito;
struct tKirjanpidonKentta;

class tabKirjanpito : public QObject {
  Q_OBJECT
 public:
  static constexpr int kOhjePTasaus = 4400;

  // The buttons of the tab that other parts own, by control name:
  // cmdKirjanpLanSusta_0 .. _2, cmdTeeKirjanpito (the plan transfer),
  // cmdHoitoUseita, cmdUseita, cmdTaytaKasvinsuojelu_0 .. _5,
  // cmdSatosumma_4 .. _7, cmdKeskisato, cmdValitseKeskisato,
  // cmdTilanKeskisato (care and harvest), cmdHaeTasausmerkinnanAlku,
  // cmdTasausjakso (the balancing period), cmdNaytaNTarkennukset.
  static QHash<QString, std::function<void(tabKirjanpito&)>>& komennot();

  // The tab of the open plan window, or null.
  static tabKirjanpito* nykyinen();
  // Builds the tab into the window's pages.
  static tabKirjanpito* rakenna(frmLannoitus& ikkuna);

  frmLannoitus& ikkuna() const { return ikkuna_; }
  dtaKirjanpito& rivi() const;

  // Stores what was edited, reads the row again from the file and shows it.
  void RefreshDataohjain();
  // Shows the bound row (after the window sought another parcel's row).
  void naytaRivi();
  // ">" of harvest 1 to 4, then the row is stored; other numbers nothing.
  void KlikkaaLaskeSato(std::int16_t iMoneskoSato);
  // Unticks the P-balancing marker when siirtyvaYmpP changed in value from
  // the text given, with the notice.
  void NollaaPTasaus(const QString& vsEntinenArvo);
  // The liming "Suunnittele" (the plan window's command).
  void cmdKalkitus_Click();
  void NaytaSuunnitelmanSelitteet(std::int32_t keyLohko);
  void NaytaEdVuodenMuistiinpano(bool vbAsetaFocus);

  // The fields by column, for the transfers: the value goes into the row
  // (a text cut to the column's width) and onto the screen.
  void aseta(const QString& sarake, const db::Value& arvo);
  QString kentta(const QString& sarake) const;

  // The controls, by object name, for the parts that drive them.
  QWidget* ohjain(const QString& nimi) const;

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  explicit tabKirjanpito(frmLannoitus& ikkuna);

  // Building (tabKirjanpito.cpp).
  QWidget* sivu(int i) const;
  QWidget* luoKentta(const tKirjanpidonKentta& k, QWidget* vanhempi);
  QPushButton* painike(QWidget* vanhempi, const char* nimi, const QString& teksti,
                       std::function<void()> toiminto);
  QPushButton* koukkupainike(QWidget* vanhempi, const char* nimi, const QString& teksti);
  void rakennaLannoitus();
  void rakennaKylvo();
  void rakennaHoito();
  void rakennaSato();
  void rakennaKalkki();
  void rakennaMuistiinpanot();
  void komento(const QString& nimi);

  // Binding and rules (tabKirjanpito_kentat.cpp).
  void sido(QWidget* w, const tKirjanpidonKentta& k);
  void naytaKentta(const tKirjanpidonKentta& k);
  void muokattu(const tKirjanpidonKentta& k, const db::Value& arvo);
  void poistuttu(const tKirjanpidonKentta& k);
  void kokonaismaara(int i);
  void hehtaarimaara(int i);
  void cmdLaskeYhtSato_Click(int i);
  void cmdLaskeKeskisato_Click(int i);
  void cmdPvmLannoitteesta_Click();
  void cmdLantaSyksylla_Click();
  double lohkonAla() const;

  // P-balancing and level (tabKirjanpito_ptasaus.cpp).
  void naytaPTasaus();
  void naytaLannoitustaso();
  void chkPtasaus_Click(int i);
  void optLannoitustaso_Click(int i);
  void cmdTasausNyt_Click();

  // Liming (tabKirjanpito_kalkitus.cpp).
  bool kalkituksenEsiehdot();
  void cmdKalkkiPoista_Click();
  void cmdNaytaKalkki_Click();
  void cmdKalSuToteutettu_Click();

  frmLannoitus& ikkuna_;
  QHash<QString, QWidget*> ohjaimet_;  // by column, lower case
  QHash<const QObject*, const tKirjanpidonKentta*> kentat_;
  QCheckBox* chkPtasaus_[4] = {};
  QRadioButton* optLannoitustaso_[2] = {};
  QLabel* lblKylvoSelite_ = nullptr;
  QLabel* lblLanSuSelite_ = nullptr;
  bool ptasausKaynnissa_ = false;
  bool poistumassa_ = false;
};

}  // namespace ralvo
