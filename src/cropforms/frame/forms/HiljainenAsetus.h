// SPDX-License-Identifier: MIT
#pragma once
// Setting a planning window's control from the computed state without its
// change handler running again.

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace ralvo {

inline void asetaHiljaa(QLineEdit* e, const QString& teksti) {
  if (e->text() == teksti) return;
  const QSignalBlocker hiljaa(e);
  e->setText(teksti);
}

inline void asetaHiljaa(QCheckBox* c, bool ruksi) {
  const QSignalBlocker hiljaa(c);
  c->setChecked(ruksi);
}

}  // namespace ralvo
