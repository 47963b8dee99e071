// SPDX-License-Identifier: MIT
#pragma once
// A parcel's kilos of one fertilizer application (or m3 of a manure): one
// figure wherever it shows or is stored, so that a total is the sum of the
// figures it lists.

#include "platform/text/Number.h"

namespace ralvo {

// The area and the rate as the plan shows them (7.45 ha, not 7.4499998),
// their product rounded once, halves up: 150 kg/ha on 1.15 ha is 173 kg on
// every sheet, in the bookkeeping and in every summary.
inline double parcelKilos(double area, double rate) {
  return text::roundFigure(text::shownDecimal(float(area)) * text::shownDecimal(float(rate)));
}

}  // namespace ralvo
