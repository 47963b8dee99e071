// SPDX-License-Identifier: MIT
#include "platform/ui/forms/ElidedCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ralvo::ui {

// Keeps a check box at a width reckoned from a character count and cuts its caption only for
// drawing. textWidth() asks the style for the room beside the indicator; isElided() and
// shownText() measure the caption against it, and paintEvent() draws the result.
ElidedCheckBox::ElidedCheckBox(int characters, QWidget* parent)
    : QCheckBox(parent), characters_(characters) {
  setSizePolicy(QSizePolicy::Fixed, sizePolicy().verticalPolicy());
}

QSize ElidedCheckBox::sizeHint() const {
  QStyleOptionButton o;
  initStyleOption(&o);
  // Reckoned from the count, not the caption: 20 characters averaging 7 pixels ask for 140, and
  // the style adds its indicator.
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

QString ElidedCheckBox::shownText() const {
  const QFontMetrics fm = fontMetrics();
  const int room = textWidth();
  const QString whole = text();
  if (fm.horizontalAdvance(whole) <= room) return whole;
  // The name gives way: what follows it, its analysis and amount, is kept.
  const qsizetype tail = whole.indexOf(QLatin1String(", "));
  if (tail > 0) {
    const QString rest = whole.mid(tail);
    const int left = room - fm.horizontalAdvance(rest);
    // At least the first letter and "…" must fit: with room 100 and a rest of 70, the name gets
    // 30. Otherwise the whole caption is cut at its end.
    if (left >= fm.horizontalAdvance(whole.left(1) + QChar(0x2026)))
      return fm.elidedText(whole.left(tail), Qt::ElideRight, left) + rest;
  }
  return fm.elidedText(whole, Qt::ElideRight, room);
}

void ElidedCheckBox::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton o;
  initStyleOption(&o);
  o.text = shownText();
  p.drawControl(QStyle::CE_CheckBox, o);
}

void setElidedText(ElidedCheckBox* box, const QString& text) {
  box->setText(text);
  box->setToolTip(text);
}

}  // namespace ralvo::ui
