#include "planwindow/forms/VapaatLista.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ralvo {

VapaatLista::VapaatLista(QWidget* vanhempi) : QListWidget(vanhempi) {
  setObjectName(QStringLiteral("lstVapaat"));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSortingEnabled(true);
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
