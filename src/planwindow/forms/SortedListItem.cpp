#include "planwindow/forms/SortedListItem.h"

#include <algorithm>
#include <vector>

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

PidattyLajittelu::PidattyLajittelu(QListWidget* lista) : lista_(lista) {
  lista_->setSortingEnabled(false);
}

PidattyLajittelu::~PidattyLajittelu() {
  // Last added first, then a stable sort: equal rows end last added first.
  std::vector<QListWidgetItem*> rivit;
  rivit.reserve(std::size_t(lista_->count()));
  for (int i = lista_->count() - 1; i >= 0; --i) rivit.push_back(lista_->item(i));
  std::stable_sort(rivit.begin(), rivit.end(),
                   [](const QListWidgetItem* a, const QListWidgetItem* b) { return *a < *b; });
  bool jarjestyksessa = true;
  for (int i = 0; jarjestyksessa && i < lista_->count(); ++i)
    jarjestyksessa = lista_->item(i) == rivit[std::size_t(i)];
  if (!jarjestyksessa) {
    // Taken from the end and added back in order: no row is shifted.
    while (lista_->count() > 0) lista_->takeItem(lista_->count() - 1);
    for (QListWidgetItem* r : rivit) lista_->addItem(r);
  }
  lista_->setSortingEnabled(true);
}

}  // namespace ralvo
