// SPDX-License-Identifier: MIT
#pragma once
// A row or table content that an operation needs but does not find is no
// engine error: it is told with the first line of the disk-error box alone.

namespace ralvo {

// Clears the current error, shows the disk-error box and answers no, so an
// operation body can end with `return reportMissingRow();`.
bool reportMissingRow();

}  // namespace ralvo
