// SPDX-License-Identifier: MIT
#pragma once
// Figures a template reads beside a table's stored columns, worked out by
// the program from each row by its own rule ({VILJA.rajaP}: a crop row's P
// limit). The program installs them at start-up; a template names them as
// it names a column, and a run reads the stored columns they are worked out
// from only when a template names one of them.

#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

#include "platform/db/Value.h"
#include "platform/report/Formula.h"

namespace ralvo::report {

struct DerivedColumns {
  QString table;
  QStringList names;   // as a template names them
  QStringList inputs;  // the stored columns read for them; one the file lacks reads as Null
  // One value for each name, from the inputs' values in their order.
  std::function<std::vector<Value>(std::span<const db::Value> inputs)> figures;
};

void setDerivedColumns(std::vector<DerivedColumns> columns);
// The table's derived columns; null when it has none.
const DerivedColumns* derivedColumns(const QString& table);

}  // namespace ralvo::report
