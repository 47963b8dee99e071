// SPDX-License-Identifier: MIT
#include "support/FileSizeLimit.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "platform/db/Database.h"
#include "support/ChildProcess.h"

namespace ralvo::test {

namespace {

// The body's exit code in a forked child under the soft limit `bytes` of
// `resource` (set by `limit` in the child), or -1 when it did not exit.
int runLimited(int resource, const std::function<rlim_t()>& bytes,
               const std::function<int()>& body) {
  db::closeIdleConnections();  // no connection crosses the fork
  const auto limit = [&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // The soft limit only, so that the body can lift it again.
    struct rlimit l {};
    ::getrlimit(resource, &l);
    l.rlim_cur = bytes();
    return ::setrlimit(resource, &l) == 0;
  };
  return runInChild(body, {.prepare = limit, .notPrepared = 100, .threw = 101});
}

}  // namespace

int runWithFileSizeLimit(long bytes, const std::function<int()>& body) {
  return runLimited(
      RLIMIT_FSIZE, [bytes] { return rlim_t(bytes); }, body);
}

int runWithAddressSpaceLimit(long bytes, const std::function<int()>& body) {
  return runLimited(
      RLIMIT_AS,
      [bytes] {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        return rlim_t(pages * ::sysconf(_SC_PAGESIZE) + bytes);
      },
      body);
}

void setFileSizeLimit(long bytes) {
  struct rlimit limit {};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = rlim_t(bytes);
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

void liftFileSizeLimit() {
  struct rlimit limit {};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace ralvo::test
