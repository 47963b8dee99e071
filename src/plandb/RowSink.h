// SPDX-License-Identifier: MIT
#pragma once
// Where a plan-file reader puts list rows: the text of a row and its item
// data (a key). The plan window hands its list box in through ListWidgetRows
// (plandb/forms/ListWidgetRows.h); tests collect the rows themselves.

#include <QString>

namespace ralvo {

class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual void clear() = 0;
  virtual void addRow(const QString& text, int itemData) = 0;
};

}  // namespace ralvo
