// SPDX-License-Identifier: MIT
#pragma once
// What the four crop planning windows share without a widget: the fertilizer
// chosen per slot of the window that is open, the tag that stops
// recalculation while code fills a window, the caption formats of the two
// value columns, the allowed-fertilizer flags put back when a window closes,
// the close-box refusal text, the manure dialog's request and the range
// check of typed values.

#include <QString>
#include <array>
#include <cstdint>

namespace ralvo {

// The fertilizer per slot of the open planning window: a key into
// gLannoitteet (0 = none) and its kg/ha. Cereals and other crops use slots
// 0 and 1 (an autumn-sown cereal: autumn and spring fertilizer); grassland
// and berries 0..2 for the applications and 3 for the supplementary one.
// Part of the open plan: emptied by PlanState::reset().
extern std::array<std::int16_t, 4>& gValittuLannoite;
extern std::array<float, 4>& gValittuLannoiteKg;

// Makes slot i "none": key 0 and 0 kg.
void TyhjennaLannoitepaikka(int i);

// N (0), P (1) or K (2) in kg/ha that slot i brings: content % / 100 x
// kg/ha, single precision; 0 for an empty slot or a key outside the
// catalogue.
float PaikanRavinne(int paikka, int ravinne);
// The same as the decimal it shows, for sums and differences of slots: the
// singles of 4.1 % of 100 kg and of 400 kg added up to 20.4999995, not 20.5.
double PaikanRavinneLukuna(int paikka, int ravinne);
// Yes when slot i brings phosphorus (kg/ha x P % above 0).
bool PaikallaFosforia(int paikka);

// What the manure use dialog is opened with ("Lisää ").
struct tLantapyynto {
  int n = 0, p = 0, k = 0, euN = 0, euP = 0;
  // Fixed application: 0 none, -1 autumn, 1 spring.
  std::int16_t levityskerta = 0;
};

// TarkistaLukualue's test: the value is within -raja..raja.
bool LukuValilla(int arvo, int raja);
QString LukualueViesti(int raja);

// The window tag that stops every recalculation while code fills a window.
inline const QString kEiLasketa = QStringLiteral("EI LASKETA");

// OK and Peruuta put the parcel's allowed-fertilizer flags back from
// gSallitutLannoitteetTalteen, so each plan keeps its own restrictions.
void PalautaSallitutLannoitteet();

// The close box of a visible planning window is refused with this warning.
inline const QString kLopetaEnsin = QStringLiteral("Lopeta Ralvo ennen Windows'n sulkemista.");

// Caption formats of the columns: corrections "+0;-0;0" ("+5", "-5", "0"),
// supply " 0;-0" (" 5", "-5"), next-year corrections "+0;-0" ("+0" for 0),
// and Str's blank for a number that is not negative (" 5").
QString korjausTeksti(int arvo);
QString saantiTeksti(int arvo);
QString siirtyvaTeksti(int arvo);
QString strTeksti(int arvo);

// The manure-P exception gives room beyond the parcel's own P limit and
// never takes any: with the flag set and the own limit at least the
// exception's, the flag stays as the user set it and its box says that it
// has no effect (the caption's mark, the box's tip).
bool PoikkeusIlmanVaikutusta(bool lippu, int omaRaja, int poikkeuksenRaja);
QString PoikkeusruudunOtsikko(const QString& otsikko, bool ilmanVaikutusta);
inline const QString kPoikkeusIlmanVaikutusta = QStringLiteral(
    "Jo sallittu P-määrä on suurempi kuin mitä poikkeussääntö sallii (poikkeussääntö on "
    "hyödytön).");

// The caption of a planning window on gLohko: "<nimi> (<parcel>, <growing
// parcel>: <area> ha. )" with two decimals, for a new plan and a stored one
// alike, so that "Korjaa" names the parcel as "Suunnittele" does.
QString IkkunanOtsikko(const QString& nimi);

// A caption read back as a number (Val): " 5" 5, "+5" 5, "" 0.
int lukuTekstista(const QString& teksti);

// The whole number a caption shows for an amount that is not rounded
// first: half away from zero, as the caption formats round, of the figure
// decimal arithmetic gives.
int pyoristaNayttoon(double arvo);
// Int(x + 0.5) of the figure decimal arithmetic gives.
int pyoristaYlos(double arvo);

}  // namespace ralvo

namespace ralvo {

// Last year's corrections as the plan window writes them: "+0;-0;+0".
QString edVuodenTeksti(int arvo);

}  // namespace ralvo
