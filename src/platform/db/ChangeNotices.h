// SPDX-License-Identifier: MIT
#pragma once
// A test switch of the database layer, apart from Database.h so that turning
// it on builds only the tests that use it.

namespace ralvo::db::testing {
// Off, every operation looks at the file, as on a file system whose changes
// the kernel cannot report; on again, with SIGIO the layer's own again.
void setChangeNotices(bool on);
}  // namespace ralvo::db::testing
