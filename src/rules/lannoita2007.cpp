// SPDX-License-Identifier: MIT
#include "rules/lannoita2007.h"

#include <cmath>

#include "platform/text/Number.h"
#include "rules/LimitTables.h"
#include "rules/NApplications.h"

namespace ralvo {

using namespace limits;

namespace {

// A recommended N of -1 in every cell: the limit itself.
constexpr ZoneCells kAsRaja = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
// Spring-sown crops carry -1 rather than 0 here, so a caller sees that autumn N does not apply
// instead of an allowance of nothing.
constexpr SoilCells kEiSyysN = {-1, -1, -1};

struct CerealNRow {
  Crops crops;
  ZoneCells raja;
  ZoneCells suositus;
  SoilCells syysN;  // by soil group, any region
};
// Crops with the same figures share a row, so a change to one moves them all. Mallasohra has the
// limits of Ohra but lower recommendations: in the first cell 100 against 90, in the last 60
// against 40. A -1 among the limits, as for Kevätruis, means the crop has no limit there, and the
// lookup answers no.
constexpr CerealNRow kViljanN[] = {
    {{u"Kevätvehnä"}, {120, 120, 100, 110, 110, 90, 70, 70, 70}, kAsRaja, kEiSyysN},
    {{u"Ohra", u"Kaura", u"Ohra/kaura seosvilja"},
     {100, 100, 90, 90, 90, 80, 60, 60, 60},
     kAsRaja,
     kEiSyysN},
    {{u"Mallasohra"},
     {100, 100, 90, 90, 90, 80, 60, 60, 60},
     {90, 90, 80, 80, 70, 60, 60, 50, 40},
     kEiSyysN},
    {{u"Syysvehnä", u"Ruisvehnä", u"Spelttivehnä"},
     {120, 120, 100, 110, 110, 90, 50, 50, 50},
     kAsRaja,
     {30, 30, 20}},
    {{u"Syysruis"}, {100, 100, 60, 90, 90, 60, 40, 40, 40}, kAsRaja, {30, 30, 20}},
    {{u"Kevätruis"}, {90, 90, -1, 80, 80, -1, 50, 50, -1}, kAsRaja, kEiSyysN},
    {{u"Kevätrypsi", u"Kevätrapsi", u"Ruistankio"},
     {110, 110, 100, 100, 100, 90, 60, 60, 60},
     kAsRaja,
     kEiSyysN},
    {{u"Syysrypsi", u"Syysrapsi"},
     {110, 110, 100, 100, 100, 90, 60, 60, 60},
     kAsRaja,
     {30, 30, 20}},
    {{u"Muu vilja"}, {90, 90, 80, 80, 80, 70, 50, 50, 50}, kAsRaja, kEiSyysN},
};

// Cereal P: "Muu vilja" has a row of its own; the rest share one and are
// then corrected by crop.
constexpr ClassRow kViljanP = {0, 0, 8, 12, 20, 24, 32, 0, 0};
constexpr ClassRow kMuunViljanP = {0, 0, 5, 10, 15, 20, 30, 0, 0};
// Added to the kViljanP figure. A crop not listed here is corrected by 0, and that includes "Muu
// vilja", whose own row is used as it stands.
constexpr CropValue kViljanPKorjaus[] = {
    {{u"Kaura"}, -4},
    {{u"Ohra", u"Mallasohra"}, 2},
    {{u"Ohra/kaura seosvilja"}, -1},
};

// The ley rules keep the same figures in kSuojaviljaanP, apart from its last cell, which is -1
// there and 0 here. A change to one table does not reach the other.
constexpr ClassRow kSuojaviljanP = {0, 0, 20, 28, 36, 44, 52, 0, 0};

// Other field crops' N. A potato row holds for one yield level (t/ha); 0: any.
struct OtherNRow {
  Crops crops;
  short satotaso;
  ZoneCells raja;
  ZoneCells suositus;
};
// Used whole in the N and P tables, but picked out name by name in kMuunKasvinKTaulukot. A name
// added here must be added there too, or the crop gets no K table.
constexpr Crops kPerustamiskasvit = {
    u"Viherkesannon perustaminen (nurmisiemen)", u"Riista- t. maisemakesannon perustaminen",
    u"Viherlannoitusnurmen perustaminen", u"Hoid. viljelemättömän pellon nurmen perustaminen"};
constexpr Crops kRuokaperunat = {u"Ruokaperuna", u"Ruokateollisuusperuna", u"Siemenperuna"};
// HaeMuunKasvinNRaja takes the first row that fits both crop and yield level. The zeros of the
// first row are real limits: those crops get a yes with N 0, unlike a -1 cell, which gives no.
constexpr OtherNRow kMuunKasvinN[] = {
    {{u"-", u"Vapaa...", u"Viherlannoitusnurmi", u"Hoidettu viljelemätön pelto", u"Kesanto"},
     0,
     {0, 0, 0, 0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {kPerustamiskasvit, 0, everyRegion({50, 50, 40}), kAsRaja},
    {{u"Varhaisperuna"}, 0, everyRegion({60, 60, 60}), kAsRaja},
    {{u"Varhaisperuna+kerääjäkasvi"}, 0, everyRegion({80, 80, 80}), kAsRaja},
    {kRuokaperunat, 35, everyRegion({85, 85, 60}), everyRegion({60, 60, 50})},
    {kRuokaperunat, 40, everyRegion({100, 100, 70}), everyRegion({80, 80, 60})},
    {{u"Tärkkelysperuna"}, 35, everyRegion({105, 105, 70}), kAsRaja},
    {{u"Tärkkelysperuna"}, 40, everyRegion({120, 120, 80}), kAsRaja},
    {{u"Sokerijuurikas"}, 0, {140, 140, -1, 140, 140, -1, 120, 120, -1}, kAsRaja},
    {{u"Herne", u"Härkäpapu", u"Rehulupiini"}, 0, {45, 45, -1, 45, 45, -1, 30, 30, -1}, kAsRaja},
    {{u"Siemennurmi timotei", u"Siemennurmi koiranheinä"},
     0,
     {110, 110, 90, 110, 110, 80, 60, 60, 40},
     {100, 100, 90, 90, 90, 80, 60, 60, 40}},
    {{u"Siemennurmi w.raiheinä"},
     0,
     {110, 110, 90, 110, 110, 80, 60, 60, 40},
     {100, 100, 90, 100, 100, 80, 60, 60, 40}},
    {{u"Siemennurmi nurminata"}, 0, {110, 110, 90, 110, 110, 80, 60, 60, 40}, kAsRaja},
    {{u"Ruokohelpi perustamisvuonna"}, 0, {60, 60, 60, 60, 60, 50, 40, 40, 40}, kAsRaja},
    {{u"Ruokohelpi satovuosina"}, 0, {90, 90, 80, 80, 80, 80, 60, 60, 60}, kAsRaja},
    {{u"Kumina, perustettava"}, 0, everyRegion({90, 80, 50}), everyRegion({50, 40, 30})},
    {{u"Kumina, satovuodet"}, 0, everyRegion({90, 80, 50}), everyRegion({80, 70, 50})},
    {{u"Muut peltokasvit"}, 0, {110, 110, 100, 100, 100, 90, 60, 60, 60}, kAsRaja},
};

struct CropClassRow {
  Crops crops;
  ClassRow values;
};
// The closing row of zeros is not idle: a crop found there has a P limit of 0, while a crop
// without any row gets no value.
constexpr CropClassRow kMuunKasvinP[] = {
    {{u"Siemenperuna", u"Ruokaperuna", u"Ruokateollisuusperuna", u"Tärkkelysperuna",
      u"Varhaisperuna", u"Varhaisperuna+kerääjäkasvi"},
     {0, 20, 35, 55, 70, 70, 70, 0, 0}},
    {{u"Sokerijuurikas"}, {0, 14, 26, 43, 60, 63, 63, 0, 0}},
    {{u"Herne", u"Härkäpapu", u"Rehulupiini"}, {0, 0, 8, 12, 20, 24, 32, 0, 0}},
    {{u"Siemennurmi timotei", u"Siemennurmi nurminata", u"Siemennurmi koiranheinä",
      u"Siemennurmi w.raiheinä"},
     {0, 0, 4, 8, 16, 20, 28, 0, 0}},
    {kPerustamiskasvit, {0, 0, 4, 8, 16, 20, 28, 0, 0}},
    {{u"Ruokohelpi perustamisvuonna"}, {0, 0, 10, 20, 30, 40, 50, 0, 0}},
    {{u"Ruokohelpi satovuosina", u"Muut peltokasvit"}, {0, 0, 5, 10, 15, 20, 30, 0, 0}},
    {{u"Kumina, perustettava", u"Kumina, satovuodet"}, {0, 0, 8, 12, 20, 24, 32, 0, 0}},
    {{u"Vapaa...", u"Kesanto", u"Viherlannoitusnurmi", u"Hoidettu viljelemätön pelto"},
     {0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

// Which K table, in the order the crops are tried.
constexpr CropValue kMuunKasvinKTaulukot[] = {
    {{u"Siemenperuna", u"Ruokaperuna", u"Ruokateollisuusperuna", u"Tärkkelysperuna",
      u"Varhaisperuna", u"Varhaisperuna+kerääjäkasvi"},
     1},
    {{u"Sokerijuurikas"}, 2},
    {{u"Herne", u"Härkäpapu", u"Rehulupiini"}, 3},
    {{u"Siemennurmi timotei", u"Siemennurmi nurminata", u"Siemennurmi koiranheinä",
      u"Siemennurmi w.raiheinä"},
     4},
    {{u"Ruokohelpi perustamisvuonna", u"Ruokohelpi satovuosina"}, 6},
    {{u"Kumina, perustettava", u"Kumina, satovuodet"}, 5},
    {{u"Kesanto"}, 7},
    {{kPerustamiskasvit[0], kPerustamiskasvit[1], kPerustamiskasvit[2], kPerustamiskasvit[3],
      u"Viherlannoitusnurmi", u"Hoidettu viljelemätön pelto", u"Muut peltokasvit"},
     3},
    {{u"Vapaa..."}, 7},
};

constexpr ClassRow kSiemennurmenK = {0, 0, 10, 30, 40, 55, 70, 0, 0};

// Read when HaeMuunKasvinKTaulukko answers 6. The rows agree in their first three cells and part
// from the fourth, 30 against 40, so the full crop name has to be passed on.
constexpr CropClassRow kRuokohelvenK[] = {
    {{u"Ruokohelpi satovuosina"}, {0, 10, 20, 30, 40, 50, 60, 0, 0}},
    {{u"Ruokohelpi perustamisvuonna"}, {0, 10, 20, 40, 55, 75, 90, 0, 0}},
};

// The position is the refinement type itself, so the order must stay in step with the cases of
// LaskeNTarkennus.
constexpr QStringView kTarkennustyypit[] = {u"Ei tarkennusta", u"Normaali", u"Analyysi viipyy",
                                            u"Analyysi oli myöhässä"};

// -(v - 20 rounded half up) for an analysis value of 20 or more, else 0.
short ylitys(double analyysi) {
  // Written as a negated comparison so that a NaN also ends here and gives no correction.
  if (!(analyysi >= 20)) return 0;
  // The ceiling is applied while the value is still a double, because converting a huge one to int
  // would be undefined. 32768 is chosen since its negative is the lowest 16-bit number. An
  // analysis of 54.6 leaves 34.6, rounds to 35 and returns -35.
  return to16(-int(std::min(text::roundFigure(analyysi - 20), 32768.0)));
}

}  // namespace

bool HaeViljanNRaja(int vyohyke, int maalajiryhma, const QString& kasvi, short& nRaja,
                    short& suositus, short& syysN) {
  // Cleared before any test, so a bad region, soil group or crop leaves no stale figures in the
  // caller's variables.
  nRaja = suositus = syysN = kNone;
  if (!validZone(vyohyke, maalajiryhma)) return false;
  const CerealNRow* row = findRow<CerealNRow>(kViljanN, kasvi);
  if (!row) return false;
  nRaja = zoneCell(row->raja, vyohyke, maalajiryhma);
  suositus = zoneCell(row->suositus, vyohyke, maalajiryhma);
  syysN = row->syysN[maalajiryhma];
  // Needs both cells already read, since a recommendation of -1 is replaced by the limit.
  // Kevätvehnä in region 0 on soil group 0 reads 120 and -1 and ends as 120 and 120.
  settleRecommendation(nRaja, suositus);
  return nRaja >= 0;
}

short HaeViljanPRaja(const QString& pLuokka, const QString& kasvi) {
  const short perus = classCell(kasvi == u"Muu vilja" ? kMuunViljanP : kViljanP, pLuokka);
  // A class with no P need must stay at 0. Without this return the correction would give Ohra 2 kg
  // where the table allows none.
  if (perus == 0) return 0;
  // From a base of 12, Kaura gets 8, Ohra 14, Ohra/kaura seosvilja 11 and Syysvehnä 12. The floor
  // keeps a negative correction from pushing the limit below zero.
  return std::max(0, perus + cropValue(kViljanPKorjaus, kasvi, 0));
}

short HaeSuojaviljanPRaja(const QString& pLuokka) {
  return classCell(kSuojaviljanP, pLuokka);
}

bool HaeMuunKasvinNRaja(int vyohyke, int maalajiryhma, const QString& kasvi, int satotaso,
                        short& nRaja, short& suositus) {
  nRaja = suositus = kNone;
  if (!validZone(vyohyke, maalajiryhma)) return false;
  const QString crop = kasvi.trimmed();
  for (const OtherNRow& row : kMuunKasvinN) {
    if (!listed(row.crops, crop, Qt::CaseInsensitive)) continue;
    // The level must match exactly. On soil group 0 Ruokaperuna at 40 passes over the row with 85
    // and takes 100 with 80 recommended; at 38 both rows are passed over and the result stays
    // without a value.
    if (row.satotaso != 0 && row.satotaso != satotaso) continue;
    nRaja = zoneCell(row.raja, vyohyke, maalajiryhma);
    suositus = zoneCell(row.suositus, vyohyke, maalajiryhma);
    settleRecommendation(nRaja, suositus);
    // The first fitting row settles the matter even if its cell is -1, as for Sokerijuurikas on
    // some soils; no later row is tried.
    break;
  }
  return nRaja >= 0;
}

short HaeMuunKasvinPRaja(const QString& pLuokka, const QString& kasvi) {
  const CropClassRow* row = findRow<CropClassRow>(kMuunKasvinP, kasvi);
  // An unknown crop gives no value here, whereas HaeRuokohelvenKRaja answers 0 for one, so the two
  // results cannot be tested in the same way.
  return row ? classCell(row->values, pLuokka) : kNone;
}

short HaeMuunKasvinKTaulukko(const QString& kasvi) {
  // The name is not trimmed first, so a crop with stray spaces that HaeMuunKasvinNRaja accepts can
  // come back as 0 from here.
  return cropValue(kMuunKasvinKTaulukot, kasvi, 0);
}

short HaeSiemennurmenKRaja(const QString& kLuokka) {
  return classCell(kSiemennurmenK, kLuokka);
}

short HaeRuokohelvenKRaja(const QString& kLuokka, const QString& kasvi) {
  const CropClassRow* row = findRow<CropClassRow>(kRuokohelvenK, kasvi);
  return row ? classCell(row->values, kLuokka) : 0;
}

bool LaskeNTarkennus(int tyyppi, double analyysi, short& nKorjaus, short& rajaKorjaus) {
  switch (tyyppi) {
    case 0:
      nKorjaus = 0;
      rajaKorjaus = 0;
      break;
    case 2:
      // A flat deduction for a missing result: `analyysi` is not read, so whatever the caller
      // passes has no effect.
      nKorjaus = -20;
      rajaKorjaus = 0;
      break;
    case 3:
      nKorjaus = ylitys(analyysi);
      // The limit falls together with the N. An analysis of 50 gives -30 for both, while type 1
      // gives -30 for the N and leaves the limit alone.
      rajaKorjaus = nKorjaus;
      break;
    // An unknown type is worked out like type 1 and not reported. KohdistaNTarkennus is what
    // refuses it, so its answer is the one to check.
    default:  // 1 and any other type
      nKorjaus = ylitys(analyysi);
      rajaKorjaus = 0;
      break;
  }
  return true;
}

bool KohdistaNTarkennus(int tyyppi, short nKorjaus, short rajaKorjaus, short& yhteensa, short& n1,
                        short& n2) {
  return applyRefinement(tyyppi, nKorjaus, rajaKorjaus, yhteensa, n1, n2);
}

QString HaeNTarkennustyypinNimi(int tyyppi) {
  // The range is tested before indexing; an unknown type gives a null string.
  if (tyyppi < 0 || tyyppi >= int(std::size(kTarkennustyypit))) return {};
  return kTarkennustyypit[tyyppi].toString();
}

}  // namespace ralvo
