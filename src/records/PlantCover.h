#pragma once
// The plant-covered area of a plan: the parcels whose bookkeeping row is
// marked plant-covered (chkKasvipeite).

#include <QString>

namespace ralvo {

// The total area (Pala) of those parcels, each counted once; -1 on error.
double LaskeKasvipeitteinenAla(const QString& dbPolku);

}  // namespace ralvo
