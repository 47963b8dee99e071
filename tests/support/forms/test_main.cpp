// Shared main of the forms test programs: a widget application on the
// offscreen platform with the widget services installed, and a message
// handler that fails any box no test expected; every test starts from the
// state the program starts with.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/MessageBox.h"
#include "platform/ui/forms/WidgetServices.h"
#include "support/StateReset.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Ralvo"));
  ralvo::ui::installWidgetServices();
  ralvo::ui::setMessageHandler([](const ralvo::ui::Message& m) {
    ADD_FAILURE() << "message box without a script: " << m.text.toStdString();
    return int(ralvo::ui::Ok);
  });
  ralvo::test::resetStateBeforeEachTest();
  return RUN_ALL_TESTS();
}
