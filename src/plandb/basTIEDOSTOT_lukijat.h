// SPDX-License-Identifier: MIT
#pragma once
// Readers over the stored crop plans for the rest of the program, without a
// planning window: one parcel's last-year corrections and next-year
// carry-over (nutrient balances), the N refinements of every plan row (the
// N-refinement list) and the fertilizer amounts by parcel and application
// (fertilizer use, the per-application report).

#include <QString>
#include <cstdint>
#include <vector>

#include "plandb/clsLannoitteenKaytto.h"
#include "plandb/clsNTarkennus.h"

namespace ralvo {

// The parcel's area and its plan's last-year corrections, each the stored
// value negated. Both reads go through LueLohko and LueLohkoJaSuunnitelma,
// so gLohko, the group's plan record, gLannat and gSiemenSuunnitelma are left
// holding this parcel's values. A parcel without a plan this year, or any
// failure, answers no (after the load's disk-error box) with the outputs
// unchanged. A berry row keeps no recommendation-side N and P correction:
// its N and P come out 0.
bool LueEdVuodenKorjaukset(const QString& dbPolku, std::int32_t keyLohko, double& ala,
                           std::int32_t& n, std::int32_t& p, std::int32_t& k, std::int32_t& ympN,
                           std::int32_t& ympP);

// The same for the nutrients carried to next year: the values the planning
// window showed. A berry row's support-limit N and P repeat its N and P.
bool LueSiirtyvatRavinteet(const QString& dbPolku, std::int32_t keyLohko, double& ala,
                           std::int32_t& n, std::int32_t& p, std::int32_t& k, std::int32_t& ympN,
                           std::int32_t& ympP);

// One object per plan row with an N refinement, whatever its year code, in
// the order VILJA, NURMI, MUUT, MARJA rows, each table in stored order; a
// berry row with a summer refinement gives its summer set in the same object.
// The list is emptied first. Failure: the common error report
// "Lue suunnitelmien N-tarkennukset." and no, the list keeping what was made.
bool LueNTarkennukset(const QString& dbPolku, std::vector<clsNTarkennus>& tarkennukset);

// For every parcel with a plan this year, one object per fertilizer it uses:
// the kilograms on the whole parcel in all and at applications 1 to 3 (the
// supplementary fertilizer at the application it is given at, or at none).
// Slots with key 0 or no kilograms count for nothing. The list is emptied
// first. Failure: the common error report "Lannoitemäärät lohkoittain" and
// no, the list keeping what was made.
bool LaskeLannoitemaaratLohkoittain(const QString& dbPolku,
                                    std::vector<clsLannoitteenKaytto>& kaytot);

}  // namespace ralvo
