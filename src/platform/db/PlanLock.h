// SPDX-License-Identifier: MIT
#pragma once
// The plan's open lock: "<plan>.lock" held by the plan window, checked by others.

#include <QString>

namespace ralvo::db {

// The open lock: an OS lock on "<plan>.lock" held while the plan window has
// the plan open. Another process's check fails with 3262; the kernel drops the
// lock when the holder's process ends. This process's own hold never blocks it.
class PlanLock {
 public:
  PlanLock() = default;
  explicit PlanLock(const QString& planPath) { acquire(planPath); }
  ~PlanLock() { release(); }
  PlanLock(const PlanLock&) = delete;
  PlanLock& operator=(const PlanLock&) = delete;
  void acquire(const QString& planPath);  // 3262 when another process holds it
  void release();
  bool held() const { return !path_.isEmpty(); }

 private:
  QString path_;
};
// Throws 3262 when another process holds the plan's open lock.
void checkPlanLock(const QString& planPath);
// Whether this process holds the plan's open lock (the plan window has it open).
bool planLockHeld(const QString& planPath);
// Whether another process holds it now (another running copy has the plan
// open): the plan is not this process's to write.
bool planLockedElsewhere(const QString& planPath);

}  // namespace ralvo::db
