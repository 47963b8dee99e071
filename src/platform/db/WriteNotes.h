// SPDX-License-Identifier: MIT
#pragma once
// Internal: where a connection wrote its database file, noted by a VFS laid
// over SQLite's own, so that the evidence after its own write hashes again
// only what it wrote. Not for use outside platform/db.

#include <sqlite3.h>

#include <optional>
#include <utility>
#include <vector>

namespace ralvo::db {

// Byte ranges of a file, each from .. to (not included).
using Ranges = std::vector<std::pair<long long, long long>>;

// The name of the VFS that notes the writes: SQLite's default one beneath,
// every call passed on to it.
const char* notingVfs();

// What the connection wrote to its main database file since the last take,
// taken: none when its file is not noted (opened through another VFS). A
// size cut is noted as a write from the cut to the end.
std::optional<Ranges> takeWrites(sqlite3* db);

}  // namespace ralvo::db
