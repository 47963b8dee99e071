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
  // Another lock of the program's own taken the same way, at the lock file
  // itself (the maps' one-copy lock): `notAFile` is what is told, with the
  // name (%1) and what stands there (%2), when that is no file.
  void acquireAt(const QString& lockPath, const QString& notAFile);
  void release();
  // Taken and still standing: its file at its name (else given up).
  bool held() const;

 private:
  void take(const QString& key, const QString& name);
  QString path_;
};
// Throws 3262 when another process holds the plan's open lock.
void checkPlanLock(const QString& planPath);
// Whether this process holds the plan's open lock (the plan window has it open).
bool planLockHeld(const QString& planPath);
// Whether another process holds it now (another running copy has the plan
// open): the plan is not this process's to write.
bool planLockedElsewhere(const QString& planPath);
// The check of planLockedElsewhere that goes on holding: the plan's open lock
// taken into `lock` for a write of this process's own (the map's change to a
// plan's links), so that no copy opens the plan between the check and the
// commit; held until `lock` is released. False, holding nothing, when another
// process holds it. Any other refusal (no lock file can be made beside the
// plan, something else stands at its name) holds nothing and answers true,
// as the check does: no other copy can open the plan then either.
bool holdPlanLock(PlanLock& lock, const QString& planPath);

}  // namespace ralvo::db
