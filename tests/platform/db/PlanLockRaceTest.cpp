// SPDX-License-Identifier: MIT
// Three copies of the program and a link at a lock's name: the copy that
// met the link takes what stands at the name aside, and two others take the
// lock in the moments between its steps. Whatever the order, never two
// copies hold the lock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "DbFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/LockHooks.h"
#include "platform/db/PlanLock.h"

using namespace ralvo;
using db::testing::LockStep;

namespace {

// Another running copy of the program: takes the lock as `take` does, then
// answers whether it still holds it each time it is asked, until it is
// ended (with the test, however that ends).
class AnotherCopy {
 public:
  explicit AnotherCopy(const std::function<void(db::PlanLock&)>& take) {
    int ask[2], answer[2];
    if (::pipe(ask) != 0 || ::pipe(answer) != 0) return;
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(1);
      ::close(ask[1]);
      ::close(answer[0]);
      db::testing::setLockStepHook({});
      db::PlanLock lock;
      try {
        take(lock);
      } catch (...) {
      }
      for (char c = 0;; c = 0) {
        const char held = lock.held() ? '1' : '0';
        if (::write(answer[1], &held, 1) != 1 || ::read(ask[0], &c, 1) != 1) ::_exit(0);
      }
    }
    ::close(ask[0]);
    ::close(answer[1]);
    ask_ = ask[1];
    answer_ = answer[0];
    taken_ = readAnswer();
  }
  ~AnotherCopy() {
    if (ask_ >= 0) ::close(ask_);
    if (answer_ >= 0) ::close(answer_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  AnotherCopy(const AnotherCopy&) = delete;
  AnotherCopy& operator=(const AnotherCopy&) = delete;

  // Whether it held the lock once it had taken it.
  bool took() const { return taken_; }
  // Whether it holds it now, by its own look.
  bool holds() { return ask_ >= 0 && ::write(ask_, "?", 1) == 1 && readAnswer(); }

 private:
  bool readAnswer() {
    char c = 0;
    return answer_ >= 0 && ::read(answer_, &c, 1) == 1 && c == '1';
  }
  pid_t pid_ = -1;
  int ask_ = -1, answer_ = -1;
  bool taken_ = false;
};

}  // namespace

// The first copy takes the lock after this copy's open met the link and
// before it takes it aside; the third while the first's lock stands aside.
// The first's lock is not put back over the third's: the first finds its
// name taken and gives its hold up, the third holds, this copy is refused.
// The plan's lock and the maps' one-copy lock alike.
TEST(OpenLockRace, ThreeCopiesAndALinkAtTheLockNeverGiveTwoHolders) {
  QTemporaryDir dir;
  const QString plan = dir.filePath(QStringLiteral("koti.s90"));
  ASSERT_TRUE(QFile(plan).open(QIODevice::WriteOnly));
  const QString words = QStringLiteral("Paikalla '%1' on %2 eikä tiedosto.");
  const struct {
    const char* name;
    QString lock;
    std::function<void(db::PlanLock&)> take;
  } locks[] = {
      {"the plan's lock", plan + QStringLiteral(".lock"),
       [&](db::PlanLock& l) { l.acquire(plan); }},
      {"the maps' lock", dir.filePath(QStringLiteral("kartat.lock")),
       [&](db::PlanLock& l) { l.acquireAt(dir.filePath(QStringLiteral("kartat.lock")), words); }},
  };
  for (const auto& l : locks) {
    SCOPED_TRACE(l.name);
    ASSERT_EQ(::symlink(QFile::encodeName(dir.filePath(QStringLiteral("muualla"))).constData(),
                        QFile::encodeName(l.lock).constData()),
              0);
    std::unique_ptr<AnotherCopy> first, third;
    db::testing::setLockStepHook([&](LockStep s) {
      if (s == LockStep::LinkFound && !first) {
        ::unlink(QFile::encodeName(l.lock).constData());
        first = std::make_unique<AnotherCopy>(l.take);
      } else if (s == LockStep::TakenAside && !third) {
        third = std::make_unique<AnotherCopy>(l.take);
      }
    });
    db::PlanLock mine;
    const int error = test::errorOf([&] { l.take(mine); });
    db::testing::setLockStepHook({});
    ASSERT_TRUE(first && third) << "the steps were not met";
    EXPECT_TRUE(first->took());
    EXPECT_TRUE(third->took());
    const int holders = int(mine.held()) + int(first->holds()) + int(third->holds());
    EXPECT_EQ(holders, 1) << "this copy " << mine.held() << ", the first " << first->holds()
                          << ", the third " << third->holds();
    // The one that holds is the third, whose lock stood at the name when the
    // first's was to be put back: a put-back over it would make the first
    // the holder and take the third's hold from under it.
    EXPECT_TRUE(third->holds());
    EXPECT_FALSE(first->holds());
    EXPECT_EQ(error, db::kPlanLocked);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("muualla"))));
  }
}
