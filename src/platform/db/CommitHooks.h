// SPDX-License-Identifier: MIT
#pragma once
// What waits for a database's commit, and the tests' hook on the syncs of
// every database file.

#include <QString>
#include <functional>

namespace ralvo::db {

// Runs `then` once every change made so far in the open transaction of the
// database at `path` (Database::path()) is committed to its file (at once
// outside a transaction); never when that rolls back. For what another
// file says of its content.
void afterCommit(const QString& path, std::function<void()> then);

namespace testing {
// Called before each sync of a database file (`mainFile`) or of its
// journal; a crash test kills the process there. Empty: none.
void setSyncHook(std::function<void(bool mainFile)> hook);
}  // namespace testing

}  // namespace ralvo::db
