// SPDX-License-Identifier: MIT
// Shared main of the forms test programs: the program's application object on
// the offscreen platform with the widget services installed, a message
// handler that ends the test at once on any box no test expected, and fails it
// on any critical message or any exception that reaches the event loop; every
// test starts from the state the program starts with.
#include <gtest/gtest.h>

#include "plandb/CropRowLimits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/forms/Application.h"
#include "platform/ui/forms/WidgetServices.h"
#include "support/MessageScript.h"
#include "support/StateReset.h"
#include "support/TestCacheFolder.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ralvo::test::useTemporaryCacheFolder();
  ::testing::InitGoogleTest(&argc, argv);
  ralvo::ui::Application app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Ralvo"));
  ralvo::ui::Application::setEscapeHandler(
      [](const QString& window, const QString& where, const QString& what, int number) {
        ADD_FAILURE() << "an exception reached the event loop from " << where.toStdString()
                      << " in window '" << window.toStdString() << "': " << what.toStdString()
                      << " (" << number << ")";
      });
  ralvo::ui::installWidgetServices();
  ralvo::installCropRowFigures();
  ralvo::ui::setMessageHandler(
      [](const ralvo::ui::Message& m) -> int { ralvo::test::failOnUnexpectedMessage(m); });
  // A critical message marks a fault the program only reports (a wiring
  // name without its control, say): in a test it fails the test.
  static QtMessageHandler vanha = nullptr;
  vanha = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& c, const QString& t) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      ADD_FAILURE() << "critical message: " << t.toStdString();
    if (vanha) vanha(type, c, t);
  });
  ralvo::test::resetStateBeforeEachTest();
  return RUN_ALL_TESTS();
}
