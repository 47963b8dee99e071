// SPDX-License-Identifier: MIT
#pragma once
// The tests' hook on the steps of the plan's lock (PlanLock.cpp keeps it),
// apart from PlanLock.h so that setting it builds only the tests that use
// it: what another copy of the program does between one step and the next.

#include <functional>

namespace ralvo::db::testing {

enum class LockStep {
  Looked,      // what stands at the lock's name looked at, before its open
  LinkFound,   // the open met a link there, before the link is removed
  TakenAside,  // what stood there taken aside, before it is looked at and put back
  Opened,      // the lock file open, before it is locked
  Checked,     // no other copy found holding the plan, before the step that follows the check
};
// Called at each step; an empty hook stops it.
void setLockStepHook(std::function<void(LockStep)> hook);

}  // namespace ralvo::db::testing
