// SPDX-License-Identifier: MIT
#pragma once
// The sample viewer's chart without the window: the class of each of the
// nine rows and the bar that shows it against the seven class columns, and
// the stepping through a parcel's samples.

#include <QString>
#include <cstdint>

namespace ralvo {

// Rows of the chart: pH, Ca, P, K, Mg, Cu, B, Mn, Zn.
inline constexpr int kNaytteenRivit = 9;
inline constexpr int kRiviPh = 0;

// Bar colours as 0xRRGGBB.
inline constexpr std::uint32_t kPylvasVihrea = 0x00C000;
inline constexpr std::uint32_t kPylvasPunainen = 0xFF0000;
// The narrowest bar drawn, in the chart's units (twips).
inline constexpr int kPylvaanMinimi = 50;

struct tPylvas {
  bool nakyvissa = false;
  int vasen = 0;
  int leveys = 0;
  std::uint32_t vari = 0;
};

// The bar of a value in class `luokka` (0..7, 0 for "-") with the class's
// bounds, on columns `c` wide whose centre line ("Välttävä" | "Tyydyttävä")
// is at x0. "Tyydyttävä" and better grow right from the centre in green,
// the rest grow left to it in red. A value not above 0 has no bar.
tPylvas LaskePylvas(float arvo, float alaraja, float ylaraja, int luokka, int c, int x0);

// The class of row `rivi` for the value, with its bounds, which start at 0
// (a pH that cannot be graded leaves them so). Cu and B are graded by `ph`.
QString LuokitteleRivi(int rivi, float arvo, float ph, const QString& maalaji,
                       const QString& multavuus, float& alaraja, float& ylaraja);

// The bar of a row: LuokitteleRivi, then LaskePylvas.
tPylvas RivinPylvas(int rivi, float arvo, float ph, const QString& maalaji,
                    const QString& multavuus, int c, int x0);

// The humus abbreviation shown: the text before its first comma, empty
// without a comma.
QString MultavuudenLyhenne(const QString& multavuus);

// The next browsing position 1..lkm after `paikka` (0 before the first).
int SeuraavaNaytepaikka(int paikka, int lkm);
// "näyte 2/3": the position with the blank a plain number conversion gives.
QString NaytepaikanTeksti(int paikka, int lkm);

}  // namespace ralvo
