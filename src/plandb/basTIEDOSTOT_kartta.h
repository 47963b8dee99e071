// SPDX-License-Identifier: MIT
#pragma once
// Links of the plan's parcels to map figures: the KARTANAVAIMET table, read
// into and written from a list of links, and the lists that wait for their
// plan to take them.

#include <QString>
#include <QStringList>

#include "plandb/clsKartanAvaimet.h"

namespace ralvo {

// Appends one link per row, in stored order, after those the list holds. A
// failure is told with the disk box, or not at all when `ilmoita` is false.
bool LueKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset, bool ilmoita = true);
// Replaces every row of the table with the list, all or nothing. Texts are
// stored as they are: a path longer than its column fails the store. A list
// waiting for the plan waits no more once a store of its own reached it.
bool TallennaKartanAvaimet(const QString& dbPolku, const colKartanAvaimet& liitokset);

// A plan's links newer than its file (their store failed after the map's
// change they follow was written) wait here, one list per plan, for the
// program's run: a plan window's close does not drop another plan's list.
// They are stored at the next chance, TallennaOdottavatKartanAvaimet.
void OdotaKartanAvaimia(const QString& dbPolku, const colKartanAvaimet& liitokset);
bool OdottavatkoKartanAvaimet(const QString& dbPolku);
// The plans whose links wait, in no set order.
QStringList KartanAvaimiaOdottavat();
// The plan's links as the program knows them: those waiting, else the file's
// (appended as LueKartanAvaimet does).
bool LueSuunnitelmanKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset,
                                  bool ilmoita = true);
// Stores the plan's links when they wait: the list given (the plan window's,
// newer than any other) or the one waiting. True when none wait now; a
// failed store is told with the disk box, and the list waits on.
bool TallennaOdottavatKartanAvaimet(const QString& dbPolku, const colKartanAvaimet& liitokset);
bool TallennaOdottavatKartanAvaimet(const QString& dbPolku);

}  // namespace ralvo
