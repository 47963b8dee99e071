// SPDX-License-Identifier: MIT
#pragma once
// Internal: where a connection wrote its database file, noted by a VFS laid
// over SQLite's own, so that the evidence after its own write hashes again
// only what it wrote. Not for use outside platform/db.

#include <sqlite3.h>
#include <sys/stat.h>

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

// The kernel's watch of the connection's file (-1: none), whose count of
// writes is noted after each of the connection's own.
void noteWatch(sqlite3* db, int watch);
// Whether the file is as the connection's last write since the take left
// it: the same file, size and times now (`now`) as just after that write,
// and no write heard on its watch since. False when it cannot tell; true
// when the connection wrote nothing. Another program's write in between
// lies anywhere in the file.
bool asOwnWriteLeft(sqlite3* db, const struct stat& now);

}  // namespace ralvo::db
