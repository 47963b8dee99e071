#pragma once
// Where a plan-file reader puts list rows: the text of a row and its item
// data (a key). The plan window hands its list box in through ListWidgetRows;
// tests collect the rows themselves.

#include <QString>

class QListWidget;

namespace ralvo {

class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual void clear() = 0;
  virtual void addRow(const QString& text, int itemData) = 0;
};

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
