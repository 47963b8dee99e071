// SPDX-License-Identifier: MIT
#pragma once
// The rules of the manure use dialog, free of any window: the nutrient effect
// of one spreading, still to give and excess, the remaining stock, the amount
// from a need, the spreading methods, the decree's autumn amounts, the
// acceptance questions and the entry that is appended to gLannat. The
// questions go through the one message function, so tests script them.

#include <QString>
#include <array>
#include <cstdint>

#include "plandb/clsLanta.h"

namespace ralvo {

class clsColLanta;

// Which crop planning window opened a manure dialog.
enum class Suunnitteluikkuna { Muu, Vilja, MuutKasvit, Nurmi, Marjat };
// From the window's form name ("Viljat", "frmMuut", "frmNurmet", "frmMarjat").
Suunnitteluikkuna suunnitteluikkunaNimesta(const QString& lomake);

// ---------------------------------------------------------------- methods

// One spreading method: the kept N utilisation by manure kind, the support
// rule's N utilisation and the occasion (-1 autumn, 1..3).
struct tLevitystapa {
  std::int16_t kuivike, liete, virtsa, euN, kerta;
};
// Method 0..10; any other number reads as "-".
tLevitystapa levitystavanArvot(int levitystapa);
// The kept N utilisation of the method picked by the manure type's name.
std::int16_t lannanNHyvaksikaytto(int levitystapa, const QString& lantanimi);
bool onSyyslevitys(int levitystapa);

// Whether a method left from the previous use stays at opening.
bool sailytaLevitystapa(int levitystapa, Suunnitteluikkuna ikkuna, int pakotettuKerta);
// The warning of a method that does not fit the window or the forced
// occasion, "" when it fits.
QString levitystavanVirhe(int levitystapa, Suunnitteluikkuna ikkuna, int pakotettuKerta);

// ---------------------------------------------------------------- nutrient effect

struct tLannanLahto {
  double maara = 0;          // A, per hectare
  bool tonneina = false;     // the unit is t/ha
  double tilavuuspaino = 0;  // D, kg/m3
  bool pitOnKgPerTonni = false;
  std::array<double, 3> pitoisuus{};        // N, P, K as shown ("-" as 0)
  double euHyvN = 0, euHyvP = 0, hyvK = 0;  // per cent
  bool jalkivaikutus = false;               // chkHuomioiJalkivaikutus
  QString nimi;
  double kokonaisN = 0, nPit = 0;  // of the manure type
};

struct tLannanVaikutus {
  // t/ha of a type without a bulk density: nothing can be converted.
  bool tilavuuspainoNolla = false;
  double V = 0, T = 0, k = 1;
  int euSaantiN = 0, euSaantiP = 0, saantiK = 0;
  int seurVuodenEuN = 0;  // txtSeurVuodenEuN
  int seurVuodenN = 0;    // the recommendation's, never negative
  int kokonaisN = 0;
};
tLannanVaikutus laskeLannanVaikutus(const tLannanLahto& l);

// Still to give as mineral fertilizer and the excess over the need.
struct tErotus {
  int annettava = 0, ylitys = 0;
};
tErotus erotusJaYlitys(int tarve, int saanti);

// ---------------------------------------------------------------- stock

struct tVarastonLahto {
  bool lajiValittu = false;
  double aloitusvarasto = 0;
  double kaytettySuunnitelmassa = 0;  // m3 of the type in the whole plan
  double kaytettyLohkolla = 0;        // stored m3 on this parcel (correcting only)
  bool korjaustila = false;
  double lannatHehtaarille = 0;  // m3/ha of the type in gLannat
  double pala = 0;
  double maara = 0;
  bool tonneina = false;
  double tilavuuspaino = 0;
};
// lblAloitusvarasto and lblvarastoaJaljella.
struct tVarastoTekstit {
  QString aloitus, jaljella;
};
tVarastoTekstit jaljellaOlevaVarasto(const tVarastonLahto& v);

// ---------------------------------------------------------------- amount from a need

struct tMaaraTarpeesta {
  enum Viesti { Laskettu, TarveNolla, EiLajia, JakoNollalla };
  Viesti viesti = Laskettu;
  QString maara;       // the amount box's new text; empty: unchanged
  bool pieni = false;  // 0 < x <= 9: too small to spread evenly
};
tMaaraTarpeesta laskeMaaraTarpeesta(int tarve, bool lajiValittu, int hyvaksikaytto,
                                    double pitoisuus, bool tonneina, bool pitOnKgPerTonni,
                                    double tilavuuspaino);

// ---------------------------------------------------------------- checks

// The decree's question of an autumn amount, if any.
enum class Syyskysymys { Ei, Kuivike30, Naudan20, Sian15, Siipikarja10, Tuntematon };
Syyskysymys syyskysymys(int levitystapa, double maara, bool tonneina, double tilavuuspaino,
                        const QString& lantanimi);
QString syyskysymyksenTeksti(Syyskysymys k);

// The autumn amount check; true when the amount is to be corrected.
// syksynTonnit: the parcel's autumn entries so far (MaaraYhtTonnia(-1)).
bool SyysmaaraKorjattava(int levitystapa, double maara, bool tonneina, double tilavuuspaino,
                         const QString& lantanimi, int syksynTonnit);

// The needs exceeded, "" when none.
QString ylitysteksti(int saantiK, int tarveK, int euSaantiN, int euTarveN, int euSaantiP,
                     int euTarveP);

// What "Hyväksy" sees.
struct tHyvaksynnanLahto {
  bool lajiValittu = false;
  int levitystapa = 0;
  double maara = 0;
  bool tilavuuspainoNolla = false;
  double aiemmatKokonaisN = 0;  // KokonaisN of gLannat
  int kokonaisN = 0;            // lblKokonaisN
  int seurVuodenN = 0;          // S
  int seurVuodenEuN = 0;        // E
  int euSaantiN = 0;            // R
  QString ylitys;
};
enum class Hyvaksynta { Hyvaksytty, Lantalajiin, Levitystapaan, Maaraan };
// Every question of the acceptance in order; Hyvaksytty when the entry may be made.
Hyvaksynta tarkistaHyvaksynta(const tHyvaksynnanLahto& h);

// The amount range of the box.
inline constexpr int kSuurinLantamaara = 300;
QString maaranRajaviesti();

// ---------------------------------------------------------------- the entry

struct tLannanKentat {
  std::int16_t keyLantalaji = 0;
  int levitystapa = 0;
  QString lantanimi;
  double maara = 0;
  std::array<double, 3> pitoisuus{};
  double hyvKayttoN = 0, hyvKayttoP = 0, hyvKayttoK = 0;
  double saantiK = 0;
  double euSaantiN = 0, euSaantiP = 0;
  double seurVuodenEuN = 0;  // as shown, positive
  double tilavuuspaino = 0;
  bool tonneina = false;
  double kokonaisN = 0;
};
clsLanta muodostaLanta(const tLannanKentat& k);

// The entries' names for a stored plan: the first two into pLantanimet, the
// rest one a line into pMuistilappu.
void MuodostaLantanimet(const clsColLanta& lannat, QString& pLantanimet, QString& pMuistilappu);

// ---------------------------------------------------------------- occasion dialog

struct tLevityskerta {
  bool kaytossa = false;
  QString teksti;
};
std::array<tLevityskerta, 4> levityskerrat(int suurinMahdollinen, Suunnitteluikkuna ikkuna,
                                           bool lisaaPerustaminen);
// Option index 0..3 as the occasion: 0 (autumn) is -1.
std::int16_t levityskertaValinnasta(int valinta);

// ---------------------------------------------------------------- tables

// The name, method and amount columns of an entry row.
struct tLannanRivi {
  QString nimi, levitystapa, maara;
};
tLannanRivi lannanRivi(const clsLanta& l);

}  // namespace ralvo
