#pragma once
// The plan window's list of map links, looked up and cut by parcel or by
// figure. The list is stored by its caller (TallennaKartanAvaimet).

#include <QString>
#include <cstdint>

#include "plandb/clsKartanAvaimet.h"

namespace ralvo {

// Whether a link has that plan parcel.
bool OnkoRLohkoLiitetty(const colKartanAvaimet& liitokset, std::int32_t keyLohko);

// Removes one link: with an empty map path the parcel's first link (the
// polygon not looked at), otherwise the first link of that polygon of that
// map (the parcel not looked at). Yes when one was removed.
bool PuraLiitos(colKartanAvaimet& liitokset, std::int32_t keyLohko, const QString& kartta,
                const QString& polygoni);

// Two-way lookup: with an empty map path, the link of the parcel gives the
// map path and polygon; otherwise the link of that polygon of that map gives
// the parcel key. The last match wins; none: no, the arguments untouched.
// Paths and polygons are compared exactly.
bool PalautaLiitetynKentat(const colKartanAvaimet& liitokset, std::int32_t& keyLohko,
                           QString& kartta, QString& polygoni);

}  // namespace ralvo
