#pragma once
// A list row that sorts by its text in Finnish order without regard to case,
// for the lists that keep their rows sorted.

#include <QListWidgetItem>

namespace ralvo {

class LajiteltuRivi : public QListWidgetItem {
 public:
  LajiteltuRivi(const QString& teksti, int itemData);
  bool operator<(const QListWidgetItem& toinen) const override;
};

// Adds a row to a sorted list at its place; the new row.
QListWidgetItem* lisaaLajiteltuna(QListWidget* lista, const QString& teksti, int itemData);

}  // namespace ralvo
