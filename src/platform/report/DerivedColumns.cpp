// SPDX-License-Identifier: MIT
#include "platform/report/DerivedColumns.h"

namespace ralvo::report {

namespace {

// Keeps one process-wide list of derived columns, replaced whole by setDerivedColumns and searched
// without regard to case by derivedColumns, whose returned pointer holds only until the next
// replacement.
std::vector<DerivedColumns>& installed() {
  static std::vector<DerivedColumns> columns;
  return columns;
}

}  // namespace

void setDerivedColumns(std::vector<DerivedColumns> columns) {
  installed() = std::move(columns);
}

const DerivedColumns* derivedColumns(const QString& table) {
  for (const DerivedColumns& d : installed())
    if (d.table.compare(table, Qt::CaseInsensitive) == 0) return &d;
  return nullptr;
}

}  // namespace ralvo::report
