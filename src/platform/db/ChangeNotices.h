// SPDX-License-Identifier: MIT
#pragma once
// The tests' switches on the database layer's evidence of other programs'
// changes, apart from Database.h so that turning one on builds only the tests
// that use it.

#include <QString>
#include <functional>

namespace ralvo::db::testing {
// Off, every operation looks at the file, as on a file system whose changes
// the kernel cannot report; on again, with SIGIO the layer's own again.
void setChangeNotices(bool on);
// The file as it is now taken as this process left it: a test's fixture
// written below the layer while no connection has the file open is no
// other program's change.
void takeAsOwn(const QString& path);
// Runs after an operation's own writes to a file, before the file's stamp
// is taken again: what another program does in between (an empty hook stops it).
void setBeforeStampHook(std::function<void(const QString& path)> hook);
}  // namespace ralvo::db::testing
