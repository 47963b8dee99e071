// SPDX-License-Identifier: MIT
#pragma once
// A test on the plan window: the main window started on a fresh program
// folder holding a copy of the template plan ("Koe Tila.s90"), which the test
// fills and opens. The plan window's hooks are emptied before and after.

#include <QString>
#include <QStringList>
#include <memory>

#include <gtest/gtest.h>

#include "support/TempProgramFolder.h"

namespace ralvo {
class Ohjelma;
class frmLannoitus;
}  // namespace ralvo

namespace ralvo::test {

class PlanWindowFixture : public ::testing::Test {
 protected:
  PlanWindowFixture();
  ~PlanWindowFixture() override;
  void SetUp() override;
  void TearDown() override;

  // The open plan's window, or null.
  frmLannoitus* ikkuna() const;
  // The rows of its parcel list.
  QStringList rivit() const;
  // Writes into the plan one unplanned parcel, "Kotipelto" (key 1), with its
  // sample, its bookkeeping row and the farm.
  void kirjoitaKotipelto(int edVuodenK = 0) const;

  TempProgramFolder folder;
  std::unique_ptr<Ohjelma> ohjelma;
  QString polku;
};

// The first column of the query's first row as text; "<none>" without rows.
QString kysy(const QString& polku, const QString& sql);

}  // namespace ralvo::test
