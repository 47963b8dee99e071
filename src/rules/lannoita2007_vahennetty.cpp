// SPDX-License-Identifier: MIT
#include "rules/lannoita2007_vahennetty.h"

#include "platform/ui/MessageBox.h"
#include "rules/LimitTables.h"
#include "rules/NApplications.h"
#include "rules/lannoita2007.h"

namespace ralvo {

using namespace limits;

namespace {

// The nine cells of raja are three regions of three soil groups; zoneCell finds the right one from
// the zone and the soil group.
struct ReducedCerealRow {
  Crops crops;
  ZoneCells raja;
  // Handed to the caller as it stands: 20 for the autumn-sown rows, -1 for the others.
  short syysN;
  QStringView saanto;
};
// A cell of -1, as for "Kevätruis" in the third soil group, means the crop has no limit there, and
// the lookup then returns false.
constexpr ReducedCerealRow kViljanN[] = {
    {{u"Kevätvehnä"}, {110, 110, 90, 100, 100, 80, 60, 60, 60}, -1, u"kevätvehnä"},
    {{u"Ohra", u"Kaura"}, {90, 90, 80, 80, 80, 70, 50, 50, 50}, -1, u"ohra tai kaura"},
    {{u"Syysvehnä", u"Ruisvehnä", u"Spelttivehnä"},
     {110, 110, 90, 100, 100, 80, 40, 40, 40},
     20,
     u"s.vehnä, ruisvehnä tai spelttivehnä"},
    {{u"Syysruis"}, {90, 90, 50, 80, 80, 50, 40, 40, 40}, 20, u"syysruis"},
    {{u"Kevätruis"}, {80, 80, -1, 70, 70, -1, 40, 40, -1}, -1, u"kevätruis"},
    {{u"Kevätrypsi", u"Kevätrapsi", u"Ruistankio"},
     {100, 100, 90, 90, 90, 80, 70, 70, 70},
     -1,
     u"kevätrypsi, kevätrapsi, ruistankio"},
    {{u"Syysrypsi", u"Syysrapsi"},
     {100, 100, 90, 90, 90, 80, 70, 70, 70},
     20,
     u"syysrypsi tai syysrapsi"},
    {{u"Muu vilja", u"Mallasohra", u"Ohra/kaura seosvilja"},
     {80, 80, 70, 70, 70, 60, 40, 40, 40},
     -1,
     u"muut viljat"},
};

// How a row of the other crops sets the rule text.
enum class Saanto { Ennallaan, Kasvi, Teksti };

struct ReducedOtherNRow {
  Crops crops;
  ZoneCells raja;
  ZoneCells suositus;
  // Decides whether the caller's rule text stays, becomes the crop's name in lower case, or is
  // replaced by the saanto below, which is read only for Teksti.
  Saanto tapa;
  QStringView saanto = {};
};
constexpr ZoneCells kNolla = {0, 0, 0, 0, 0, 0, 0, 0, 0};
// Marks a row without a recommendation of its own; settleRecommendation resolves it against the
// limit once both cells have been read.
constexpr ZoneCells kAsRaja = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
constexpr QStringView kPerusraja =
    u"käyt. perusrajaa, joka on alempi kuin vähennetty lannoitus ryhmässä \"muut kasvit\"";
// Used by both the N and the P table, so a name changed here changes in both. A name missing from
// the P table would silently get the general P row.
constexpr Crops kPerustamiskasvit = {
    u"Viherkesannon perustaminen (nurmisiemen)", u"Riista- t. maisemakesannon perustaminen",
    u"Viherlannoitusnurmen perustaminen", u"Hoid. viljelemättömän pellon nurmen perustaminen"};
// "Kumina, perustettava" shows why limit and recommendation are separate: in the first soil group
// the limit is 90 but the recommendation 50.
constexpr ReducedOtherNRow kMuunKasvinN[] = {
    {{u"-"}, kNolla, kNolla, Saanto::Ennallaan},
    {{u"Viherlannoitusnurmi", u"Hoidettu viljelemätön pelto"}, kNolla, kNolla, Saanto::Kasvi},
    {{u"Kesanto"}, kNolla, kNolla, Saanto::Teksti, u"kesanto"},
    {kPerustamiskasvit, everyRegion({50, 50, 40}), kAsRaja, Saanto::Teksti, kPerusraja},
    {{u"Tärkkelysperuna"}, everyRegion({80, 80, 65}), kAsRaja, Saanto::Kasvi},
    {{u"Varhaisperuna", u"Varhaisperuna+kerääjäkasvi"},
     everyRegion({50, 50, 50}),
     kAsRaja,
     Saanto::Kasvi},
    {{u"Ruokaperuna", u"Ruokateollisuusperuna", u"Siemenperuna"},
     everyRegion({60, 60, 45}),
     kAsRaja,
     Saanto::Teksti,
     u"muu peruna"},
    {{u"Sokerijuurikas"}, {120, 120, -1, 120, 120, -1, 100, 100, -1}, kAsRaja, Saanto::Kasvi},
    {{u"Herne", u"Härkäpapu", u"Rehulupiini"}, everyRegion({40, 40, 25}), kAsRaja, Saanto::Kasvi},
    {{u"Siemennurmi timotei", u"Siemennurmi koiranheinä", u"Siemennurmi nurminata",
      u"Siemennurmi w.raiheinä"},
     {100, 100, 80, 100, 100, 70, 50, 50, 40},
     {100, 100, -1, 90, 90, -1, 50, 50, -1},
     Saanto::Teksti,
     u"siemennurmet"},
    {{u"Ruokohelpi perustamisvuonna"},
     {60, 60, 60, 60, 60, 50, 40, 40, 40},
     kAsRaja,
     Saanto::Teksti,
     kPerusraja},
    {{u"Ruokohelpi satovuosina"},
     {80, 80, 70, 70, 70, 60, 40, 40, 40},
     kAsRaja,
     Saanto::Teksti,
     u"käyt. ohjetta \"alennettu lannoitus, muut kasvit\""},
    {{u"Kumina, perustettava"},
     everyRegion({90, 80, 50}),
     everyRegion({50, 40, 30}),
     Saanto::Ennallaan},
    {{u"Kumina, satovuodet"},
     everyRegion({90, 80, 50}),
     everyRegion({80, 70, 50}),
     Saanto::Ennallaan},
    {{u"Muut peltokasvit"},
     {80, 80, 70, 70, 70, 60, 40, 40, 40},
     kAsRaja,
     Saanto::Teksti,
     u"käyt. ohjetta \"vähennetty lannoitus, muut kasvit\""},
};

// P by class: "Tyydyttävä", then the three poorest classes; any other class 0.
constexpr ClassRow reducedP(short tyydyttava, short heikompi) {
  // The index is the position of the P class: reducedP(20, 35) gives 0, 0, 0, 20, 35, 35, 35, 0,
  // 0.
  return {0, 0, 0, tyydyttava, heikompi, heikompi, heikompi, 0, 0};
}
struct ReducedPRow {
  Crops crops;
  ClassRow p;
};
// The row of zeros is needed although it grants nothing: without it "Kesanto" and the others would
// fall back to kMuidenP and be allowed 10 or 15.
constexpr ReducedPRow kPRaja[] = {
    {{u"Vapaa...", u"Kesanto", u"Viherlannoitusnurmi", u"Hoidettu viljelemätön pelto"},
     reducedP(0, 0)},
    {{u"Siemenperuna", u"Ruokaperuna", u"Ruokateollisuusperuna", u"Tärkkelysperuna",
      u"Varhaisperuna", u"Varhaisperuna+kerääjäkasvi"},
     reducedP(20, 35)},
    {{u"Sokerijuurikas"}, reducedP(15, 30)},
    {kPerustamiskasvit, reducedP(8, 15)},
};
constexpr ClassRow kMuidenP = reducedP(10, 15);

// ---- grassland

// Spring establishment on "Eloperäiset" for hay: 1 cut has a total of its own.
constexpr TotalsPerCut kKevatperustaminenKuivaheina = {70, 30, -1, {60, 100, std::nullopt}};

// Other grass stands: [cuts - 1][E and K, P][soil group].
constexpr Applications kMuutNurmikasvustotN[3][2][3] = {
    {{{110, -1, -1, 110}, {90, -1, -1, 90}, {80, -1, -1, 80}},
     {{90, -1, -1, 90}, {80, -1, -1, 80}, {70, -1, -1, 70}}},
    {{{70, 40, -1, 110}, {70, 20, -1, 90}, {60, 20, -1, 80}},
     {{70, 20, -1, 90}, {60, 20, -1, 80}, {50, 20, -1, 70}}},
    {{{70, 20, 20, 110}, {50, 20, 20, 90}, {50, 15, 15, 80}},
     {{50, 20, 20, 90}, {50, 15, 15, 80}, {40, 15, 15, 70}}},
};

// Shared by silage and pasture. The clover leys are left out because both uses have separate
// values for them; hay does not use this list.
constexpr Crops kNurmet = {u"Monivuotinen nurmi",
                           u"1 v. raiheinä",
                           u"Vihantavilja+raiheinä",
                           u"Vihantavilja suojakasvina (perustaminen)",
                           u"Kokovilja suojakasvina (perustaminen)",
                           u"Vihantavilja",
                           u"Kokovilja"};

// Silage: [cuts - 1][mineral, organic]. The clover leys have their own
// applications whatever the cuts, with totals of their own.
constexpr Applications kSailorehuN[3][2] = {
    {{100, 0, 0, 100}, {100, 0, 0, 100}},
    {{100, 80, 0, 180}, {90, 60, 0, 150}},
    {{90, 50, 40, 180}, {80, 40, 30, 150}},
};
// The third application of "Apilapitoinen nurmi" is the normal rules' value
// and that of the reduced pasture table: -1 would rule out every three-cut
// plan of the crop.
constexpr CropApplications kApilaSailorehu[] = {
    {{u"Apilavaltainen nurmi"}, 60, 40, -1},
    {{u"Apilapitoinen nurmi"}, 80, 50, 20},
};
// Indexed [mineral, organic][cuts - 1], the reverse of kSailorehuN. Two cuts on mineral soil give
// 180, on organic soil 150.
constexpr std::array<std::optional<short>, 3> kApilaSailorehuYhteensa[2] = {{100, 180, 180},
                                                                            {100, 150, 150}};

// Pasture: [E and K, P][cuts - 1][mineral, organic]; "Apilavaltainen nurmi"
// also has values for no number of cuts ([mineral, organic]).
struct ReducedPastureRow {
  Crops crops;
  Applications n[2][3][2];
  std::optional<std::array<Applications, 2>> eiNiittoja = std::nullopt;
};
// The last number of a group is the total, which is not always the sum of the applications:
// "Apilapitoinen nurmi" in E and K with two cuts on organic soil has 50 and 30 but a total of 100.
constexpr ReducedPastureRow kLaidunN[] = {
    {kNurmet,
     {{{{80, 0, 0, 100}, {80, 0, 0, 100}},
       {{80, 70, 0, 150}, {60, 40, 0, 100}},
       {{70, 50, 30, 150}, {50, 30, 20, 100}}},
      {{{80, 0, 0, 100}, {80, 0, 0, 100}},
       {{80, 60, 0, 140}, {60, 40, 0, 100}},
       {{70, 40, 30, 140}, {50, 30, 20, 100}}}}},
    {{u"Apilapitoinen nurmi"},
     {{{{60, 0, 0, 100}, {50, 0, 0, 100}},
       {{60, 40, 0, 150}, {50, 30, 0, 100}},
       {{60, 40, 20, 150}, {50, 30, 20, 100}}},
      {{{60, 0, 0, 100}, {50, 0, 0, 100}},
       {{60, 40, 0, 140}, {50, 30, 0, 100}},
       {{60, 40, 20, 140}, {50, 30, 20, 100}}}}},
    {{u"Apilavaltainen nurmi"},
     {{{{50, 0, 0, 100}, {40, 0, 0, 100}},
       {{50, 30, 0, 150}, {40, 20, 0, 100}},
       {{50, 30, 20, 150}, {40, 20, 0, 100}}},
      {{{50, 0, 0, 100}, {40, 0, 0, 100}},
       {{50, 30, 0, 140}, {40, 20, 0, 100}},
       {{50, 30, 20, 140}, {40, 20, 0, 100}}}},
     std::array<Applications, 2>{{{50, 30, 0, 200}, {40, 20, 0, 170}}}},
};

// Hay: [cuts - 1][mineral, organic]; N3 is -1 for every crop.
struct ReducedHayRow {
  Crops crops;
  Applications n[2][2];
};
constexpr ReducedHayRow kKuivaheinaN[] = {
    {{u"Apilapitoinen nurmi"},
     {{{80, 0, -1, 90}, {60, 0, -1, 60}}, {{80, 50, -1, 150}, {60, 40, -1, 100}}}},
    {{u"Apilavaltainen nurmi"},
     {{{60, 0, -1, 90}, {40, 0, -1, 60}}, {{60, 40, -1, 150}, {40, 30, -1, 100}}}},
};
// Has no crop names because it is never searched for; it is the fallback for a crop that
// kKuivaheinaN does not list.
constexpr ReducedHayRow kMuuKuivaheinaN = {
    {}, {{{90, 0, -1, 90}, {60, 0, -1, 60}}, {{90, 60, -1, 150}, {60, 40, -1, 100}}}};

// The %1 must stay in the text: IlmoitaPuuttuvaLisatoimenpide puts the quoted name of the measure
// there.
const QString kIlmoitus = QStringLiteral(
    "Ohjelmasta puuttuu tieto siitä, onko tilalle valittu lisätoimenpide %1. Ennen suunnittelun "
    "aloittamista Sinun on määritettävä se suunnitteluikkunan valikosta PERUSTIEDOT "
    "(-TILATIEDOT).");

}  // namespace

// The recommendation for cereals is the limit itself. The result is false for an invalid zone or
// soil group, an unknown crop and a cell of -1. In the last case syysN and saanto are filled all
// the same, so they may be used only after a true result.
bool HaeVahennettyViljanNRaja(int vyohyke, int maalajiryhma, const QString& kasvi, short& nRaja,
                              short& suositus, short& syysN, QString& saanto) {
  nRaja = suositus = syysN = kNone;
  if (!validZone(vyohyke, maalajiryhma)) return false;
  const ReducedCerealRow* row = findRow<ReducedCerealRow>(kViljanN, kasvi);
  if (!row) {
    // Removes the text of an earlier lookup, so that an unknown crop does not appear with another
    // crop's rule.
    saanto.clear();
    return false;
  }
  nRaja = suositus = zoneCell(row->raja, vyohyke, maalajiryhma);
  syysN = row->syysN;
  saanto = row->saanto.toString();
  return nRaja >= 0;
}

// The unnamed int has no effect on the result. Unlike the cereal lookup, this one leaves saanto as
// it was when the crop is unknown, so a caller can keep a text set earlier.
bool HaeVahennettyMuunKasvinNRaja(int vyohyke, int maalajiryhma, const QString& kasvi, int,
                                  short& nRaja, short& suositus, QString& saanto) {
  nRaja = suositus = kNone;
  if (!validZone(vyohyke, maalajiryhma)) return false;
  const QString crop = kasvi.trimmed();
  const ReducedOtherNRow* row = findRow<ReducedOtherNRow>(kMuunKasvinN, crop, Qt::CaseInsensitive);
  if (!row) return false;
  nRaja = zoneCell(row->raja, vyohyke, maalajiryhma);
  suositus = zoneCell(row->suositus, vyohyke, maalajiryhma);
  // Has to follow both reads, since a recommendation of -1 is settled from the limit of the same
  // cell.
  settleRecommendation(nRaja, suositus);
  // Saanto::Ennallaan matches neither test, which is how "-" and the two caraway rows keep the
  // caller's text.
  if (row->tapa == Saanto::Kasvi) saanto = crop.toLower();
  if (row->tapa == Saanto::Teksti) saanto = row->saanto.toString();
  return nRaja >= 0;
}

short HaeVahennettyPRaja(const QString& pLuokka, const QString& kasvi) {
  const ReducedPRow* row = findRow<ReducedPRow>(kPRaja, kasvi);
  // A crop without a row is not an error here: it gets the general values, 10 for "Tyydyttävä" and
  // 15 for the three poorest classes. "Sokerijuurikas" gets 15 and 30 instead.
  return classCell(row ? row->p : kMuidenP, pLuokka);
}

// The numbers are the same ones that HaeVahennettyNurmenNRaja branches on, and the names go into
// its rule texts, so the two must change together.
QString HaeTuotantomuodonNimi(int tuotantomuoto) {
  switch (tuotantomuoto) {
    case 0:
      return QStringLiteral("säilörehu");
    case 1:
      return QStringLiteral("laidun");
    case 2:
      return QStringLiteral("kuivaheinä");
    default:
      return QStringLiteral("?");
  }
}

// Picks the applications from a table, then applies establishment and the N refinement, and
// returns the applications as text; the total goes through yhteensa and the rule through saanto.
// The establishment crops and "Muut nurmikasvustot" are tested by name before the production form,
// so the form does not choose their branch. A form other than 0, 1 or 2 matches no later branch
// and leaves the rule text unchanged by them.
QString HaeVahennettyNurmenNRaja(int vyohyke, int maalajiryhma, const QString& kasvi,
                                 int tuotantomuoto, int niittoja, short& yhteensa,
                                 bool kesaperustaminen, bool syysperustaminen, int tarkennustyyppi,
                                 double analyysi, QString& saanto) {
  const QString eiArvoja = applicationsText(kNone, kNone, kNone);
  if (!validZone(vyohyke, maalajiryhma)) return eiArvoja;

  // Gets the number of cuts because some tables, such as kApilaSailorehuYhteensa, hold a total per
  // cut and the calls to take below do not pass the number.
  GrassApplications<std::optional<short>> n{yhteensa, niittoja};
  const auto rule = [&](const QString& osa) {
    saanto = QStringLiteral("Vähennetty lannoitus: ") + osa;
  };
  // Guards the tables indexed by niittoja - 1. With 0 or 4 cuts nothing is taken from them, though
  // the rule text is still set.
  const bool yksiKolme = niittoja >= 1 && niittoja <= 3;
  // Serves both as a condition and as the [mineral, organic] index of the tables.
  const int eloperainen = organic(maalajiryhma);
  const QString tuotantomuodolla =
      QStringLiteral(" ilman suojaviljaa, tuotantomuoto: ") + HaeTuotantomuodonNimi(tuotantomuoto);

  if (kasvi == u"Perust. ilman suojaviljaa (kevät)") {
    n.take(eloperainen && tuotantomuoto == 2 ? kKevatperustaminenKuivaheina
                                             : springEstablishment(maalajiryhma));
    rule(QStringLiteral("perustaminen keväällä") + tuotantomuodolla);
  } else if (kasvi == u"Perustaminen kesällä") {
    // One application only, so the same value is both the first application and the total.
    const short kesa = summerEstablishmentN(vyohyke, maalajiryhma);
    n.take(Applications{kesa, kNone, kNone, kesa});
    rule(QStringLiteral("perustaminen kesällä") + tuotantomuodolla);
  } else if (kasvi == u"Perustaminen syksyllä") {
    n.take(Applications{kAutumnEstablishmentN, kNone, kNone, kAutumnEstablishmentN});
    rule(QStringLiteral("perustaminen syksyllä"));
  } else if (kasvi == u"Muut nurmikasvustot") {
    // The last index is the soil group itself and not the organic flag. Two cuts in E and K on
    // soil group 1 give 70 and 20 with a total of 90.
    if (yksiKolme) n.take(kMuutNurmikasvustotN[niittoja - 1][northern(vyohyke)][maalajiryhma]);
    rule(QStringLiteral("muut nurmikasvustot"));
  } else if (tuotantomuoto == 0) {
    if (listed(kNurmet, kasvi)) {
      if (yksiKolme) n.take(kSailorehuN[niittoja - 1][eloperainen]);
    } else if (const auto* apila = findRow<CropApplications>(kApilaSailorehu, kasvi)) {
      // Needs no test of the number of cuts, because the cuts are not used as an index here.
      n.take(apila->with(kApilaSailorehuYhteensa[eloperainen]));
    } else {
      // Silage has no general row to fall back on. Returning here skips establishment and
      // refinement and leaves saanto without a new rule.
      return eiArvoja;
    }
    rule(HaeTuotantomuodonNimi(tuotantomuoto));
  } else if (tuotantomuoto == 1) {
    if (const ReducedPastureRow* row = findRow<ReducedPastureRow>(kLaidunN, kasvi)) {
      // Outside one to three cuts only "Apilavaltainen nurmi" has values to take: 50 and 30 with a
      // total of 200 on mineral soil.
      if (yksiKolme)
        n.take(row->n[northern(vyohyke)][niittoja - 1][eloperainen]);
      else if (row->eiNiittoja)
        n.take((*row->eiNiittoja)[eloperainen]);
    }
    rule(HaeTuotantomuodonNimi(tuotantomuoto));
  } else if (tuotantomuoto == 2) {
    const ReducedHayRow* row = findRow<ReducedHayRow>(kKuivaheinaN, kasvi);
    // Set before the cuts are tested, so that hay has no third application even when no row is
    // taken.
    n.n3 = kNone;
    // The hay tables hold only one and two cuts, so yksiKolme would be too wide here: three cuts
    // would read past the end of the row.
    if (niittoja == 1 || niittoja == 2)
      n.take((row ? *row : kMuuKuivaheinaN).n[niittoja - 1][eloperainen]);
    rule(HaeTuotantomuodonNimi(tuotantomuoto) +
         (niittoja == 2 ? QStringLiteral("+odelma") : QString()));
  }

  // Comes after the branches because it is handed saanto, which rule() would overwrite, and works
  // on the applications they have taken.
  n.establish(vyohyke, maalajiryhma, kesaperustaminen, syysperustaminen, saanto);

  short nKorjaus = 0, rajaKorjaus = 0;
  // The corrections are applied last, to the total and the first two applications; the third is
  // not passed on. The text is built only afterwards, so it shows the corrected values.
  LaskeNTarkennus(tarkennustyyppi, analyysi, nKorjaus, rajaKorjaus);
  applyRefinement(tarkennustyyppi, nKorjaus, rajaKorjaus, yhteensa, n.n1, n.n2);

  return n.text();
}

// A value of 0 means that the choice has not been made. Only one measure is named per call: if
// both are 0, the message is about reduced fertilising, and the grass measure comes up only once
// the first is set.
void IlmoitaPuuttuvaLisatoimenpide(int vahennettyLannoitus, int laajaperainenNurmi) {
  QString toimenpide;
  if (vahennettyLannoitus == 0)
    toimenpide = quoted(u"vähennetty lannoitus");
  else if (laajaperainenNurmi == 0)
    toimenpide = quoted(u"laajaperäinen nurmituotanto");
  // Both choices have been made, so the user is not interrupted.
  if (toimenpide.isEmpty()) return;
  ui::messageBox(kIlmoitus.arg(toimenpide), ui::Buttons::Ok, ui::Icon::Information);
}

}  // namespace ralvo
