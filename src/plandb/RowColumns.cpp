// SPDX-License-Identifier: MIT
#include "plandb/RowColumns.h"

namespace ralvo {

// Scans the column names once per spelling asked for and remembers the index, -1 included, so a
// lacking column is not searched for on every row; field() passes that -1 on as an error, text()
// as an empty text.
int RowColumns::position(const QString& name) {
  const auto known = positions_.constFind(name);
  if (known != positions_.cend()) return *known;
  int found = -1;
  for (int i = 0; i < rs_.fieldCount() && found < 0; ++i)
    if (rs_.fieldName(i).compare(name, Qt::CaseInsensitive) == 0) found = i;
  positions_.insert(name, found);
  return found;
}

db::Field RowColumns::field(const QString& name) {
  const int i = position(name);
  return i >= 0 ? rs_.field(i) : rs_.field(name);
}

QString RowColumns::text(const QString& name) {
  const int i = position(name);
  if (i < 0) return {};
  const db::Value v = rs_.field(i).value();
  return v.isNull() ? QString() : v.toText();
}

}  // namespace ralvo
