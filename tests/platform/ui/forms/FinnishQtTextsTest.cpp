// SPDX-License-Identifier: MIT
// Qt's own dialogs speak Finnish once the program has loaded Qt's texts.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/ui/forms/WidgetServices.h"

using namespace ralvo;

TEST(FinnishQtTexts, StandardDialogTextsAreFinnish) {
  ASSERT_TRUE(ui::installFinnishQtTexts());
  EXPECT_TRUE(ui::installFinnishQtTexts());  // a second call changes nothing
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Peru");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), "Avaa");
}
