// SPDX-License-Identifier: MIT
#pragma once
// KALKKILAJIT of the common database row by row: the lime products that the
// lime choice offers and their editor changes. Each writing operation is one
// transaction; a failure shows the disk-error box, answers no and leaves the
// table as it was.

#include <QString>
#include <cstdint>
#include <vector>

namespace ralvo {

struct tKalkkilaji {
  std::int32_t keyKalkkilaji = 0;
  QString kalkkinimi;              // at most 30
  float maaranKorjauskerroin = 1;  // the amount relative to ground limestone
};

// Keys up to 100 and from 10000 up are the products delivered with the
// program: never changed, never deleted. The user's products lie between.
inline constexpr std::int32_t kOmaKalkkiavainAlin = 101;
inline constexpr std::int32_t kOmaKalkkiavainYlin = 9999;
bool onkoToimitettuKalkkilaji(std::int32_t avain);

// The key of the next product of the user: one above the largest user key
// while that stays in the user's range, else the lowest free key there; 0
// when the range is full. Every key counts, that of the "-" row too.
std::int32_t seuraavaKalkkiavain(const std::vector<std::int32_t>& avaimet);

// Every row in key order. `raportti`: the disk-error box on a failure.
bool LueKalkkilajit(const QString& dbPolku, std::vector<tKalkkilaji>& rivit, bool raportti = true);
// Writes the name (cut to 30) and the factor of the row of the key; a key
// without a row is refused.
bool TallennaKalkkilaji(const QString& dbPolku, const tKalkkilaji& kalkkilaji);
// Adds the product under the next key (set in kalkkilaji). A full range
// answers no after "Omia kalkkilajeja ei voi lisätä enempää.".
bool LisaaKalkkilaji(const QString& dbPolku, tKalkkilaji& kalkkilaji);
bool PoistaKalkkilaji(const QString& dbPolku, std::int32_t avain);

}  // namespace ralvo
