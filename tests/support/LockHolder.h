// SPDX-License-Identifier: MIT
#pragma once
// A second running copy of the program, as far as the open lock goes: a child
// process that holds a plan's lock until it is killed.

#include <sys/types.h>

#include <QByteArray>
#include <QString>

namespace ralvo::test {

// Forks a child that takes the plan's open lock; returns when it holds it.
// The child dies with the test program, and one the test leaves running is
// killed and waited for when the test ends. With `taken` given, a child the
// lock refuses ends at once: false there, and 0 returned.
pid_t holdPlanLockInChild(const QString& plan, bool* taken = nullptr);
// Kills the child and waits for it: the kernel drops its lock.
void killChild(pid_t pid);

// Another running copy that opens the plan at the moment this process's
// next check finds no copy holding it (the lock's step hook): from there to
// the commit of what the check was for, the plan is this process's. Holding
// it, the other copy keeps it until the test ends.
class OpensAtTheCheck {
 public:
  explicit OpensAtTheCheck(const QString& plan);
  ~OpensAtTheCheck();
  OpensAtTheCheck(const OpensAtTheCheck&) = delete;
  OpensAtTheCheck& operator=(const OpensAtTheCheck&) = delete;
  // A check was made, and the other copy found the plan held there; had
  // it taken the plan, nothing of this copy's is written into it since.
  void expectRefused() const;

 private:
  QString plan_;
  bool tried_ = false;
  pid_t pid_ = 0;
  QByteArray bytes_;
};

}  // namespace ralvo::test
