// SPDX-License-Identifier: MIT
#pragma once
// The registry of open connections as the rest of the program sees it
// (Connection.cpp keeps it): idle connections kept or closed, the changes
// others made to a file, and the test hooks on writes and reads.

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

namespace testing {
// The n-th write statement from now on (1 = the next) fails with 3043; 0 stops it.
void failAtWrite(int n);
// As failAtWrite, counting each row a set write (Database::insertRows) adds
// as one write: the set that holds the n-th fails whole. For code that
// writes in sets where a test's count goes a row at a time.
void failAtRowWrite(int n);
// Rows this process's statements have stepped through in full-table scans so
// far; a lookup through an index steps none. Shows a lookup that reads its
// whole table.
std::int64_t fullScanSteps();
// Statements this process has run so far (each seek is one): shows a read
// of many rows that seeks them one by one.
std::int64_t statementRuns();
}  // namespace testing

}  // namespace ralvo::db
