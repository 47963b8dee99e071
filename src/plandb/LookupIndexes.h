// SPDX-License-Identifier: MIT
#pragma once
// The indexes on the columns that a plan's readers look rows up by (a
// parcel's samples, manure rows, map links and recorded applications by its
// key, a basic parcel's history entries by the basic parcel's). Without them,
// reading a plan parcel by parcel reads whole tables again for every parcel.
// The template carries them; a plan made before them gains them when it is
// opened. An index changes no row, no column and no order that a reader sees.

#include <QString>
#include <span>

namespace ralvo {

namespace db {
class Database;
}

struct LookupIndex {
  const char* table;
  const char* name;  // the index name after "<TABLE>$"
  const char* column;
};

std::span<const LookupIndex> lookupIndexes();

// Creates the missing lookup indexes of the table (all tables: an empty
// name) whose table and column the file has, inside the caller's operation.
void createLookupIndexes(db::Database& d, const QString& table = QString());

// On opening a plan: every missing lookup index, in one transaction. Shows
// no message: a plan that cannot take them (a read-only file, a failing
// disk) still reads the same, only more slowly. No after a failure.
bool addLookupIndexes(const QString& dbPolku);

}  // namespace ralvo
