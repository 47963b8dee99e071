#include "platform/ui/forms/ElidedCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ralvo::ui {

ElidedCheckBox::ElidedCheckBox(int characters, QWidget* parent)
    : QCheckBox(parent), characters_(characters) {
  setSizePolicy(QSizePolicy::Fixed, sizePolicy().verticalPolicy());
}

QSize ElidedCheckBox::sizeHint() const {
  QStyleOptionButton o;
  initStyleOption(&o);
  const QSize text(fontMetrics().averageCharWidth() * characters_, fontMetrics().height());
  return style()->sizeFromContents(QStyle::CT_CheckBox, &o, text, this);
}

QSize ElidedCheckBox::minimumSizeHint() const {
  return sizeHint();
}

int ElidedCheckBox::textWidth() const {
  QStyleOptionButton o;
  initStyleOption(&o);
  return style()->subElementRect(QStyle::SE_CheckBoxContents, &o, this).width();
}

bool ElidedCheckBox::isElided() const {
  return fontMetrics().horizontalAdvance(text()) > textWidth();
}

void ElidedCheckBox::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton o;
  initStyleOption(&o);
  o.text = fontMetrics().elidedText(text(), Qt::ElideRight, textWidth());
  p.drawControl(QStyle::CE_CheckBox, o);
}

void setElidedText(ElidedCheckBox* box, const QString& text) {
  box->setText(text);
  box->setToolTip(text);
}

}  // namespace ralvo::ui
