// SPDX-License-Identifier: MIT
#include "inputs/Liming.h"

#include "frame/PERUS.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/clsViljavuusnayte.h"
#include "plandb/tLohko.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "rules/basKALKKI.h"
#include "rules/basLUOKAT.h"

namespace ralvo {

// Works out the lime need and amount, the Ca/Mg balance, the check of the pH value and the answers
// shown for a soil sample. The data of a parcel or of one of its samples are first copied into the
// same structure of texts, so the calculations need not know where they came from. Several of them
// pass single-precision values through text::shownDecimal first, so that results follow the digits
// the user sees. Warnings mostly go back to the caller as text, while vaihdaNayte opens a message
// box itself and reads the shared gLohkonNaytteet.
tKalkinNaytetiedot naytetiedotLohkolta(const tLohko& l) {
  tKalkinNaytetiedot d;
  d.phLuokka = l.pH;
  d.phArvo = l.pHarvo;
  d.caLuokka = l.Ca;
  d.caArvo = l.CaPit;
  d.mgLuokka = l.Mg;
  d.mgArvo = l.MgPit;
  d.maalaji = l.Maalaji;
  d.multavuus = l.Multavuus;
  d.etuliite = l.MaalEtuliite;
  return d;
}

tKalkinNaytetiedot naytetiedotNaytteesta(const clsViljavuusnayte& n, int nro) {
  tKalkinNaytetiedot d;
  d.phLuokka = n.naytpH;
  d.phArvo = n.naytpHarvo;
  d.caLuokka = n.naytCa;
  d.caArvo = n.naytCaPit;
  d.mgLuokka = n.naytMg;
  d.mgArvo = n.naytMgPit;
  d.maalaji = n.naytMaalaji;
  d.multavuus = n.naytMultavuus;
  d.etuliite = n.naytMaalEtuliite;
  // Kept so that the position can be given back to vaihdaNayte as the current one; the parcel's
  // own data leave it at 0.
  d.nayteNro = nro;
  return d;
}

// A missing value and a real 0 look the same afterwards, and the functions here treat both as
// missing.
float kalkinLuku(const QString& teksti) {
  return float(LukuarvoTekstista(teksti.trimmed()));
}

QString phNaytolle(const QString& arvo) {
  return kalkinLuku(arvo) == 0 ? QStringLiteral("-") : PistePilkuksi(arvo);
}

QString caMgSuhdeTeksti(const QString& ca, const QString& mg) {
  // The readings as the decimals they show: 0.7 / 2.0 is 0.35 -> 0.4, where
  // the singles give 0.3499999 -> 0.3.
  const double c = text::shownDecimal(kalkinLuku(ca));
  const double m = text::shownDecimal(kalkinLuku(mg));
  if (c == 0 || m == 0) return {};
  // Rounded to one decimal before the limits are tested, so the verdict agrees with the number
  // shown: 1195 / 150 is 7.97, shown as 8 and judged "sopiva".
  const double r = text::roundFigure(c / m * 10) / 10;
  QString loppu;
  if (r < 8)
    loppu = QStringLiteral(". Suhde on Mg- voittoinen.");
  else if (r <= 13)
    loppu = QStringLiteral(". Suhde on sopiva.");
  else
    loppu = QStringLiteral(". Suhde on Ca- voittoinen.");
  return QStringLiteral("Ca/Mg-suhde on") + text::strShown(r) + loppu;
}

int kalkkilajiCaMgSuhteesta(const QString& ca, const QString& mg, const QString& mgLuokka) {
  const double c = kalkinLuku(ca);
  const double m = kalkinLuku(mg);
  // The quotient is compared unrounded here, so 7.97 still counts as below 8.
  if (c != 0 && m != 0) return c / m < 8 ? 1 : 2;
  const QString l = mgLuokka.trimmed();
  // Without a ratio the Mg class decides; a class other than these three, or an empty one, gives
  // row 1.
  const bool puute = l == QStringLiteral("Välttävä") || l == QStringLiteral("Huono") ||
                     l == QStringLiteral("Huononlainen");
  return puute ? 2 : 1;
}

tKalkkimaara laskeKalkkimaara(float ph, float tavoite, const tKalkinNaytetiedot& d,
                              std::optional<float> kerroin) {
  tKalkkimaara t;
  // Only a positive pH below a positive target is calculated. The other cases write 0 t/ha and
  // differ in what the user is told.
  if (ph > 0 && tavoite > 0 && ph < tavoite) {
    // The rise of the pH values as shown: 5.2 - 5.0 is 0.2, where the
    // difference of the singles is 0.1999998.
    const float nousu =
        float(text::decimalResult(text::shownDecimal(tavoite) - text::shownDecimal(ph)));
    const int tarve = LaskeKalkitustarve(nousu, d.maalaji, d.multavuus, d.etuliite);
    // -1 means that no need could be worked out. The amount becomes 0 and onnistui stays false.
    if (tarve == -1) {
      t.tHa = 0;
      return t;
    }
    // Set before the product is looked at: without a factor the result still counts as a success,
    // but tHa stays empty and the box keeps its number.
    t.onnistui = true;
    if (!kerroin) {
      t.varoitus = QStringLiteral("Valitse ensin kalkkilaji listasta.");
      return t;
    }
    // The rounded amount is what is compared with the minimum. A need of 6 with factor 0.6 is 3.6,
    // becomes 4 and asks nothing; a need of 5 gives 3 and asks.
    const int maara = int(text::roundFigure(tarve * text::shownDecimal(*kerroin)));
    t.tHa = maara;
    t.kysyNelja = maara < kKalkkiaVahintaan;
    return t;
  }
  t.tHa = 0;
  // The missing pH comes first, so it is reported even when the target is 0 too. The next test
  // leaves out a zero target, which any positive pH would otherwise seem to reach.
  if (ph == 0)
    t.varoitus = QStringLiteral("Kalkitusmäärää ei voida laskea, pH- arvo puuttuu.");
  else if (ph >= tavoite && tavoite != 0)
    t.eiKalkitusta = true;
  else if (tavoite == 0)
    t.varoitus = QStringLiteral("Kalkitusmäärää ei voida laskea, tavoite- pH on 0.");
  return t;
}

// A tie goes to the even number: factor 0.5 x 9 is 4.5 and gives 4.
int suurinKertaannos(float kerroin, bool peruna) {
  // The factor as shown: 0.5833333 x 6 is 3.4999998 -> 3, where the single
  // product lands on 3.5 and goes to 4.
  return text::cint(text::decimalResult(text::shownDecimal(kerroin) * (peruna ? 6 : 9)));
}

QString suurimmanAnnoksenKysymys(bool peruna, int suurin, const QString& tHa) {
  return (peruna ? QStringLiteral("Perunalla suurin") : QStringLiteral("Suurin")) +
         QStringLiteral(" suositeltu kerta-annos on ") + text::str(suurin) +
         QStringLiteral(" t/ha.\nMäärä on nyt ") + tHa.trimmed() +
         QStringLiteral(" t/ha.\nAsetetaanko kalkkimääräksi ") + text::str(suurin) +
         QStringLiteral(" t/ha? ");
}

tPhTarkistus tarkistaPh(const tKalkinNaytetiedot& d) {
  tPhTarkistus t;
  const float ph = kalkinLuku(d.phArvo);
  const QString luokka = d.phLuokka.trimmed();
  if (ph == 0) {
    // Neither a value nor a class is known, so there is nothing to estimate from and no warning.
    if (luokka == QStringLiteral("-")) return t;
    t.varoitus =
        QStringLiteral("pH:n lukuarvo puuttuu. Ohjelma arvioi pH- arvon luokan puoliväliin.");
    float ala = 0, yla = 0;
    // The estimate is the middle of the class's limits to one decimal; limits of 5.8 and 6.2 would
    // give 6. When no limits are found, the warning stays but phArvo is empty.
    if (HaePhLuokanRajat(luokka, d.maalaji, d.multavuus, ala, yla)) {
      const double keski = (text::shownDecimal(ala) + text::shownDecimal(yla)) / 2;
      t.phArvo = text::strShown(text::roundFigure(keski * 10) / 10);
    }
    return t;
  }
  // From here a value exists, so phArvo stays empty and only the class written on the sample is
  // compared with the one found for the value.
  QString loydetty;
  if (!HaeKalkituksenPhLuokka(loydetty, ph, d.maalaji, d.multavuus))
    t.varoitus = QStringLiteral(
        "Ohjelma ei pysty tarkastamaan pH-arvoa. Viljavuustiedot ovat mahdollisesti väärin.");
  else if (loydetty != luokka)
    t.varoitus = QStringLiteral("pH:n viljavuusluokka ei ole uuden (-94) luokituksen mukainen.\n") +
                 QStringLiteral("Oikea luokka on '") + loydetty + QStringLiteral("'.\n") +
                 QStringLiteral("Ohjelma käyttää laskennassa pH:n lukuarvoa.");
  return t;
}

std::array<QString, 3> kalkitustarpeenVastaukset(const QString& phLuokka) {
  const int n = PalautaLuokanNumero(phLuokka);
  // Must come before the comparisons, as an unknown class is 0 and would be below every limit.
  if (n == 0) return {QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
  // Sugar beet wants the pH class above "Hyvä", cereals "Hyvä", potato
  // "Tyydyttävä".
  constexpr int kRaja[] = {6, 5, 4};
  std::array<QString, 3> v;
  // The class must be strictly below the limit: for class 5 sugar beet gets " Kyllä", cereals and
  // potato " Ei".
  for (int i = 0; i < 3; ++i)
    v[size_t(i)] = n < kRaja[i] ? QStringLiteral(" Kyllä") : QStringLiteral(" Ei");
  return v;
}

QString puutteenTeksti(const QString& luokka, bool magnesium) {
  const int n = PalautaLuokanNumero(luokka);
  if (n == 0) return QStringLiteral("?");
  // Classes 1 to 3 count as a lack. The unknown class 0 was taken out above, or it would count as
  // one too.
  if (n > 3) return QStringLiteral("Ei tarvetta");
  return magnesium ? QStringLiteral("Magnesiumista on puutetta")
                   : QStringLiteral("Kalsiumista on puutetta");
}

int seuraavaNayte(int nykyinen, int naytteita) {
  if (naytteita <= 0) return 0;
  // With three samples 0 goes to 1, 1 to 2 and 3 back to 1; a position out of range also starts
  // from 1.
  return nykyinen >= 0 && nykyinen < naytteita ? nykyinen + 1 : 1;
}

std::optional<tKalkinNaytetiedot> vaihdaNayte(int nykyinen, int& naytteita) {
  // Set before any return, so the caller gets the count even when no sample comes back.
  naytteita = gLohkonNaytteet.naytteidenLkm();
  const int nro = seuraavaNayte(nykyinen, naytteita);
  if (nro == 0) return std::nullopt;  // no samples: the data stay
  if (naytteita == 1)
    ui::messageBox(QStringLiteral("Lohkolla on vain yksi näyte."), ui::Buttons::Ok,
                   ui::Icon::Information);
  const NayteRef nayte = gLohkonNaytteet.LueNayteIndeksilla(nro);
  if (!nayte) return std::nullopt;
  return naytetiedotNaytteesta(*nayte, nro);
}

std::vector<tKalkkilaji> kalkkilajitValintaan(const QString& dbPolku) {
  std::vector<tKalkkilaji> rivit;
  if (LueKalkkilajit(dbPolku, rivit, false) && !rivit.empty()) return rivit;
  // Rows from a read that failed must not be mixed with the built-in ones.
  rivit.clear();
  for (const tKalkkiaine& a : gKalkkiaineet) rivit.push_back({0, a.nimi, a.kerroin});
  return rivit;
}

}  // namespace ralvo
