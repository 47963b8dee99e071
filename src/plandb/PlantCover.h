// SPDX-License-Identifier: MIT
#pragma once
// The plant-covered area of a plan: the parcels whose bookkeeping row is
// marked plant-covered (chkKasvipeite).

#include <QString>

namespace ralvo {

// The total area (Pala) of those parcels, each counted once; a Null mark
// counts as unmarked. On error the disk-error box and -1.
double LaskeKasvipeitteinenAla(const QString& dbPolku);

}  // namespace ralvo
