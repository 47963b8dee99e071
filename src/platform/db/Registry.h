// SPDX-License-Identifier: MIT
#pragma once
// The registry of open connections as the rest of the program sees it
// (Connection.cpp keeps it): idle connections kept or closed, and the changes
// others made to a file.

#include <QString>
#include <cstdint>

namespace ralvo::db {

// Connections whose last handle closed stay open for the next open of the
// same file (checked to still be the same, unchanged file) unless this is off.
void setKeepIdleConnections(bool keep);
// How many changes by another program this process has seen in the file at
// the path, looking at it now: another connection's commit, the file
// rewritten in place, or changed while this process had it closed. The
// process's own writes never count. A window that read the file notes the
// count and compares. The errors of an open.
std::uint64_t changesByOthers(const QString& path);
void closeIdleConnections();
int openConnectionCount();

}  // namespace ralvo::db
