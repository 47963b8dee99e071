// SPDX-License-Identifier: MIT
#pragma once
// How much manure of one kind the farm's animals give in the indoor feeding
// season: m3 per animal place in twelve months, by animal group and kind.

#include <QString>
#include <array>
#include <optional>

namespace ralvo {

inline constexpr int kElainryhmia = 8;
inline constexpr int kLantalajeja = 4;  // slurry, solid + urine, urine, solid with bedding

struct tElainryhma {
  const char* nimi;
  // m3 per place in 12 months by kind; 0 where the group gives none ("-").
  std::array<double, kLantalajeja> m3;
};

const std::array<tElainryhma, kElainryhmia>& lantataulukko();

// One row: Int(M / 12 x n x v + 0.5).
long long rivinLantamaara(double kuukausia, double elaimia, double m3VuodessaPaikalta);

// The season length read from its box, when it is 0..12 months.
std::optional<double> sisaruokintakausi(const QString& teksti);

// The caption of the total for a season text.
QString lantamaaranSelite(const QString& kausi);

}  // namespace ralvo
