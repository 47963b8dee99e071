// SPDX-License-Identifier: MIT
#pragma once
// Links of the plan's parcels to map figures: the KARTANAVAIMET table, read
// into and written from the plan window's list of links.

#include <QString>

#include "plandb/clsKartanAvaimet.h"

namespace ralvo {

// Appends one link per row, in stored order, after those the list holds.
bool LueKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset);
// Replaces every row of the table with the list, all or nothing. Texts are
// stored as they are: a path longer than its column fails the store.
bool TallennaKartanAvaimet(const QString& dbPolku, const colKartanAvaimet& liitokset);

// The plan's links in the window are newer than its file: their store failed
// after the map's change they follow was written. They wait for the next
// chance, TallennaOdottavatKartanAvaimet, until the plan closes.
void MerkitseKartanAvaimetOdottaviksi(const QString& dbPolku);
bool OdottavatkoKartanAvaimet(const QString& dbPolku);
// Stores the window's links when they wait: true when none wait now. A
// failed store is told with the disk box, and they wait on.
bool TallennaOdottavatKartanAvaimet(const QString& dbPolku, const colKartanAvaimet& liitokset);

}  // namespace ralvo
