// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/ui/Messages.h"
#include "support/MessageScript.h"

using namespace ralvo;

// Checks that question and askYes pass their text, buttons and ui::Ask options on to the message
// box. A MessageScript gives the answers and keeps each message for comparison.
TEST(Messages, QuestionShowsTheBoxAsTold) {
  int merkki = 0;  // an owner only compared, never shown
  QWidget* omistaja = reinterpret_cast<QWidget*>(&merkki);
  struct Tapaus {
    ui::Ask ask;
    ui::Icon icon;
    // Counted from zero: defaultNo gives 1, the second button.
    int oletus;
    QWidget* omistaja;
    int ohje;
    QString otsikko;
    bool jarjestelma;
  };
  // The first row pins the defaults: question icon, first button, no owner, help or title. The
  // second passes a bare icon, which converts to an Ask.
  const Tapaus tapaukset[] = {
      {{}, ui::Icon::Question, 0, nullptr, 0, {}, false},
      {ui::Icon::Warning, ui::Icon::Warning, 0, nullptr, 0, {}, false},
      {ui::Ask(ui::Icon::None).defaultNo().systemModal(), ui::Icon::None, 1, nullptr, 0, {}, true},
      {ui::Ask().parent(omistaja).help(3550).title(QStringLiteral("Viljavuusarvot")),
       ui::Icon::Question, 0, omistaja, 3550, QStringLiteral("Viljavuusarvot"), false},
  };
  for (const Tapaus& t : tapaukset) {
    // A new script for each row, so the count of one and shown()[0] concern this row alone.
    test::MessageScript script;
    script.then(ui::No);
    EXPECT_EQ(ui::question(QStringLiteral("Jatketaanko?"), ui::Buttons::YesNoCancel, t.ask),
              ui::No);
    ASSERT_EQ(script.count(), 1);
    const ui::Message& m = script.shown()[0];
    EXPECT_EQ(m.text, QStringLiteral("Jatketaanko?"));
    EXPECT_EQ(m.buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(m.icon, t.icon);
    EXPECT_EQ(m.defaultButton, t.oletus);
    EXPECT_EQ(m.parent, t.omistaja);
    EXPECT_EQ(m.helpContext, t.ohje);
    EXPECT_EQ(m.title, t.otsikko);
    EXPECT_EQ(m.systemModal, t.jarjestelma);
  }
}

TEST(Messages, AskYesIsYesOnlyForYes) {
  test::MessageScript script;
  // Answers are used in order: Yes for "a", No for "b".
  script.then(ui::Yes).then(ui::No);
  EXPECT_TRUE(ui::askYes(QStringLiteral("a"), ui::Icon::Warning));
  EXPECT_FALSE(ui::askYes(QStringLiteral("b"), ui::Ask().defaultNo()));
  ASSERT_EQ(script.count(), 2);
  EXPECT_EQ(script.shown()[0].buttons, ui::Buttons::YesNo);
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
  EXPECT_EQ(script.shown()[1].defaultButton, 1);
}
