// SPDX-License-Identifier: MIT
#pragma once
// The support-scheme limits of the 2007 rules: for every crop of the four
// planning windows the largest N, P and K (kg/ha) the scheme allows, the
// recommended N, the N refinement after a soil nitrate analysis, and the
// grassland limits per cut. Pure lookups: no state, no file, no message.
//
// Axes: region 0..2 ("E-Suomi", "K-Suomi", "P-Suomi"); soil group 0..2
// ("Savimaat", "Karkeat kiv.maat", "Eloperäiset"); soil-test class texts,
// trimmed and compared exactly. A crop is compared exactly and untrimmed
// unless a function says otherwise. -1 means no value; a yes/no result is
// yes exactly when the main result is 0 or more. Results per application are
// "N1/N2/N3" texts.

#include <QString>

namespace ralvo {

// ---------------------------------------------------------------- cereals

// Cereal and oilseed N: limit, recommended N (never above the limit) and the
// autumn N of the autumn-sown crops. Yes when the crop has a limit there.
bool HaeViljanNRaja(int vyohyke, int maalajiryhma, const QString& kasvi, short& nRaja,
                    short& suositus, short& syysN);
short HaeViljanPRaja(const QString& pLuokka, const QString& kasvi);
// P limit of a cereal sown as a cover crop for a new ley.
short HaeSuojaviljanPRaja(const QString& pLuokka);

// ---------------------------------------------------------------- other field crops

// The crop is trimmed and matched without regard to case. The potatoes'
// limits depend on the yield level, 35 or 40 t/ha; any other level gives no.
bool HaeMuunKasvinNRaja(int vyohyke, int maalajiryhma, const QString& kasvi, int satotaso,
                        short& nRaja, short& suositus);
// -1 for a crop outside the table.
short HaeMuunKasvinPRaja(const QString& pLuokka, const QString& kasvi);
// Which K table applies: 1 potatoes (HaePerunanKRaja), 2 sugar beet
// (HaeSokerijuurikkaanKRaja), 3 general (HaeYleinenKRaja), 4 seed grasses,
// 5 caraway (HaeKuminanKRaja), 6 reed canary grass, 7 none (K limit 0), 0 no
// table for the crop.
short HaeMuunKasvinKTaulukko(const QString& kasvi);
short HaeSiemennurmenKRaja(const QString& kLuokka);
short HaeRuokohelvenKRaja(const QString& kLuokka, const QString& kasvi);

// ---------------------------------------------------------------- N refinement

// Types: 0 "Ei tarkennusta", 1 "Normaali", 2 "Analyysi viipyy", 3 "Analyysi
// oli myöhässä". From the analysis value (soluble soil N kg/ha) the N
// correction and the limit correction. Always yes.
bool LaskeNTarkennus(int tyyppi, double analyysi, short& nKorjaus, short& rajaKorjaus);
// Applies the corrections to a season total and the first two applications.
// No (and nothing changed) for a type outside 0..3.
bool KohdistaNTarkennus(int tyyppi, short nKorjaus, short rajaKorjaus, short& yhteensa, short& n1,
                        short& n2);
QString HaeNTarkennustyypinNimi(int tyyppi);

// ---------------------------------------------------------------- grassland
// Production type 0 silage, 1 pasture, 2 hay, -1 none; 1 to 3 cuts.

// N1/N2/N3 of a ley; adds the season total to `yhteensa` and sets or extends
// the rule text. Applies the establishment in the same season, the cap of
// the extensive-grassland contract and the N refinement.
QString HaeNurmenNRaja(int vyohyke, int maalajiryhma, const QString& kasvi, int tuotantomuoto,
                       int niittoja, short& yhteensa, bool kesaperustaminen, bool syysperustaminen,
                       int tarkennustyyppi, double analyysi, bool laajaperainen, QString& saanto);
// P1/P2/P3 of a ley with the season total and the rule text.
QString HaeNurmenPRaja(const QString& pLuokka, const QString& kasvi, int niittoja,
                       int tuotantomuoto, bool perustaminen, short& yhteensa, QString& saanto);
// Yes when the extensive-grassland contract covers the crop or the
// production type; the explanation names which (pasture wins).
bool OnkoLaajaperainenNurmi(const QString& kasvi, int tuotantomuoto, QString& selitys);
// Caps the total and the applications to three quarters under the
// extensive-grassland contract. Always no.
bool RajoitaLaajaperaisenNurmenN(const QString& kasvi, int tuotantomuoto, int niittoja,
                                 short& yhteensa, short& n1, short& n2, short& n3);

// ---------------------------------------------------------------- berries and vegetables
// Humus classes "vm, vähämultainen", "m, multava", "rm, runsasmultainen",
// "erm, erit.runsasm."; they play no part on "Eloperäiset".

// Total N of the season with the first and second application, and the rule
// text. Trims the humus class in the caller's variable. Yes when both the
// total and the first application exist.
bool HaePuutarhanNRaja(int maalajiryhma, QString& multavuus, const QString& kasvi,
                       bool perustaminen, short& yhteensa, short& n1, short& n2, QString& saanto);
// -1 for a crop outside the table (the rule text then stays).
short HaePuutarhanPRaja(const QString& pLuokka, const QString& kasvi, bool perustaminen,
                        QString& saanto);
// -1 for a crop or class outside the table.
short HaePuutarhanKRaja(const QString& kasvi, const QString& kLuokka, bool perustaminen);
bool OnkoVihannes(const QString& kasvi);

}  // namespace ralvo
