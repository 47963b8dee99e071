// SPDX-License-Identifier: MIT
#include "support/OrdinaryUser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "support/ChildProcess.h"

namespace ralvo::test {
namespace {

constexpr uid_t kNobody = 65534;

bool dropRoot() {
  return ::getuid() != 0 || (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
}

}  // namespace

int runAsOrdinaryUser(const std::function<int()>& body) {
  db::closeIdleConnections();  // no connection crosses the fork
  // A temporary folder of the user's own, as every user has: the tests'
  // TMPDIR may be a folder only root writes.
  QTemporaryDir oma;
  giveToOrdinaryUser(oma.path());
  const QByteArray omaPolku = QFile::encodeName(oma.path());
  const int code = runInChild(
      [&] {
        qputenv("TMPDIR", omaPolku);
        return body();
      },
      {.prepare = dropRoot, .notPrepared = 255, .threw = 254});
  return code == 255 ? -1 : code;
}

void giveToOrdinaryUser(const QString& path) {
  if (::getuid() == 0 && ::chown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0)
    ADD_FAILURE() << "chown " << path.toStdString();
}

}  // namespace ralvo::test
