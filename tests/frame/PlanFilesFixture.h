// SPDX-License-Identifier: MIT
#pragma once
// A program folder with plans, a backup folder of its own, and readers of
// the registry and of every table's row count.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/db/Database.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"

namespace ralvo::test {

struct PlanFiles {
  TempProgramFolder folder;
  QTemporaryDir backups;

  PlanFiles() {
    asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
    gOhjelmanAsetukset.sVarmuuskopioKansio = backups.path() + QLatin1Char('/');
  }
  ~PlanFiles() { db::closeIdleConnections(); }

  // A plan made from the template in the folder (the program folder when none).
  QString plan(const QString& name, const QString& in = {}) const {
    const QString path = QDir(in.isEmpty() ? folder.path() : in).filePath(name);
    EXPECT_TRUE(QFile::copy(TempPlan::dataFile(QStringLiteral("suunR90.db")), path))
        << name.toStdString();
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    return path;
  }
  QString backup(const QString& name) const { return backups.filePath(name); }

  // The registry as "text|path" rows in list order.
  static QStringList registry() {
    std::vector<tSuunnitelmarivi> rows;
    EXPECT_TRUE(LueSuunnitelmarekisteri(rows));
    QStringList r;
    for (const auto& row : rows) r << row.tunnus + QLatin1Char('|') + row.polku;
    return r;
  }
};

// Rows of every table of a database file.
inline QMap<QString, int> rowCounts(const QString& path) {
  QMap<QString, int> counts;
  db::Database d(path);
  for (const QString& t : d.tableNames()) counts[t] = d.openTable(t).recordCount();
  return counts;
}

// The farm name of a plan: a marker that tells copies apart.
inline void setFarmName(const QString& path, const QString& name) {
  rawSql(path, QStringLiteral("DELETE FROM TILA; INSERT INTO TILA (nimi) VALUES ('%1')").arg(name));
}
inline QString farmName(const QString& path) {
  db::Database d(path);
  db::Recordset rs = d.openQuery(QStringLiteral("SELECT nimi FROM TILA"));
  return rs.eof() ? QString() : rs.field(QStringLiteral("nimi")).toText();
}

}  // namespace ralvo::test
