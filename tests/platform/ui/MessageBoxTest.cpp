// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/ui/MessageBox.h"
#include "support/MessageScript.h"

using namespace ralvo;

// Drives messageBox through a MessageScript, which answers from its queue or, after acceptAll,
// with the box's first button, and keeps what was shown.
TEST(MessageBox, ScriptRecordsTextsAndAnswersInOrder) {
  test::MessageScript script;
  script.then(ui::No).then(ui::Retry);
  EXPECT_EQ(ui::messageBox("Poistetaanko?", ui::Buttons::YesNo, ui::Icon::Question), ui::No);
  EXPECT_EQ(ui::messageBox("Levy", ui::Buttons::RetryCancel), ui::Retry);
  // A wrong count ends the test here, before shown() is indexed.
  ASSERT_EQ(script.count(), 2);
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Question);
  EXPECT_EQ(script.texts(), (QStringList{"Poistetaanko?", "Levy"}));
}

TEST(MessageBox, UnqueuedBoxGetsFirstButtonWhenAcceptingAll) {
  test::MessageScript script;
  script.acceptAll();
  EXPECT_EQ(ui::messageBox("x", ui::Buttons::YesNoCancel), ui::Yes);
  EXPECT_EQ(ui::messageBox("y", ui::Buttons::RetryCancel), ui::Retry);
}
