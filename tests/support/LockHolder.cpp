// SPDX-License-Identifier: MIT
#include "support/LockHolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/LockHooks.h"
#include "support/TestFiles.h"

namespace ralvo::test {

namespace {

// Children still holding a lock. A test that stops early (a failed
// assertion, an exception) leaves its child here, to be ended as it ends.
std::vector<pid_t>& holders() {
  static std::vector<pid_t> pids;
  return pids;
}

void endAndReap(pid_t pid) {
  if (pid <= 0) return;  // no fork: a kill would reach the whole group
  ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

class EndHoldersLeftRunning : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const pid_t pid : holders()) endAndReap(pid);
    holders().clear();
  }
};

}  // namespace

pid_t holdPlanLockInChild(const QString& plan, bool* taken) {
  static const bool listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndHoldersLeftRunning);
    return true;
  }();
  (void)listening;
  int ready[2];
  EXPECT_EQ(::pipe(ready), 0);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Ends with the test program, however that ends: a child left running
    // would hold the lock, and the test's output open, after it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(1);
    ::close(ready[0]);
    char ok = '0';
    try {
      static db::PlanLock lock(plan);
      ok = '1';
    } catch (...) {
    }
    (void)!::write(ready[1], &ok, 1);
    if (taken && ok != '1') ::_exit(0);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  if (pid > 0) holders().push_back(pid);
  char ok = 0;
  EXPECT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  if (!taken) {
    EXPECT_EQ(ok, '1');
    return pid;
  }
  *taken = ok == '1';
  if (*taken) return pid;
  killChild(pid);
  return 0;
}

OpensAtTheCheck::OpensAtTheCheck(const QString& plan) : plan_(plan) {
  const pid_t self = ::getpid();
  db::testing::setLockStepHook([this, plan, self](db::testing::LockStep s) {
    // Once, and never in the other copy itself as it takes the lock.
    if (s != db::testing::LockStep::Checked || tried_ || ::getpid() != self) return;
    tried_ = true;
    bool taken = false;
    pid_ = holdPlanLockInChild(plan, &taken);
    if (taken) bytes_ = readFile(plan);
  });
}

void OpensAtTheCheck::expectRefused() const {
  EXPECT_TRUE(tried_) << "no check before the write";
  EXPECT_EQ(pid_, 0) << "another copy opened the plan between the check and the commit";
  if (pid_ > 0) {
    EXPECT_TRUE(readFile(plan_) == bytes_) << "written under the other copy's lock";
  }
}

OpensAtTheCheck::~OpensAtTheCheck() {
  db::testing::setLockStepHook({});
  if (pid_ > 0) killChild(pid_);
}

void killChild(pid_t pid) {
  auto& pids = holders();
  pids.erase(std::remove(pids.begin(), pids.end(), pid), pids.end());
  endAndReap(pid);
}

}  // namespace ralvo::test
