// SPDX-License-Identifier: MIT
#include "platform/ui/forms/BrowseEdit.h"

#include <QApplication>
#include <QWidget>

namespace ralvo::ui {

// Switches a form's controls between browsing and editing, and checks a field as the application's
// focus leaves it. browse() and edit() set the mode that focusChanged() reads and clear failed_,
// the guard that holds back further checks.
BrowseEdit::BrowseEdit(QWidget* form) : QObject(form), form_(form) {
  connect(qApp, &QApplication::focusChanged, this, &BrowseEdit::focusChanged);
}

void BrowseEdit::setBrowseControls(const QList<QWidget*>& controls) {
  browseControls_ = controls;
}

void BrowseEdit::setEditControls(const QList<QWidget*>& controls) {
  editControls_ = controls;
}

void BrowseEdit::addField(QWidget* field, Check check) {
  fields_ << field;
  checks_ << std::move(check);
}

void BrowseEdit::browse() {
  // Set before the controls change: disabling the focused field moves the focus, and
  // focusChanged() must already see browsing then and run no check.
  mode_ = Mode::Browse;
  failed_ = nullptr;
  for (QWidget* w : browseControls_) w->setEnabled(true);
  for (QWidget* w : editControls_) w->setEnabled(false);
}

void BrowseEdit::edit(Mode mode) {
  mode_ = mode;
  failed_ = nullptr;
  for (QWidget* w : editControls_) w->setEnabled(true);
  for (QWidget* w : browseControls_) w->setEnabled(false);
}

void BrowseEdit::focusChanged(QWidget* old, QWidget* now) {
  if (!form_->isVisible()) return;
  const qsizetype lost = fields_.indexOf(old);
  const qsizetype entered = fields_.indexOf(now);
  if (lost >= 0 && editing() && failed_ == nullptr && now != cancel_ && now != nullptr &&
      now->window() == form_ && checks_[lost]) {
    failed_ = old;  // before the check: its message box takes the focus too
    QWidget* back = checks_[lost]();
    failed_ = back;
    // setFocus() leads back here with now == failed_, which ends the guard; a disabled field
    // leaves it set.
    if (back && back->isEnabled()) back->setFocus();
  }
  if (now != nullptr && now == failed_) failed_ = nullptr;
  if (entered >= 0 && !editing() && enteredWhileBrowsing) enteredWhileBrowsing(now);
}

}  // namespace ralvo::ui
