// SPDX-License-Identifier: MIT
#include "support/TempPlan.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

#include "BuildDataDir.h"
#include "platform/db/ChangeNotices.h"
#include "platform/db/Database.h"

namespace ralvo::test {

QString TempPlan::dataFile(const QString& name) {
  return QStringLiteral(RALVO_BUILD_DATA_DIR "/") + name;
}

TempPlan::TempPlan(const QString& name) {
  path_ = dir_.filePath(name + QStringLiteral(".s90"));
  if (!QFile::copy(dataFile(QStringLiteral("suunR90.db")), path_))
    ADD_FAILURE() << "cannot copy the template to " << path_.toStdString();
  QFile::setPermissions(path_, QFile::permissions(path_) | QFile::WriteOwner);
}

TempPlan::~TempPlan() {
  // Connections kept idle by the layer must not outlive the file.
  db::closeIdleConnections();
}

void rawSql(const QString& path, const QString& sql) {
  db::closeIdleConnections();
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << path.toStdString();
    sqlite3_close(h);
    return;
  }
  char* err = nullptr;
  if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
    ADD_FAILURE() << "SQL failed: " << (err ? err : "?") << " in " << sql.toStdString();
    sqlite3_free(err);
  }
  sqlite3_close(h);
  // The test's own fixture, not another program's change to an open plan.
  db::testing::takeAsOwn(path);
}

}  // namespace ralvo::test
