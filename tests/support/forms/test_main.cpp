// Shared main of the forms test programs: a widget application on the
// offscreen platform with the widget services installed, and a message
// handler that ends the test at once on any box no test expected; every test
// starts from the state the program starts with.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/MessageBox.h"
#include "platform/ui/forms/WidgetServices.h"
#include "support/MessageScript.h"
#include "support/StateReset.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Ralvo"));
  ralvo::ui::installWidgetServices();
  ralvo::ui::setMessageHandler(
      [](const ralvo::ui::Message& m) -> int { ralvo::test::failOnUnexpectedMessage(m); });
  ralvo::test::resetStateBeforeEachTest();
  return RUN_ALL_TESTS();
}
