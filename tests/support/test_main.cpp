// SPDX-License-Identifier: MIT
// Shared main of the core test programs: a GUI application on the offscreen
// platform (no widgets), and a message handler that ends the test at once on
// any box no test expected; every test starts from the state the program
// starts with.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "plandb/CropRowLimits.h"
#include "platform/ui/MessageBox.h"
#include "support/MessageScript.h"
#include "support/StateReset.h"
#include "support/TestCacheFolder.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ralvo::test::useTemporaryCacheFolder();
  ::testing::InitGoogleTest(&argc, argv);
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Ralvo"));
  ralvo::ui::setMessageHandler(
      [](const ralvo::ui::Message& m) -> int { ralvo::test::failOnUnexpectedMessage(m); });
  ralvo::installCropRowFigures();
  ralvo::test::resetStateBeforeEachTest();
  return RUN_ALL_TESTS();
}
