// SPDX-License-Identifier: MIT
#pragma once
// The N refinement by a soil N analysis: the checks of the refinement
// dialog's "Laske" and "Hyväksy", the texts a planning window's five
// refinement labels get, and the lines of the refinement list.

#include <QString>
#include <cstdint>
#include <optional>

#include "plandb/clsNTarkennus.h"

namespace ralvo {

// One refinement as the planning windows keep it: type 0..3, the reduction
// in kg N/ha (not above 0) and the analysis in kg/ha.
struct NTarkennus {
  std::int16_t tyyppi = 0;
  std::int16_t kg = 0;
  double analyysi = 0;
  bool operator==(const NTarkennus&) const = default;
};

// "Laske": the message to show, or none with the reduction text to write
// ("-15", "0").
struct NTarkennusLaskettu {
  QString viesti;
  QString vahennys;
};
NTarkennusLaskettu laskeNTarkennus(int tyyppi, const QString& analyysi);

// "Hyväksy" on the trimmed texts: the refusal to show, or none.
std::optional<QString> tarkistaNTarkennus(int tyyppi, const QString& analyysi,
                                          const QString& vahennys);

// What an accepted dialog hands back: option 0 gives 0, 0, 0; the others
// the type, the reduction rounded (halves to even) and the analysis.
NTarkennus hyvaksyttyNTarkennus(int tyyppi, const QString& analyysi, const QString& vahennys);

// The two boxes preset from a refinement; none for a type outside 0..3.
struct NTarkennuksenKentat {
  QString analyysi;
  QString vahennys;
};
std::optional<NTarkennuksenKentat> esitaytaNTarkennus(const NTarkennus& t);

// The texts of a planning window's refinement labels. The explanation is
// left as it was (none) for a type outside 0..3; it is hidden for type 0.
struct NTarkennuksenTekstit {
  QString tyyppi;
  QString kg;  // both reduction labels
  QString analyysi;
  std::optional<QString> selite;
  std::optional<bool> seliteNakyvissa;
};
NTarkennuksenTekstit tarkennuskenttienTekstit(int tyyppi, int kg, double analyysi);

// The three value texts of one refinement in the list window: type name,
// analysis + "kg", support-limit reduction + "kg".
struct NTarkennuksenRivi {
  QString tyyppi, analyysi, maara;
};
NTarkennuksenRivi tarkennuksenRivi(std::int16_t tyyppi, double analyysi, std::int16_t euKg);

}  // namespace ralvo
