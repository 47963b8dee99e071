// SPDX-License-Identifier: MIT
#pragma once
// A second running copy of the program, as far as the open lock goes: a child
// process that holds a plan's lock until it is killed.

#include <sys/types.h>
#include <QString>

namespace ralvo::test {

// Forks a child that takes the plan's open lock; returns when it holds it.
// The child dies with the test program, and one the test leaves running is
// killed and waited for when the test ends.
pid_t holdPlanLockInChild(const QString& plan);
// Kills the child and waits for it: the kernel drops its lock.
void killChild(pid_t pid);

}  // namespace ralvo::test
