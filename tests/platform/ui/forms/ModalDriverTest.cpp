// SPDX-License-Identifier: MIT
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Wait.h"
#include "support/QtPrinters.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// The driver finds controls by object name, so the names set here must match those the tests pass
// to typeText, pressKey and click.
class NameDialog : public QDialog {
 public:
  NameDialog() {
    auto* layout = new QVBoxLayout(this);
    name = new QLineEdit(this);
    name->setObjectName("txtNimi");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    layout->addWidget(name);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  }
  QLineEdit* name;
};

}  // namespace

TEST(ModalDriver, TypesIntoAControlAndClicksItsButton) {
  NameDialog dialog;
  // Registered before exec(), which does not return until the dialog closes. The click on cmdOK is
  // what ends it, through the button's connection to accept.
  test::onNextModal([](QWidget* d) {
    test::typeText(d, "txtNimi", "Peltola 2x");
    test::pressKey(d, "txtNimi", Qt::Key_Backspace);
    test::click(d, "cmdOK");
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.name->text(), "Peltola 2");
}

TEST(ModalDriver, ActsOnANestedDialogNotOnTheOneAlreadyOpen) {
  NameDialog outer;
  int innerResult = -1;
  test::onNextModal([&](QWidget* d) {
    NameDialog inner;
    inner.setObjectName("inner");
    QString seen;
    // Registered while the outer dialog is still up, so the driver has to wait for a newer one.
    // Were it to take the outer dialog, "seen" would not be "inner" and the reject would close the
    // wrong one.
    test::onNextModal([&](QWidget* nested) {
      seen = nested->objectName();
      test::reject(nested);
    });
    innerResult = inner.exec();
    EXPECT_EQ(seen, "inner");
    test::accept(d);
  });
  EXPECT_EQ(outer.exec(), QDialog::Accepted);
  EXPECT_EQ(innerResult, QDialog::Rejected);
}

TEST(ModalDriver, ReportsADialogThatNeverOpensAndAMissingControl) {
  // The wait is part of the checked statement: the driver gives up after 50 ms, and events must
  // run past that, here for 200 ms, for its failure to be caught.
  EXPECT_NONFATAL_FAILURE(
      {
        test::onNextModal([](QWidget*) {}, 50);
        ui::processEventsUntil(ui::tickCount(), 200);
      },
      "no modal dialog appeared");
  EXPECT_NONFATAL_FAILURE(
      {
        NameDialog d;
        test::click(&d, "cmdPeruuta");
      },
      "no control cmdPeruuta");
}
