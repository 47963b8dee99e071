// SPDX-License-Identifier: MIT
#pragma once
// Parcels for the area-aid form's tests, stored out of identifier order:
//   B2/1 "Suo"      no plan, 1.0 ha
//   A1/2 "Alapelto" grass plan, 1.5 ha
//   A1/1 "Yläpelto" cereal "Ohra" without a variety of its own, seed row I
//                   "Kustaa", 2.345 ha
// Throws std::runtime_error when a store fails.

#include <QString>

namespace ralvo::test {

void lisaaLohkot102b(const QString& polku);

}  // namespace ralvo::test
