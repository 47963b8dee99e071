// SPDX-License-Identifier: MIT
#include "planwindow/forms/SortedListItem.h"

#include <algorithm>
#include <map>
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

bool onNumero(QChar c) {
  return c >= u'0' && c <= u'9';
}

// Whether the collator gives the digits their own weights in their order,
// as the Unicode collation does: then two texts that are the same up to a
// pair of different digits sort as those digits.
bool numerotJarjestyksessa() {
  static const bool kylla = [] {
    for (char16_t c = u'0'; c < u'9'; ++c) {
      const QChar a(c), b(char16_t(c + 1));
      if (jarjestys().compare(QStringView(&a, 1), QStringView(&b, 1)) >= 0) return false;
      const QString x = QStringLiteral("a") + a + QStringLiteral("b"),
                    y = QStringLiteral("a") + b + QStringLiteral("a");
      if (jarjestys().compare(x, y) >= 0) return false;
    }
    return true;
  }();
  return kylla;
}
}  // namespace

int vertaaRivejaJarjestyksessa(QStringView a, QStringView b) {
  // The rows of a list share long beginnings ("12 Lohko 1..."): where they
  // first differ in a digit each, the digits decide, with no collation.
  const qsizetype n = std::min(a.size(), b.size());
  qsizetype k = 0;
  while (k < n && a[k] == b[k]) ++k;
  if (k < n && onNumero(a[k]) && onNumero(b[k]) && numerotJarjestyksessa())
    return a[k] < b[k] ? -1 : 1;
  return jarjestys().compare(a, b);
}

LajiteltuRivi::LajiteltuRivi(const QString& teksti, int itemData)
    : teksti_(teksti), itemData_(itemData) {}

bool LajiteltuRivi::operator<(const QListWidgetItem& toinen) const {
  if (const auto* rivi = dynamic_cast<const LajiteltuRivi*>(&toinen))
    return avain().compare(rivi->avain()) < 0;
  return jarjestys().compare(text(), toinen.text()) < 0;
}

QVariant LajiteltuRivi::data(int role) const {
  if ((role == Qt::DisplayRole || role == Qt::EditRole) && teksti_) return *teksti_;
  if (role == Qt::UserRole && itemData_) return *itemData_;
  return QListWidgetItem::data(role);
}

void LajiteltuRivi::setData(int role, const QVariant& value) {
  const bool teksti = role == Qt::DisplayRole || role == Qt::EditRole;
  if (teksti)
    avain_.reset();
  else if (role != Qt::UserRole)
    vainTeksti_ = false;
  if (teksti && teksti_) {
    if (!listWidget()) {
      *teksti_ = value;
      return;
    }
    // As Qt does, an equal value changes nothing and tells no one.
    if (value == *teksti_) return;
    teksti_.reset();
  } else if (role == Qt::UserRole && itemData_) {
    if (value == QVariant(*itemData_)) return;
    itemData_.reset();
  }
  QListWidgetItem::setData(role, value);
}

QListWidgetItem* LajiteltuRivi::clone() const {
  return new LajiteltuRivi(*this);
}

#ifndef QT_NO_DATASTREAM
void LajiteltuRivi::write(QDataStream& out) const {
  // Qt writes the roles it holds: those kept here are added to them.
  QListWidgetItem kopio(*this);
  if (teksti_) kopio.setData(Qt::DisplayRole, *teksti_);
  if (itemData_) kopio.setData(Qt::UserRole, *itemData_);
  kopio.QListWidgetItem::write(out);
}
#endif

const QCollatorSortKey& LajiteltuRivi::avain() const {
  if (!avain_) avain_.emplace(jarjestys().sortKey(text()));
  return *avain_;
}

namespace {

// The rows added to each list while its sorting is held, not yet in it.
std::map<const QListWidget*, std::vector<QListWidgetItem*>>& pidatytRivit() {
  static std::map<const QListWidget*, std::vector<QListWidgetItem*>> rivit;
  return rivit;
}

// The view's handlers of its model's rows-inserted notice.
constexpr const char* kLisayksenKasittelijat[] = {"rowsInserted", "_q_rowsInserted"};

// Whether the list view has the handlers by those names, each taking the
// notice's arguments: only then are rows added at once.
bool kerrallaan() {
  static const bool on = [] {
    for (const char* k : kLisayksenKasittelijat) {
      const QByteArray allekirjoitus = QByteArray(k) + "(QModelIndex,int,int)";
      if (QListWidget::staticMetaObject.indexOfSlot(allekirjoitus.constData()) < 0) return false;
    }
    return true;
  }();
  return on;
}

}  // namespace

QListWidgetItem* lisaaLajiteltuna(QListWidget* lista, const QString& teksti, int itemData) {
  auto* rivi = new LajiteltuRivi(teksti, itemData);
  if (const auto p = pidatytRivit().find(lista); p != pidatytRivit().end())
    p->second.push_back(rivi);
  else
    lista->addItem(rivi);
  return rivi;
}

PidattyLajittelu::PidattyLajittelu(QListWidget* lista) : lista_(lista) {
  lista_->setSortingEnabled(false);
  pidatytRivit()[lista_];
}

PidattyLajittelu::~PidattyLajittelu() {
  std::vector<QListWidgetItem*> lisatyt = std::move(pidatytRivit()[lista_]);
  pidatytRivit().erase(lista_);
  // Rows that were in the list before are taken out and sorted with them:
  // the rows then enter an empty list.
  std::vector<QListWidgetItem*> olleet;
  olleet.reserve(std::size_t(lista_->count()));
  for (int i = lista_->count() - 1; i >= 0; --i) olleet.push_back(lista_->takeItem(i));
  // The texts are held here while the rows are sorted by views into them.
  std::vector<QString> tekstit;
  tekstit.reserve(lisatyt.size() + olleet.size());
  struct Rivi {
    QStringView teksti;
    QListWidgetItem* rivi;
  };
  std::vector<Rivi> rivit;
  rivit.reserve(lisatyt.size() + olleet.size());
  const auto ota = [&](QListWidgetItem* r) {
    tekstit.push_back(r->text());
    rivit.push_back({tekstit.back(), r});
  };
  // Last added first, then a stable sort: equal rows end last added first.
  // Each text is collated as it stands (as its sort key would order it).
  for (auto r = lisatyt.rbegin(); r != lisatyt.rend(); ++r) ota(*r);
  for (QListWidgetItem* r : olleet) ota(r);
  std::stable_sort(rivit.begin(), rivit.end(), [](const Rivi& a, const Rivi& b) {
    return vertaaRivejaJarjestyksessa(a.teksti, b.teksti) < 0;
  });
  if (kerrallaan() && !rivit.empty()) {
    // Into the empty list at once: the notice of each row would have the
    // view redo its bookkeeping once a row. The model's notices are held and
    // the view's handlers of the insert run once, for all the rows. The
    // other listener, the selection, has nothing to keep in step in an
    // empty list.
    QAbstractItemModel* malli = lista_->model();
    const bool estetty = malli->blockSignals(true);
    for (const Rivi& r : rivit) lista_->addItem(r.rivi);
    malli->blockSignals(estetty);
    const int viimeinen = int(rivit.size()) - 1;
    for (const char* kasittelija : kLisayksenKasittelijat)
      QMetaObject::invokeMethod(lista_, kasittelija, Qt::DirectConnection,
                                Q_ARG(QModelIndex, QModelIndex()), Q_ARG(int, 0),
                                Q_ARG(int, viimeinen));
  } else {
    for (const Rivi& r : rivit) lista_->addItem(r.rivi);
  }
  lista_->setSortingEnabled(true);
}

}  // namespace ralvo
