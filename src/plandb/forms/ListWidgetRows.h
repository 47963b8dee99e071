// SPDX-License-Identifier: MIT
#pragma once
// A list box as a row sink.

#include "plandb/RowSink.h"

class QListWidget;

namespace ralvo {

// Rows into a list box, the item data under Qt::UserRole.
class ListWidgetRows : public RowSink {
 public:
  explicit ListWidgetRows(QListWidget* list) : list_(list) {}
  void clear() override;
  void addRow(const QString& text, int itemData) override;

 private:
  QListWidget* list_;
};

}  // namespace ralvo
