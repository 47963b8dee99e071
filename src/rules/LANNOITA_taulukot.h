// SPDX-License-Identifier: MIT
#pragma once
// Small rule tables that the crop planning windows, the support-scheme limits
// and the quick plan share: potassium limits by soil-test class, the soil
// group of the nutrient rules, and three N and K corrections. Pure functions;
// every number is a constant here.
//
// Soil-test classes are trimmed and compared exactly; -1 means no value.

#include <QString>

namespace ralvo {

// General K limit kg/ha by K class.
short HaeYleinenKRaja(const QString& kLuokka);

// K limit of the five potatoes; -1 for any other crop. "Ruokaperuna",
// "Siemenperuna" and "Varhaisperuna" must match untrimmed, the other two are
// matched after trimming.
short HaePerunanKRaja(const QString& kasvi, const QString& kLuokka);

// Sugar-beet K limit by K class and soil group.
short HaeSokerijuurikkaanKRaja(const QString& kLuokka, int maalajiryhma);

// Largest K of each cut as "K1/K2/K3" (-1 for a cut that does not exist).
// A ley older than one year (nurmenIka not 1) outside clay soils takes the
// older leys' table. Production type 1 is pasture.
QString HaeNurmenKRaja(const QString& kLuokka, int niittoja, int nurmenIka, int maalajiryhma,
                       int tuotantomuoto, bool perustaminen);

// Soil group 0 clay, 1 coarse mineral, 2 organic of a soil type text such as
// "HtS, hietasavi" (trimmed, exact); an unknown text is 1. Not the liming
// rules' grouping.
short HaeLannoitusMaalajiryhma(const QString& maalaji);

// N deduction of a cereal sown as a cover crop: 10 whatever the zone.
short HaeSuojaviljanNVahennys(int vyohyke, int maalajiryhma);

// Previous-crop N correction: minus the amount, at most 20.
short LaskeEsikasvinNKorjaus(short nMaara);

// K correction for ploughed-in sugar-beet tops; never takes the need below 0.
short LaskeNaattienKKorjaus(int maalajiryhma, short kTarve);

}  // namespace ralvo
