// SPDX-License-Identifier: MIT
// The printing notice: one showing for nested prints, put aside while a
// message box asks something, and back after it.
#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PrintingNotice.h"

using namespace ralvo;

namespace {

// Records what the notice and the message boxes do, in their order.
struct NoticeLog {
  QStringList log;
  ui::MessageHandler previous;
  NoticeLog() {
    ui::setPrintingNoticeBackend({[this] { log << "show"; }, [this] { log << "hide"; }});
    previous = ui::setMessageHandler([this](const ui::Message& m) {
      log << m.text;
      return int(ui::Ok);
    });
  }
  ~NoticeLog() {
    ui::setPrintingNoticeBackend({});
    ui::setMessageHandler(previous);
  }
};

}  // namespace

TEST(PrintingNotice, NestedGuardsShowItOnceAndAMessagePutsItAside) {
  NoticeLog n;
  ui::information(QStringLiteral("ennen"));
  {
    const ui::PrintingNoticeGuard ulompi;
    EXPECT_TRUE(ui::printingNoticeShown());
    {
      const ui::PrintingNoticeGuard sisempi;
      ui::information(QStringLiteral("kesken"));
      EXPECT_TRUE(ui::printingNoticeShown());
    }
    EXPECT_TRUE(ui::printingNoticeShown());
  }
  EXPECT_FALSE(ui::printingNoticeShown());
  EXPECT_EQ(n.log, (QStringList{"ennen", "show", "hide", "kesken", "show", "hide"}));
}

TEST(PrintingNotice, APrintEndingWhileAsideLeavesItClosed) {
  NoticeLog n;
  {
    std::optional<ui::PrintingNoticeGuard> tulostus;
    tulostus.emplace();
    const ui::PrintingNoticeAside sivuun;
    EXPECT_FALSE(ui::printingNoticeShown());
    tulostus.reset();
  }
  EXPECT_FALSE(ui::printingNoticeShown());
  EXPECT_EQ(n.log, (QStringList{"show", "hide"}));
}
