#include "support/OrdinaryUser.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include "platform/db/Database.h"

namespace ralvo::test {
namespace {
constexpr uid_t kNobody = 65534;
}  // namespace

int runAsOrdinaryUser(const std::function<int()>& body) {
  db::closeIdleConnections();  // no connection crosses the fork
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(255);
    int code = 254;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
    return -1;
  return WEXITSTATUS(status);
}

void giveToOrdinaryUser(const QString& path) {
  if (::getuid() == 0 && ::chown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0)
    ADD_FAILURE() << "chown " << path.toStdString();
}

}  // namespace ralvo::test
