#pragma once
// A second running copy of the program, as far as the open lock goes: a child
// process that holds a plan's lock until it is killed.

#include <QString>
#include <sys/types.h>

namespace ralvo::test {

// Forks a child that takes the plan's open lock; returns when it holds it.
pid_t holdPlanLockInChild(const QString& plan);
// Kills the child and waits for it: the kernel drops its lock.
void killChild(pid_t pid);

}  // namespace ralvo::test
