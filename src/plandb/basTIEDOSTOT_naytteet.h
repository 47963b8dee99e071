// SPDX-License-Identifier: MIT
#pragma once
// Soil sample rows (NAYTTEET): a parcel's samples read into gLohkonNaytteet
// and stored from it. The counter keyNayte is never read or written: every
// store numbers the rows anew. Failures show the disk-error box and answer no.

#include <QString>
#include <cstdint>

#include "platform/db/Database.h"

namespace ralvo {

class clsColLohkonNaytteet;
class clsViljavuusnayte;

// Appends the parcel's samples to gLohkonNaytteet (the caller empties it
// first). A parcel without samples is a failure: the box's first line and no.
bool LueLohkonNaytteet(const QString& dbPolku, std::int32_t avain);
// The same over the record given.
bool readParcelSamples(const QString& dbPolku, std::int32_t avain, clsColLohkonNaytteet& naytteet);
// Copies the current row of a NAYTTEET recordset into the sample.
void LueNayte(bool& onnistui, db::Recordset& rs, clsViljavuusnayte& nayte);
// Deletes the parcel's rows; yes also when it had none.
bool PoistaLohkonNaytteet(const QString& dbPolku, std::int32_t avain);
// Adds one row per sample of gLohkonNaytteet under the key, setting each
// sample's naytFkeyLohko to it.
bool TallennaLohkonNaytteet(const QString& dbPolku, std::int32_t avain);
// The same over the record given.
bool saveParcelSamples(const QString& dbPolku, std::int32_t avain, clsColLohkonNaytteet& naytteet);
// Copies the sample into a new row of a NAYTTEET recordset; the caller updates.
// Texts go as they are: one wider than its column fails the store.
bool TallennaNayterivi(const clsViljavuusnayte& nayte, db::Recordset& rs);

}  // namespace ralvo
