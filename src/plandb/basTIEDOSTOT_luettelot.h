// SPDX-License-Identifier: MIT
#pragma once
// The fertilizer and manure catalogues of a plan file or of the basic-data
// database: LANNOITTEET and LANTALAJIT, read into arrays and written back.

#include <QString>
#include <cstdint>
#include <vector>

#include "plandb/PlanRow.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"

namespace ralvo {

// -1 while the catalogue has changes that the fertilizer card has not yet
// written, else 0. Only the card reads it.
extern std::int16_t gLannoitteetMuuttuneet;

// The columns of LANNOITTEET but its key, the element's index.
std::span<const PlanColumn<tLannoite>> lannoiteSarakkeet();

// Rebuilds the array from LANNOITTEET, each row at the index of its key. An
// empty table, more than 100 rows, a key outside 0..rows-1 or a key given
// twice is refused with the disk-error box; a refused read leaves the array
// as it was.
bool LueLannoitteet(const QString& dbPolku, std::vector<tLannoite>& lannoitteet);
// The same inside an operation on the open file; no for a refused table
// (after reportMissingRow).
bool lueLannoitteet(db::Database& d, std::vector<tLannoite>& lannoitteet);
// Rewrites LANNOITTEET from the array, each element under its index as key;
// all or nothing.
bool TallennaLannoitteet(const QString& dbPolku, const std::vector<tLannoite>& lannoitteet);

// Rebuilds gLantalajit from LANTALAJIT, highest key first, without the row
// of key 0. A table without other rows is refused with the disk-error box.
bool LueLantalajit(const QString& dbPolku);
// The same over the record given.
bool readManureTypes(const QString& dbPolku, std::vector<tLantalaji>& lantalajit);
// Rewrites every row but that of key 0 from gLantalajit; all or nothing.
bool TallennaLantalajit(const QString& dbPolku);
// The same over the record given.
bool saveManureTypes(const QString& dbPolku, const std::vector<tLantalaji>& lantalajit);

}  // namespace ralvo
