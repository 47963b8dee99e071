// SPDX-License-Identifier: MIT
#pragma once
// A fresh program folder for one test: a temporary folder seeded with the
// built data files (without waiting for the disk), made the program folder in
// use, removed at the end.

#include <QString>
#include <QTemporaryDir>

namespace ralvo::test {

class TempProgramFolder {
 public:
  TempProgramFolder();
  ~TempProgramFolder();
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  // With a trailing "/".
  QString path() const;
  QString file(const QString& relative) const;

 private:
  QTemporaryDir dir_;
  QString previous_;
};

}  // namespace ralvo::test
