// SPDX-License-Identifier: MIT
#pragma once
// The berry and vegetable plan's texts without a widget: the questions on
// OK, the two justification texts of the store and the view's fertilizer
// lines.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace ralvo {

// The questions of the checks on OK that apply, in order; each is asked
// with Yes/No and Yes keeps the window open.
QStringList MarjanTallennuksenKysymykset(int saantiN, int rajaN, double lannanKokonaisN,
                                         int seurVuodenP);

struct tMarjanPSelite {
  QString saanto;  // the P rule text of the first sample ("" without samples)
  int naytteita = 0;
  QString pLuokka;  // the parcel's P class
  int pRaja = 0;    // lblTarveYht(1)
  int korjaus = 0;  // txtEdVuodenEuKorjaus(1)
  int seurVuodenP = 0;
};
struct tMarjanNSelite {
  QString saanto;  // the N rule text of the main sample
  int maalajiryhma = 0;
  int yhteensa = 0;  // the table's total N limit
  int kevatTyyppi = 0, kesaTyyppi = 0;
  QString kevatEuTarkennus, kesaEuTarkennus;  // lblEuNtarkennus(0..1)
  int korjaus = 0;                            // txtEdVuodenEuKorjaus(0)
  int nRaja = 0;                              // lblTarveYht(0)
  int seurVuodenN = 0;
};
// txtEuSeliteP and txtEuSeliteN, each cut to 240 characters.
QString MarjanPSelite(const tMarjanPSelite& s);
QString MarjanNSelite(const tMarjanNSelite& s);

// A fertilizer line of the view: with a key and ticked, name + analysis +
// kg/ha; ticked without a key "Ei väkilannoitetta"; else "-". The
// supplementary line starts with its application and ":lle ".
QString MarjanNakymanLannoite(std::int16_t avain, float kg, bool ruksi);
QString MarjanNakymanTaydennys(std::int16_t avain, float kg, bool ruksi, int kerralle);
// The manure line: the stored text (+ " +muistilappu." with a note), or
// "Ei käytetä" without manure.
QString MarjanNakymanLanta(int lannanKaytto, const QString& lblLanta, const QString& muistilappu);

}  // namespace ralvo

namespace ralvo {

struct tMarjaSuunnitelma;

// The read-only view "Lannoitussuunnitelma" of a stored plan (with gLohko,
// the catalogue and the seed plan read with it).
struct tNaytaMarjaTekstit {
  QString lblLohko, lblKasvi, lblLajike, lblLanta;
  std::array<QString, 3> lblLannoite;
  QString lblTaydennyslannoite, lblHivenet, lblSiemen;
  std::array<QString, 3> lblSaanti, lblTarve, lblSeurVuodelle;
  std::array<QString, 2> lblSeurVuodelleEu;
  bool muistilappuOn = false;
};
tNaytaMarjaTekstit NaytaMarjaTekstit(const tMarjaSuunnitelma& s);

}  // namespace ralvo
