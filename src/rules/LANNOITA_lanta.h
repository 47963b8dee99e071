// SPDX-License-Identifier: MIT
#pragma once
// Two manure rules of the recording side: the share of a manure's N that
// counts by its spreading time and method, and the check of a change of a
// parcel's P-balancing state against its P balance.

#include <QString>
#include <cstdint>

namespace ralvo {

// Per cent of the manure's N that counts for the crop, by the index of the
// spreading time and method in gLevitystavat. syysvilja: the plan is for an
// autumn-sown cereal. An index outside the list: the common error report
// and 100.
std::int16_t HaeLannanLevitystavanKerroin(std::int16_t levitystapa, bool syysvilja);

// The P-balancing states, as the caller's four boxes give them ("" when
// the box was unticked).
inline constexpr const char* kPTasausAlkaa = "P-tasaus alkaa";
inline constexpr const char* kPTasausKesken = "P-tasaus kesken";
inline constexpr const char* kPTasausLoppuu = "P-tasaus loppuu";
inline constexpr const char* kEiPTasausta = "ei P-tasausta";

// Checks the new state against the parcel's P balance. True: the state
// stands. False: with hylatty the caller unticks the box just ticked; with
// taseMuuttui the balance was set to zero in uusiTase after the user agreed.
// naytaViestit off leaves out the information boxes and the question on a
// running period with a zero balance; the two questions of a negative
// balance are asked in any case.
bool TarkistaPTasaus(bool naytaViestit, std::int16_t tase, const QString& uusiTila,
                     bool& taseMuuttui, std::int16_t& uusiTase, bool& hylatty);

}  // namespace ralvo
