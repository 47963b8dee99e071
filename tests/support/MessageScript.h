// SPDX-License-Identifier: MIT
#pragma once
// Scripted answers to message boxes. While one is alive, every box the
// program shows is recorded and answered from the queue; a box with no
// queued answer is a test failure (it would have waited for a user).
//
// A box no test expected fails the test and ends the test program at once:
// its code path is not the one the test drives, and going on could leave the
// test waiting on a dialog nobody closes. (An exception cannot end it: Qt
// does not let one pass through a dialog's event loop.) CTest runs every
// test in a process of its own, so the other tests still run.

#include <QList>
#include <QString>
#include <deque>

#include "platform/ui/MessageBox.h"

namespace ralvo::test {

[[noreturn]] void failOnUnexpectedMessage(const ui::Message& m);

class MessageScript {
 public:
  MessageScript();
  ~MessageScript();
  MessageScript(const MessageScript&) = delete;
  MessageScript& operator=(const MessageScript&) = delete;

  // Queue the answer to the next box.
  MessageScript& then(int answer);
  // Answer every box without a queued answer with its first button.
  void acceptAll(bool on = true) { acceptAll_ = on; }

  const QList<ui::Message>& shown() const { return shown_; }
  QStringList texts() const;
  QString lastText() const { return shown_.isEmpty() ? QString() : shown_.back().text; }
  int count() const { return int(shown_.size()); }
  void clear() { shown_.clear(); }

 private:
  int answer(const ui::Message& m);
  std::deque<int> queue_;
  QList<ui::Message> shown_;
  bool acceptAll_ = false;
  ui::MessageHandler previous_;
};

}  // namespace ralvo::test
