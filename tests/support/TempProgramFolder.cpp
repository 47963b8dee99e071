// SPDX-License-Identifier: MIT
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include "BuildDataDir.h"
#include "frame/ProgramFolder.h"
#include "platform/ui/Help.h"

namespace ralvo::test {

// Seeds a temporary folder with the built data files and makes it the process-wide program folder,
// keeping the former one in previous_ to restore at the end. Instances that overlap must therefore
// end in reverse order.
TempProgramFolder::TempProgramFolder() : previous_(programFolder()) {
  EXPECT_TRUE(dir_.isValid()) << "no temporary folder";
  const SeedResult seeded =
      seedProgramFolder(dir_.path(), QStringLiteral(RALVO_BUILD_DATA_DIR), DiskSync::Skip);
  EXPECT_TRUE(seeded.failed.isEmpty()) << seeded.failed.join(", ").toStdString();
  setProgramFolder(dir_.path());
}

// The body runs before dir_ is destroyed, so the former folder is in use again before the
// temporary files go.
TempProgramFolder::~TempProgramFolder() {
  ui::closeHelpWindow();
  setProgramFolder(previous_);
}

QString TempProgramFolder::path() const {
  return dir_.path() + QLatin1Char('/');
}

QString TempProgramFolder::file(const QString& relative) const {
  return path() + relative;
}

}  // namespace ralvo::test
