// SPDX-License-Identifier: MIT
#include "support/ChildProcess.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QThreadPool>
#include <cerrno>
#include <filesystem>

namespace ralvo::test {

namespace {

// The threads of this process as the kernel counts them.
int threadCount() {
  std::error_code e;
  int n = 0;
  for (std::filesystem::directory_iterator it("/proc/self/task", e), end; !e && it != end;
       it.increment(e))
    ++n;
  return n;
}

}  // namespace

int runInChild(const std::function<int()>& body, const ChildSetup& setup) {
  // A fork copies no thread: a pool thread idle now would be missing in the
  // child, and work handed to it there (a paint split across the pool)
  // would wait for ever. Let the pool's threads go; the child makes its own.
  // An idle thread goes only when its expiry comes (30 s by default), so the
  // expiry is nil while the pool is emptied.
  QThreadPool* pool = QThreadPool::globalInstance();
  const int expiry = pool->expiryTimeout();
  pool->setExpiryTimeout(0);
  pool->waitForDone();
  pool->setExpiryTimeout(expiry);
  // A thread the pool let go may still be ending (freeing its memory, a lock
  // of its own held): the fork waits for it, for a second at most, so that
  // the child inherits no lock held by a thread it lacks.
  for (int i = 0; i < 1000 && threadCount() > 1; ++i) ::usleep(1000);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (setup.prepare && !setup.prepare()) ::_exit(setup.notPrepared);
    int code = setup.threw;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  pid_t reaped = -1;
  do {
    reaped = ::waitpid(child, &status, 0);
  } while (reaped < 0 && errno == EINTR);
  if (reaped != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool forbidThreads() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAGAIN),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{sizeof filter / sizeof filter[0], filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace ralvo::test
