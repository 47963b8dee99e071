// SPDX-License-Identifier: MIT
#pragma once
// The grower's own nutrient recommendations: named rows of N, P and K per
// application in the table tbOmatSuositukset of the variety database,
// shared by every plan of the installation. -1 is a value not given.
// Each operation reports its own failure ("Oma NPK-tarve") and answers
// none or no.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ralvo {

// The description box and column take 100 characters; a value box three
// digits (the columns are 16-bit).
inline constexpr int kOmanKuvauksenPituus = 100;
inline constexpr int kOmanArvonPituus = 3;

struct tOmaSuositus {
  std::int32_t avain = 0;
  QString kuvaus;
  // N1, P1, K1, N2 … K3: box index 3 x (application - 1) + nutrient.
  std::array<int, 9> arvot{-1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// Every row, first to last (the description trimmed).
std::optional<std::vector<tOmaSuositus>> LueOmatSuositukset(const QString& polku);
// Adds a row (never changes one); its new key.
std::optional<std::int32_t> LisaaOmaSuositus(const QString& polku, const tOmaSuositus& rivi);
// Deletes the row of the key; yes also when no row has it.
bool PoistaOmaSuositus(const QString& polku, std::int32_t avain);

// The boxes' texts as values: a whole number of at most three digits, else
// -1 (not given).
std::array<int, 9> OmatArvotLaatikoista(const std::array<QString, 9>& laatikot);
QString OmaArvoLaatikkoon(int arvo);

}  // namespace ralvo
