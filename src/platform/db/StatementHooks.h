// SPDX-License-Identifier: MIT
#pragma once
// The tests' hooks on the statements every connection runs (Statement.cpp
// keeps them): a write made to fail, and counts of what the reads cost.

#include <cstdint>

namespace ralvo::db::testing {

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

}  // namespace ralvo::db::testing
