// SPDX-License-Identifier: MIT
#include "planwindow/forms/VapaatLista.h"

#include "planwindow/forms/SortedListItem.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <cmath>

namespace ralvo {

QSize RivinLeveys::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // A plain text row in the font measured last needs only its text: the
  // full style option (every role fetched, the option copied) is made for
  // the others and for the first row of a font.
  const Mitat& m = mitat_;
  if (!(option.features &
        (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator |
         QStyleOptionViewItem::WrapText)) &&
      m.korkeus >= 0 && m.fontti == option.font &&
      m.fontti.resolveMask() == option.font.resolveMask()) {
    // A sorted row that has had only its text needs no look at the roles
    // that would show a font, icon or check box of its own.
    const LajiteltuRivi* rivi = nullptr;
    if (const auto* lista = qobject_cast<const QListWidget*>(option.widget);
        lista && index.model() == lista->model())
      rivi = dynamic_cast<const LajiteltuRivi*>(lista->itemFromIndex(index));
    const bool vainTeksti = rivi && rivi->vainTeksti();
    const QVariant teksti = vainTeksti ? rivi->data(Qt::DisplayRole) : index.data(Qt::DisplayRole);
    QSize koko;
    if (teksti.metaType().id() == QMetaType::QString &&
        (vainTeksti ||
         (!index.data(Qt::FontRole).isValid() && !index.data(Qt::DecorationRole).isValid() &&
          !index.data(Qt::CheckStateRole).isValid())) &&
        arvioi(option, *static_cast<const QString*>(teksti.constData()), koko))
      return koko;
  }
  QStyleOptionViewItem o = option;
  initStyleOption(&o, index);
  QSize koko;
  const bool tavallinen =
      !(o.features & (QStyleOptionViewItem::HasDecoration |
                      QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::WrapText));
  if (tavallinen && arvioi(o, o.text, koko)) return koko;
  return QStyledItemDelegate::sizeHint(option, index);
}

bool RivinLeveys::arvioi(const QStyleOptionViewItem& o, const QString& teksti, QSize& koko) const {
  Mitat& m = mitat_;
  if (m.korkeus < 0 || m.fontti != o.font || m.fontti.resolveMask() != o.font.resolveMask()) {
    m = Mitat{};
    m.merkit.fill(-1);
    m.fontti = o.font;
    // Height and margins from Qt's own measure of one plain row.
    QStyleOptionViewItem malli = o;
    malli.text = QStringLiteral("x");
    const QStyle* tyyli = o.widget ? o.widget->style() : QApplication::style();
    const QSize k = tyyli->sizeFromContents(QStyle::CT_ItemViewItem, &malli, QSize(), o.widget);
    m.korkeus = k.height();
    m.reunat = k.width() - int(std::ceil(QFontMetricsF(o.font).horizontalAdvance(malli.text)));
  }
  const qsizetype n = teksti.size();
  qreal leveys = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = teksti.at(i).unicode();
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c > 0x2ff) return false;
    qreal& merkki = m.merkit[c];
    if (merkki < 0) merkki = QFontMetricsF(m.fontti).horizontalAdvance(QChar(c));
    leveys += merkki;
  }
  koko = QSize(int(std::ceil(leveys)) + m.reunat, m.korkeus);
  return true;
}

VapaatLista::VapaatLista(QWidget* vanhempi) : QListWidget(vanhempi) {
  setObjectName(QStringLiteral("lstVapaat"));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSortingEnabled(true);
  setItemDelegate(new RivinLeveys(this));
}

void VapaatLista::mousePressEvent(QMouseEvent* e) {
  QListWidget::mousePressEvent(e);
  if (e->button() == Qt::LeftButton && itemAt(e->position().toPoint()) && klikattu) klikattu();
}

void VapaatLista::mouseDoubleClickEvent(QMouseEvent* e) {
  QListWidget::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton && itemAt(e->position().toPoint()) && tuplaklikattu)
    tuplaklikattu();
}

void VapaatLista::keyPressEvent(QKeyEvent* e) {
  const int ennen = currentRow();
  if (nappain) nappain(e->key());
  QListWidget::keyPressEvent(e);
  // Moving with the keys picks another parcel, as a click does.
  if (currentRow() != ennen && klikattu) klikattu();
}

}  // namespace ralvo
