// SPDX-License-Identifier: MIT
#pragma once
// The columns of one recordset by name, each found once: readers that take
// many columns of many rows of a wide table (the bookkeeping has about a
// hundred) look a name up in a table instead of comparing it with the
// columns' names on every read.

#include <QHash>
#include <QString>

#include "platform/db/Database.h"

namespace ralvo {

class RowColumns {
 public:
  explicit RowColumns(db::Recordset& rs) : rs_(rs) {}

  // The column of the current row; a name the recordset lacks raises as
  // Recordset::field does.
  db::Field field(const QString& name);
  // The text of the column; "" when it holds no value or the file lacks the
  // column (an older plan).
  QString text(const QString& name);

 private:
  int position(const QString& name);  // -1 when the recordset lacks it
  db::Recordset& rs_;
  QHash<QString, int> positions_;
};

}  // namespace ralvo
