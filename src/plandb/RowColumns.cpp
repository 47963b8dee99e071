#include "plandb/RowColumns.h"

namespace ralvo {

RowColumns::RowColumns(db::Recordset& rs) : rs_(rs) {
  // SQLite allows no two column names that differ only in case.
  for (int i = 0; i < rs.fieldCount(); ++i) {
    const QString name = rs.fieldName(i);
    positions_.insert(name, i);
    positions_.insert(name.toCaseFolded(), i);
  }
}

int RowColumns::position(const QString& name) const {
  const auto exact = positions_.constFind(name);
  if (exact != positions_.cend()) return *exact;
  return positions_.value(name.toCaseFolded(), -1);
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
