#include "planwindow/forms/SortedListItem.h"

#include <QCollator>
#include <QListWidget>

namespace ralvo {
namespace {
const QCollator& jarjestys() {
  static const QCollator c = [] {
    QCollator k(QLocale(QLocale::Finnish, QLocale::Finland));
    k.setCaseSensitivity(Qt::CaseInsensitive);
    return k;
  }();
  return c;
}
}  // namespace

LajiteltuRivi::LajiteltuRivi(const QString& teksti, int itemData) : QListWidgetItem(teksti) {
  setData(Qt::UserRole, itemData);
}

bool LajiteltuRivi::operator<(const QListWidgetItem& toinen) const {
  return jarjestys().compare(text(), toinen.text()) < 0;
}

QListWidgetItem* lisaaLajiteltuna(QListWidget* lista, const QString& teksti, int itemData) {
  auto* rivi = new LajiteltuRivi(teksti, itemData);
  lista->addItem(rivi);
  return rivi;
}

}  // namespace ralvo
