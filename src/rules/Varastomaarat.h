// SPDX-License-Identifier: MIT
#pragma once
// The rows of the small stock and use lists: the fertilizers in store with
// what the choice on the current parcel would use of them, the fertilizers
// used by the plan and the manure used by the plan. Numbers with a sign
// place have a blank in front when not negative.

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "rules/Varastot.h"

namespace ralvo {

struct tLannoite;
struct tLantalaji;

// Fertilizers with stock in key order: name, analysis, tab, whole kg.
std::vector<Listarivi> varastomaaraRivit(const std::vector<tLannoite>& lannoitteet);
// Fertilizers used by the plan, then "Yhteensä: " with the rounded sum.
std::vector<Listarivi> kaytetytLannoitteetRivit(const std::vector<tLannoite>& lannoitteet);
// Manure types from index 1 used by the plan (kaytettyM3), then the sum.
std::vector<Listarivi> kaytetytLannatRivit(const std::vector<tLantalaji>& lajit);

// A row chosen in the choice dialog: the key and the kg/ha it shows.
struct tValittuAnnos {
  std::int16_t avain = 0;
  float kgHa = 0;
};

// The two lines about one stock fertilizer the choice would use.
struct tKulutusselite {
  std::int16_t avain = 0;
  QString rivi1, rivi2;
};

// For the chosen rows (main, then spring) on a parcel of `pala` ha: what
// each uses (kg to the nearest 10) and what would remain, for those in
// stock. Rows naming the same fertilizer are added into the first.
std::vector<tKulutusselite> kulutusselitteet(std::span<const tValittuAnnos> valitut, float pala,
                                             const std::vector<tLannoite>& lannoitteet);

}  // namespace ralvo
