// SPDX-License-Identifier: MIT
#include "plandb/forms/ListWidgetRows.h"

#include <QListWidget>

namespace ralvo {

void ListWidgetRows::clear() {
  list_->clear();
}

void ListWidgetRows::addRow(const QString& text, int itemData) {
  // Giving the list as parent appends the item and makes the list its owner, so clear() deletes
  // it.
  auto* item = new QListWidgetItem(text, list_);
  item->setData(Qt::UserRole, itemData);
}

}  // namespace ralvo
