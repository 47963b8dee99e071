// SPDX-License-Identifier: MIT
#pragma once
// The farm summary: cultivated area by crop, fertilizer use with stocks and
// amounts to order, fertilizers of grass and berry parcels by application,
// manure use, trace fertilizers and seed need, from the whole-farm plan
// summaries of the open plan.

#include <QString>

namespace ralvo {

// Fills gTulosterivit; yes when some crop group has a planned parcel.
// pyoristys 40 or 650 rounds amounts to order up to whole sacks; alaYhteensa
// is the area of every parcel of the plan window's list.
bool MuodostaTilanYhteenveto(int pyoristys, double alaYhteensa);
// Builds and stores the summary; without planned parcels the notice and no.
bool TeeTilanYhteenveto(const QString& dbPolku, int pyoristys, double alaYhteensa);

}  // namespace ralvo
