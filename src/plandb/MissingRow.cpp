// SPDX-License-Identifier: MIT
#include "plandb/MissingRow.h"

#include "plandb/basTIEDOSTOT.h"
#include "platform/Error.h"

namespace ralvo {

bool reportMissingRow() {
  // Must come before the box, which then shows its first line alone.
  clearCurrentError();
  NaytaLevyvirhe();
  return false;
}

}  // namespace ralvo
