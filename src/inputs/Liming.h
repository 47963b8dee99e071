// SPDX-License-Identifier: MIT
#pragma once
// The rules of the lime choice and the lime need estimate that need no
// window: the sample data they work on, the Ca/Mg ratio, the product that
// the balance suggests, the amount and its largest single dose, the check of
// the pH value, the estimate's answers and the next sample in turn.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "plandb/basTIEDOSTOT_kalkkilajit.h"

namespace ralvo {

struct tLohko;
class clsViljavuusnayte;

// The soil data the lime windows work on, as the parcel card keeps them.
struct tKalkinNaytetiedot {
  QString phLuokka, phArvo;
  QString caLuokka, caArvo;  // Ca mg/l
  QString mgLuokka, mgArvo;  // Mg mg/l
  QString maalaji, multavuus, etuliite;
  // 0 the parcel's own main-sample data, 1..n that position of its samples.
  int nayteNro = 0;
};
tKalkinNaytetiedot naytetiedotLohkolta(const tLohko& lohko);
tKalkinNaytetiedot naytetiedotNaytteesta(const clsViljavuusnayte& nayte, int nro);

// A value of the sample data or of a box; "," reads as ".", no number as 0.
float kalkinLuku(const QString& teksti);
// A measured pH as the windows show it: with the decimal comma ("5,1"), "-"
// when there is none.
QString phNaytolle(const QString& arvo);

// "Ca/Mg-suhde on 6. Suhde on Mg- voittoinen." and so on; empty when either
// value is 0.
QString caMgSuhdeTeksti(const QString& ca, const QString& mg);

// The product row that the Ca/Mg balance suggests: 1 (limestone) when Mg
// dominates, else 2 (dolomite); without both values, 2 when the Mg class
// shows a lack.
int kalkkilajiCaMgSuhteesta(const QString& ca, const QString& mg, const QString& mgLuokka);

// What the amount of lime came to.
struct tKalkkimaara {
  bool onnistui = false;
  std::optional<int> tHa;     // the t/ha to write, none: the box stays
  bool kysyNelja = false;     // below 4 t/ha: ask whether to raise it to 4
  bool eiKalkitusta = false;  // the sample's pH reaches the target already
  QString varoitus;           // a warning to show first, when not empty
};
// pH and target from the boxes; the factor of the product row, none without
// a product. The lime need itself comes from the rules (which warn when the
// soil has no lime factor).
tKalkkimaara laskeKalkkimaara(float ph, float tavoite, const tKalkinNaytetiedot& d,
                              std::optional<float> kerroin);

inline constexpr int kKalkkiaVahintaan = 4;  // t/ha that a spreader can give

// The largest recommended single dose of a product, t/ha: the factor x 6 for
// potato, else x 9, rounded half to even.
int suurinKertaannos(float kerroin, bool peruna);
QString suurimmanAnnoksenKysymys(bool peruna, int suurin, const QString& tHa);

// What the check of the sample's pH found: the warning to show, and the pH
// value that replaces a missing one (empty: the value stays).
struct tPhTarkistus {
  QString varoitus;
  QString phArvo;
};
tPhTarkistus tarkistaPh(const tKalkinNaytetiedot& d);

// The estimate's answers for sugar beet, cereals and potato: " Kyllä",
// " Ei", or "?" without a pH class.
std::array<QString, 3> kalkitustarpeenVastaukset(const QString& phLuokka);
// "Ei tarvetta", the lack ("Kalsiumista on puutetta") or "?".
QString puutteenTeksti(const QString& luokka, bool magnesium);

// The sample position after the one in use, round to the first; 0 when the
// parcel has no samples.
int seuraavaNayte(int nykyinen, int naytteita);
// "Vaihda näyte" of both lime windows: the data of the parcel's next sample
// (gLohkonNaytteet) and how many it has; none when there is none to go to.
// A parcel of one sample is told so and shown that sample again.
std::optional<tKalkinNaytetiedot> vaihdaNayte(int nykyinen, int& naytteita);

// The products the lime choice offers: KALKKILAJIT in key order, or the
// built-in list (keys 0) when the table is missing, empty or unreadable.
std::vector<tKalkkilaji> kalkkilajitValintaan(const QString& dbPolku);

}  // namespace ralvo
