// SPDX-License-Identifier: MIT
#pragma once
// The fertilizer catalogue in memory: its load at start-up. The mark of
// edits not yet written (gLannoitteetMuuttuneet) stands beside the read of
// the catalogue, where the file dialogs below the rules reach it too.

#include <QString>
#include <cstdint>

#include "plandb/basTIEDOSTOT_luettelot.h"

namespace ralvo {

// Reads the basic-data database's LANNOITTEET into gLannoitteet. When that
// fails the user is told to contact the supplier and the answer is no; the
// program cannot run without its catalogue.
bool LataaLannoitteet();

}  // namespace ralvo
