// SPDX-License-Identifier: MIT
#pragma once
// A fresh plan file for one test: a byte copy of the built template
// database in a temporary folder, named "<name>.s90".

#include <QString>
#include <QTemporaryDir>

namespace ralvo::test {

class TempPlan {
 public:
  explicit TempPlan(const QString& name = QStringLiteral("koe"));
  ~TempPlan();
  TempPlan(const TempPlan&) = delete;
  TempPlan& operator=(const TempPlan&) = delete;

  const QString& path() const { return path_; }
  QString folder() const { return dir_.path(); }
  // The built data file of that name (suunR90.db, yhtr9.db, lajike.mdb).
  static QString dataFile(const QString& name);

 private:
  QTemporaryDir dir_;
  QString path_;
};

// Runs SQL on a file directly, below the database layer (fixtures that the
// layer would refuse: Nulls, removed columns). A test failure on error. The
// change is the test's own: a plan window open on the file does not take it
// for another program's.
void rawSql(const QString& path, const QString& sql);

}  // namespace ralvo::test
