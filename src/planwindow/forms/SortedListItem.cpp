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
  if (const auto* rivi = dynamic_cast<const LajiteltuRivi*>(&toinen))
    return avain().compare(rivi->avain()) < 0;
  return jarjestys().compare(text(), toinen.text()) < 0;
}

void LajiteltuRivi::setData(int role, const QVariant& value) {
  if (role == Qt::DisplayRole || role == Qt::EditRole) avain_.reset();
  QListWidgetItem::setData(role, value);
}

const QCollatorSortKey& LajiteltuRivi::avain() const {
  if (!avain_) avain_.emplace(jarjestys().sortKey(text()));
  return *avain_;
}

QListWidgetItem* lisaaLajiteltuna(QListWidget* lista, const QString& teksti, int itemData) {
  auto* rivi = new LajiteltuRivi(teksti, itemData);
  lista->addItem(rivi);
  return rivi;
}

}  // namespace ralvo
