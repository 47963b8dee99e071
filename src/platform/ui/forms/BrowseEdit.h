// SPDX-License-Identifier: MIT
#pragma once
// The two states of a one-row editor beside its list: browsing (the list and
// its commands on) and editing (accept and cancel on), the mode of the edit,
// and the field checks run when a field loses the focus.
//
// A failed check returns the focus to its field and sets a guard, so that the
// field that had just got the focus is not checked in turn (two invalid
// fields would otherwise pass the focus back and forth). The guard ends when
// the failed field has the focus again, or with accept or cancel.

#include <QList>
#include <QObject>
#include <functional>

class QWidget;

namespace ralvo::ui {

class BrowseEdit : public QObject {
  Q_OBJECT
 public:
  enum class Mode { Browse, Edit, Add };

  explicit BrowseEdit(QWidget* form);

  void setBrowseControls(const QList<QWidget*>& controls);
  void setEditControls(const QList<QWidget*>& controls);
  // The focus going to it runs no check.
  void setCancelButton(QWidget* button) { cancel_ = button; }
  // A field and its check. The check answers null when the value passes;
  // when it fails (it has shown its message or beeped) it answers the field
  // that gets the focus, mostly its own.
  using Check = std::function<QWidget*()>;
  void addField(QWidget* field, Check check = {});
  // Called when the focus enters a field while browsing.
  std::function<void(QWidget* field)> enteredWhileBrowsing;

  void browse();
  void edit(Mode mode);
  Mode mode() const { return mode_; }
  bool editing() const { return mode_ != Mode::Browse; }
  void endGuard() { failed_ = nullptr; }

  // The application's focus change; public so tests can play one.
  void focusChanged(QWidget* old, QWidget* now);

 private:
  QWidget* form_;
  QList<QWidget*> browseControls_;
  QList<QWidget*> editControls_;
  QWidget* cancel_ = nullptr;
  QList<QWidget*> fields_;
  QList<Check> checks_;
  QWidget* failed_ = nullptr;
  Mode mode_ = Mode::Browse;
};

}  // namespace ralvo::ui
