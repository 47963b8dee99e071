// SPDX-License-Identifier: MIT
#pragma once
// The figures a window shows with a decimal point: every text a user reads in
// it (labels, boxes, buttons, lists, the lines of a list box), as
// "objectName: text". A date ("14.3.2025") is no decimal.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace ralvo::test {

inline QStringList decimalsWithAPoint(const QWidget* window) {
  static const QRegularExpression point(QStringLiteral("(?<![\\d.])\\d+\\.\\d+(?![\\d.])"));
  QStringList found;
  const auto look = [&](const QWidget* w, const QString& text) {
    if (point.match(text).hasMatch()) found << w->objectName() + QStringLiteral(": ") + text;
  };
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    if (const auto* l = qobject_cast<const QLabel*>(w)) look(w, l->text());
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) look(w, e->text());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) look(w, b->text());
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(w)) look(w, m->toPlainText());
    if (const auto* c = qobject_cast<const QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) look(w, c->itemText(i));
    if (const auto* s = qobject_cast<const QListWidget*>(w))
      for (int i = 0; i < s->count(); ++i) look(w, s->item(i)->text());
  }
  return found;
}

}  // namespace ralvo::test
