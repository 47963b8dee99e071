// SPDX-License-Identifier: MIT
#pragma once
// A modal dialog over an owner that may be deleted while the dialog is up: a
// window that deletes itself as it closes (the map window, a report's
// preview, the help window), closed by the program meanwhile. Made on the
// heap as the owner's child, the owner's deletion deletes it once and ends
// its exec(); otherwise this guard deletes it. A dialog on the stack with
// such an owner is deleted twice.

#include <QDialog>
#include <QPointer>

namespace ralvo::ui {

template <class Dialog>
class GuardedDialog {
 public:
  // Takes a dialog just made with `new`.
  explicit GuardedDialog(Dialog* dialog) : dialog_(dialog) {}
  ~GuardedDialog() { delete dialog_.data(); }
  GuardedDialog(const GuardedDialog&) = delete;
  GuardedDialog& operator=(const GuardedDialog&) = delete;

  Dialog* operator->() const { return dialog_.data(); }
  Dialog* get() const { return dialog_.data(); }
  // Still there: not deleted with its owner.
  explicit operator bool() const { return !dialog_.isNull(); }
  // Rejected when the owner went, with the dialog, before or during it.
  int exec() {
    if (!dialog_) return QDialog::Rejected;
    const int result = dialog_->exec();
    return dialog_ ? result : int(QDialog::Rejected);
  }

 private:
  QPointer<Dialog> dialog_;
};

}  // namespace ralvo::ui
