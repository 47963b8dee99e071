// SPDX-License-Identifier: MIT
// Grassland N and P limits of the 2007 support-scheme rules.
#include <cmath>

#include "rules/LimitTables.h"
#include "rules/NApplications.h"
#include "rules/lannoita2007.h"

namespace ralvo {

using namespace limits;

namespace {

// These names are lookup keys as well as texts: HaeNurmenNRaja compares the crop with them and
// kNurmenP lists them, so the spelling must match the crop name exactly.
constexpr QStringView kPerustaminenKevat = u"Perust. ilman suojaviljaa (kevät)";
constexpr QStringView kPerustaminenKesa = u"Perustaminen kesällä";
constexpr QStringView kPerustaminenSyksy = u"Perustaminen syksyllä";
constexpr QStringView kMuutNurmikasvustot = u"Muut nurmikasvustot";

// Spring establishment without a cover crop: mineral soils, "Eloperäiset".
constexpr TotalsPerCut kKevatperustaminen[] = {
    {80, 30, -1, {80, 110, std::nullopt}},
    {70, 30, -1, {70, 100, std::nullopt}},
};

// Serves two cases: a field whose crop is the summer establishment itself, and the extra N when a
// ley is established after its harvest in the same season.
constexpr ZoneCells kKesaperustaminenN = {60, 60, 60, 60, 60, 60, 50, 50, 40};

// Other grass stands: [cuts - 1][E and K, P][soil group].
constexpr Applications kMuutNurmikasvustotN[3][2][3] = {
    {{{120, -1, -1, 120}, {100, -1, -1, 100}, {90, -1, -1, 90}},
     {{100, -1, -1, 100}, {90, -1, -1, 100}, {80, -1, -1, 90}}},
    {{{80, 40, -1, 120}, {70, 30, -1, 100}, {60, 30, -1, 90}},
     {{70, 30, -1, 100}, {60, 30, -1, 90}, {50, 30, -1, 80}}},
    {{{70, 30, 20, 120}, {60, 20, 20, 100}, {60, 15, 15, 90}},
     {{60, 20, 20, 100}, {60, 15, 15, 90}, {40, 20, 20, 80}}},
};

constexpr Crops kKokoviljat = {u"Vihantavilja", u"Kokovilja",
                               u"Kokovilja suojakasvina (perustaminen)",
                               u"Vihantavilja suojakasvina (perustaminen)"};
// Whole-crop cereals, one application whatever the cuts: [E and K, P][soil group].
constexpr Applications kKokoviljaN[2][3] = {
    {{120, -1, -1, 120}, {100, -1, -1, 100}, {90, -1, -1, 90}},
    {{100, -1, -1, 100}, {90, -1, -1, 90}, {80, -1, -1, 90}},
};

// Leys for silage and hay: [E and K, P][soil group]. The clover leys take
// their own applications with these totals.
constexpr Crops kSailorehunurmet = {u"Monivuotinen nurmi", u"1 v. raiheinä",
                                    u"Vihantavilja+raiheinä"};
// The inner braces hold the season totals for one, two and three cuts. In the first cell two cuts
// make 100+100 = 200 and three make 240, but one cut has 120 against a first application of 100,
// so the totals cannot be worked out from the applications.
constexpr TotalsPerCut kSailorehuN[2][3] = {
    {{100, 100, 40, {120, 200, 240}},
     {100, 100, 30, {120, 200, 230}},
     {90, 70, 30, {90, 160, 190}}},
    {{100, 100, 30, {100, 200, 230}}, {100, 100, 30, {90, 200, 230}}, {90, 70, 30, {80, 160, 190}}},
};
// Combined with the totals of kSailorehuN. Three cuts of Apilapitoinen nurmi add up to 150 while
// the total may read 240, so a sum below the total is normal for these crops.
constexpr CropApplications kApilanurmet[] = {
    {{u"Apilapitoinen nurmi"}, 80, 50, 20},
    {{u"Apilavaltainen nurmi"}, 60, 40, 0},
};

// Pasture leys: [E and K, P][mineral, organic], whatever the cuts.
struct PastureRow {
  Crops crops;
  Applications n[2][2];
};
// The last figure of each entry is the season total. For the clover leys it exceeds the sum of the
// three applications, such as 60+40+20 = 120 against 200.
constexpr PastureRow kLaidunN[] = {
    {{u"Monivuotinen nurmi", u"1 v. raiheinä", u"Vihantavilja+raiheinä"},
     {{{80, 80, 40, 200}, {70, 60, 40, 170}}, {{70, 60, 40, 170}, {70, 50, 30, 150}}}},
    {{u"Apilapitoinen nurmi"},
     {{{60, 40, 20, 200}, {50, 30, 20, 170}}, {{60, 40, 20, 170}, {50, 30, 20, 150}}}},
    {{u"Apilavaltainen nurmi"},
     {{{50, 30, 0, 200}, {40, 20, 0, 170}}, {{50, 30, 0, 200}, {40, 20, 0, 170}}}},
};

const QString kYksiLevityskerta = QStringLiteral("(vain 1 levityskerta, maksimi ohjeesta ") +
                                  quoted(u"muut nurmikasvustot") + QLatin1Char(')');

// The size is written out, so it has to be raised together with the list. The three crops that are
// themselves an establishment are absent and are covered only under pasture.
constexpr std::array<QStringView, 10> kLaajaperaisetKasvit = {
    u"Monivuotinen nurmi",
    u"Apilapitoinen nurmi",
    u"Apilavaltainen nurmi",
    u"1 v. raiheinä",
    u"Vihantavilja+raiheinä",
    u"Vihantavilja",
    u"Kokovilja",
    u"Muut nurmikasvustot",
    u"Vihantavilja suojakasvina (perustaminen)",
    u"Kokovilja suojakasvina (perustaminen)"};

// Rounds down, so 90 becomes 67. Rounding towards minus infinity also keeps -1 at -1, which lets a
// missing application pass through without turning into 0.
short threeQuarters(int x) {
  return to16(int(std::floor(0.75 * x)));
}

// Grassland P rows.
constexpr ClassRow kKevatEnnenPerustamistaP = {0, 0, 0, 4, 8, 12, 16, 0, -1};
// The last cell is -1 in all these grassland rows, meaning no value for that class. HaeNurmenPRaja
// leaves such a value out of the season total.
constexpr ClassRow kPerustaminenP = {0, 0, 15, 24, 28, 32, 36, 0, -1};
constexpr ClassRow kSuojaviljaanP = {0, 0, 20, 28, 36, 44, 52, 0, -1};
constexpr ClassRow kLaidunP = {0, 0, 0, 8, 16, 24, 32, 0, -1};
// Differs from kMonivuotinenP in the third cell alone, 12 against 8.
constexpr ClassRow kYksivuotinenP = {0, 0, 12, 16, 24, 32, 40, 0, -1};
constexpr ClassRow kMonivuotinenP = {0, 0, 8, 16, 24, 32, 40, 0, -1};

// The first application's P without establishment, first match wins; a rule
// with `laidun` matches any crop under pasture.
struct PRule {
  Crops crops;
  bool laidun;
  const ClassRow* p;
  QStringView saanto;
};
// The order carries meaning. The establishment and cover-crop rules stand before the pasture rule
// and so keep their own P even under pasture. The rules after it are reached only by other
// production types: Kokovilja under pasture takes kLaidunP, not kYksivuotinenP.
constexpr PRule kNurmenP[] = {
    {{kPerustaminenKevat, kPerustaminenKesa, kPerustaminenSyksy},
     false,
     &kPerustaminenP,
     u"Nurmen perustaminen kesällä/syksyllä. Ei edeltävää satoa"},
    {{u"Kokovilja suojakasvina (perustaminen)", u"Vihantavilja suojakasvina (perustaminen)"},
     false,
     &kSuojaviljaanP,
     u"Nurmen perustaminen suojaviljaan. Ei edeltävää satoa"},
    {{}, true, &kLaidunP, u"Laitumen fosforilannoitus"},
    {{u"Kokovilja"}, false, &kYksivuotinenP, u"Kokoviljasäilörehu"},
    {{u"1 v. raiheinä", u"Vihantavilja+raiheinä", u"Vihantavilja"},
     false,
     &kYksivuotinenP,
     u"Yksivuotiset rehunurmet"},
    {{u"Monivuotinen nurmi", u"Apilapitoinen nurmi", u"Apilavaltainen nurmi"},
     false,
     &kMonivuotinenP,
     u"Monivuotinen nurmi"},
    {{kMuutNurmikasvustot}, false, &kMonivuotinenP, u"Muu nurmi"},
};

}  // namespace

namespace limits {

short summerEstablishmentN(int vyohyke, int maalajiryhma) {
  return zoneCell(kKesaperustaminenN, vyohyke, maalajiryhma);
}

const TotalsPerCut& springEstablishment(int maalajiryhma) {
  return kKevatperustaminen[organic(maalajiryhma)];
}

// Summer wins if both flags are set. The note is appended to the rule text, so the caller must
// have written the main text already. With neither flag the text is left alone and the addition is
// 0.
short establishmentN(int vyohyke, int maalajiryhma, bool kesaperustaminen, bool syysperustaminen,
                     QString& saanto) {
  if (kesaperustaminen) {
    saanto += QStringLiteral(" +perustaminen kesällä");
    return summerEstablishmentN(vyohyke, maalajiryhma);
  }
  if (syysperustaminen) {
    saanto += QStringLiteral(" +perustaminen syksyllä");
    return kAutumnEstablishmentN;
  }
  return 0;
}

}  // namespace limits

// Picks the applications by crop first and by production type second, then adds the establishment,
// applies the contract cap and last the N refinement. Each step works on the figures left by the
// one before, so changing their order changes the result.
QString HaeNurmenNRaja(int vyohyke, int maalajiryhma, const QString& kasvi, int tuotantomuoto,
                       int niittoja, short& yhteensa, bool kesaperustaminen, bool syysperustaminen,
                       int tarkennustyyppi, double analyysi, bool laajaperainen, QString& saanto) {
  const QString eiArvoja = applicationsText(kNone, kNone, kNone);
  // Leaves `yhteensa` and `saanto` as the caller had them.
  if (!validZone(vyohyke, maalajiryhma)) return eiArvoja;

  // Tied to the caller's `yhteensa`, which the later steps read and change. As the total is added
  // to it, a caller wanting this ley alone must start from 0.
  GrassApplications<short> n{yhteensa, niittoja};
  const int pohjoinen = northern(vyohyke);

  // The crops tested from here down to the whole-crop cereals have figures of their own, so they
  // must be caught before the production type is looked at.
  if (kasvi == kPerustaminenKevat) {
    n.take(springEstablishment(maalajiryhma));
    saanto = QStringLiteral("Perustaminen ilman suojakasvia");
  } else if (kasvi == kPerustaminenKesa) {
    const short kesa = summerEstablishmentN(vyohyke, maalajiryhma);
    n.take(Applications{kesa, kNone, kNone, kesa});
    saanto = QStringLiteral("Perustaminen kesällä");
  } else if (kasvi == kPerustaminenSyksy) {
    n.take(Applications{kAutumnEstablishmentN, kNone, kNone, kAutumnEstablishmentN});
    saanto = QStringLiteral("Perustaminen syksyllä");
  } else if (kasvi == kMuutNurmikasvustot) {
    // Keeps the index niittoja - 1 inside the table. With any other number of cuts no figures are
    // taken, though the rule text is still set.
    if (niittoja >= 1 && niittoja <= 3)
      n.take(kMuutNurmikasvustotN[niittoja - 1][pohjoinen][maalajiryhma]);
    saanto = QStringLiteral("Muut nurmikasvustot");
  } else if (listed(kKokoviljat, kasvi)) {
    n.take(kKokoviljaN[pohjoinen][maalajiryhma]);
    saanto = QStringLiteral("Vihantavilja, kokovilja");
  } else if (tuotantomuoto == 0 || tuotantomuoto == 2) {
    const TotalsPerCut& taulukko = kSailorehuN[pohjoinen][maalajiryhma];
    if (listed(kSailorehunurmet, kasvi)) {
      n.take(taulukko);
      saanto = kasvi + (niittoja == 1 ? QStringLiteral(", ") + kYksiLevityskerta : QString());
    } else if (const auto* apila = findRow<CropApplications>(kApilanurmet, kasvi)) {
      n.take(apila->with(taulukko.totals));
      saanto = QStringLiteral("Monivuotiset nurmet") +
               (niittoja == 1 ? QStringLiteral(" ") + kYksiLevityskerta : QString());
    } else {
      // An unknown crop leaves at once, before the establishment, the cap and the refinement, and
      // with total and text untouched.
      return eiArvoja;
    }
  } else if (tuotantomuoto == 1) {
    // Unlike the silage and hay branch, a crop without a row does not leave here: it goes on with
    // no applications taken and with the pasture text set.
    if (const PastureRow* row = findRow<PastureRow>(kLaidunN, kasvi))
      n.take(row->n[pohjoinen][organic(maalajiryhma)]);
    saanto = QStringLiteral("Moni- tai yksivuotiset laidunnurmet");
  }

  // Has to come after the branches, which assign `saanto` and would wipe out an addition made
  // earlier, and before the cap, so that the cap sees the establishment as well.
  n.establish(vyohyke, maalajiryhma, kesaperustaminen, syysperustaminen, saanto);

  if (laajaperainen)
    RajoitaLaajaperaisenNurmenN(kasvi, tuotantomuoto, niittoja, yhteensa, n.n1, n.n2, n.n3);

  short nKorjaus = 0, rajaKorjaus = 0;
  LaskeNTarkennus(tarkennustyyppi, analyysi, nKorjaus, rajaKorjaus);
  // A refinement type outside 0..3 is refused, and the whole result is then turned into no value
  // instead of being returned unrefined.
  if (!KohdistaNTarkennus(tarkennustyyppi, nKorjaus, rajaKorjaus, yhteensa, n.n1, n.n2))
    yhteensa = n.n1 = n.n2 = n.n3 = kNone;

  return n.text();
}

bool OnkoLaajaperainenNurmi(const QString& kasvi, int tuotantomuoto, QString& selitys) {
  bool on = false;
  if (listed(kLaajaperaisetKasvit, kasvi)) {
    selitys = QStringLiteral("Laajap. nurmituotannon sopimuksessa mainittu kasvilaji. ");
    on = true;
  }
  // Tested after the crop and not as an alternative to it, so its explanation replaces the crop's.
  // When neither applies, `selitys` keeps its old content.
  if (tuotantomuoto == 1) {
    selitys = QStringLiteral("Laajap. nurmituotannon sopimuksessa mainittu tuotantomuoto ") +
              quoted(u"laidun") + QStringLiteral(". ");
    on = true;
  }
  return on;
}

// The result comes back through the references alone. Nothing changes for a ley outside the
// contract or for a number of cuts outside 1 to 3.
bool RajoitaLaajaperaisenNurmenN(const QString& kasvi, int tuotantomuoto, int niittoja,
                                 short& yhteensa, short& n1, short& n2, short& n3) {
  QString selitys;
  if (!OnkoLaajaperainenNurmi(kasvi, tuotantomuoto, selitys)) return false;
  short raja = threeQuarters(yhteensa);
  if (niittoja == 1) {
    // A first application already below the cap is kept. Total 120 with n1 100 gives a cap of 90
    // and n1 75; with n1 80 it stays 80. The next line catches a first application so large that
    // three quarters of it still exceed the cap.
    if (n1 >= raja) n1 = threeQuarters(n1);
    n1 = std::min(n1, raja);
    yhteensa = raja;
  } else if (niittoja == 2 || niittoja == 3) {
    // The later cuts are cut to three quarters one by one while the sum with
    // the lowered first cut still exceeds the cap; then the first gives way.
    short* myohemmat[] = {&n2, &n3};
    // Two cuts give a span of n2 alone, so n3 is neither counted nor changed.
    const std::span<short*> later(myohemmat, niittoja - 1);
    // Takes the first cut as an argument so that the lowered value can be tried before n1 is
    // changed; the later cuts are read through their pointers and so at their current values.
    const auto sum = [&](int first) {
      for (const short* n : later) first += *n;
      return first;
    };
    if (sum(n1) > raja) {
      // With 100, 100 and 40 and a total of 240 the cap is 180. The first cut becomes 75, the sum
      // of 215 lowers the second to 75, the sum of 190 lowers the third to 30, and 180 fits.
      const short k = threeQuarters(n1);
      for (short* n : later)
        if (sum(k) > raja) *n = threeQuarters(*n);
      n1 = k;
      // Takes the rest off the first cut one kilogram at a time, at most `k` steps so that it
      // stops at 0.
      for (int i = 0; i < k && sum(n1) > raja; ++i) --n1;
      // The later cuts alone still exceed the cap, so no division is given: the applications
      // become no value and the total 0.
      if (sum(n1) > raja) {
        raja = 0;
        n1 = kNone;
        for (short* n : later) *n = kNone;
      }
    }
    // Set even if the applications already fitted. Clover cuts of 80 and 50 with a total of 200
    // stay as they are, while the total drops to 150.
    yhteensa = raja;
  }
  return false;
}

QString HaeNurmenPRaja(const QString& pLuokka, const QString& kasvi, int niittoja,
                       int tuotantomuoto, bool perustaminen, short& yhteensa, QString& saanto) {
  short p[3] = {kNone, kNone, kNone};
  // A later cut that takes place gets 0 and one that does not keeps -1, so the text tells the two
  // apart.
  if (niittoja == 2 || niittoja == 3) p[1] = 0;
  if (niittoja == 3) p[2] = 0;

  if (perustaminen) {
    p[0] = classCell(kKevatEnnenPerustamistaP, pLuokka);
    // The establishment takes the slot after the last cut: the second for one cut, the third for
    // two. With three cuts no slot is left, and the index would run past the array. In the sixth
    // class two cuts give 12, 0 and 32, in total 44.
    if (niittoja == 1 || niittoja == 2) p[niittoja] = classCell(kPerustaminenP, pLuokka);
    saanto = QStringLiteral(
        "Nurmi keväällä ennen kesäperustamista+nurmen perustaminen kesällä/syksyllä");
  } else {
    for (const PRule& rule : kNurmenP) {
      // A pasture rule looks at the production type alone, the others at the crop alone. If
      // nothing matches, the first application stays without a value and `saanto` is unchanged.
      if (rule.laidun ? tuotantomuoto != 1 : !listed(rule.crops, kasvi)) continue;
      p[0] = classCell(*rule.p, pLuokka);
      saanto = rule.saanto.toString();
      break;
    }
  }

  int summa = 0;
  // Leaves out the -1 entries, which would otherwise lower the sum; with no values at all the
  // total is 0. It is assigned to `yhteensa`, not added as in HaeNurmenNRaja.
  for (short v : p)
    if (v >= 0) summa += v;
  yhteensa = to16(summa);
  return applicationsText(p[0], p[1], p[2]);
}

}  // namespace ralvo
