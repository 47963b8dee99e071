// SPDX-License-Identifier: MIT
// The message box: a text of a few lines in its label; one of thousands (a
// balance of a large farm) in a scrolling view of the same text, the box
// within the screen and its button answering as before; what it blocks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/ui/BoxPlacement.h"
#include "platform/ui/forms/FileDialog.h"
#include "platform/ui/forms/HelpWindow.h"
#include "platform/ui/forms/MessageBoxDialog.h"
#include "support/ChildProcess.h"
#include "support/TempProgramFolder.h"
#include "support/forms/UserClick.h"

namespace {

// Runs `look` on the box once it is up, then presses its OK.
void whenBoxIsUp(const std::function<void(QMessageBox&)>& look) {
  QTimer::singleShot(0, [look] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return whenBoxIsUp(look);
    look(*box);
    box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click()
                                 : box->buttons().front()->click();
  });
}

}  // namespace

TEST(MessageBoxDialog, ALongTextScrollsInTheBoxAShortOneIsItsLabel) {
  struct Case {
    int lines;
    bool scrolls;
  };
  for (const Case c : {Case{3, false}, Case{39, false}, Case{41, true}, Case{4000, true}}) {
    SCOPED_TRACE(c.lines);
    QStringList lines;
    for (int i = 0; i < c.lines; ++i) lines << QStringLiteral("P1 %1 / Lohko %1; 0,5 ha").arg(i);
    ralvo::ui::Message m;
    m.text = lines.join(u'\n');
    m.icon = ralvo::ui::Icon::Information;
    bool looked = false;
    whenBoxIsUp([&](QMessageBox& box) {
      looked = true;
      auto* view = box.findChild<QPlainTextEdit*>(QStringLiteral("pitkaTeksti"));
      auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      ASSERT_TRUE(label);
      if (!c.scrolls) {
        EXPECT_FALSE(view);
        EXPECT_EQ(label->text(), m.text);
        return;
      }
      ASSERT_TRUE(view);
      EXPECT_TRUE(view->isReadOnly());
      EXPECT_EQ(view->toPlainText(), m.text);
      EXPECT_FALSE(label->isVisible());
      const QRect screen = box.screen()->availableGeometry();
      EXPECT_LE(box.height(), screen.height());
      EXPECT_LE(box.width(), screen.width());
    });
    EXPECT_EQ(ralvo::ui::showMessageDialog(m), ralvo::ui::Ok);
    EXPECT_TRUE(looked);
  }
}

TEST(MessageBoxDialog, APlacementPlacesOnlyTheBoxesOfItsOwnScope) {
  // The counts outlive the scopes: a placer left in force would still be
  // called, not read a dead local.
  auto outer = std::make_shared<int>(0);
  auto inner = std::make_shared<int>(0);
  const auto box = [] {
    ralvo::ui::Message m;
    m.text = QStringLiteral("Sijoitettava");
    // Closed a turn after it is up, when a placement has had its turn.
    QTimer::singleShot(0, [] {
      QWidget* up = QApplication::activeModalWidget();
      ASSERT_TRUE(up);
      QTimer::singleShot(0, up, [up] { qobject_cast<QMessageBox*>(up)->accept(); });
    });
    ralvo::ui::showMessageDialog(m);
  };
  {
    const ralvo::ui::BoxPlacement ulompi([outer](QWidget*) { ++*outer; });
    {
      const ralvo::ui::BoxPlacement sisempi([inner](QWidget*) { ++*inner; });
      box();
    }
    box();  // the outer one again, not the inner one that ended
  }
  box();  // after every scope ended, none
  EXPECT_EQ(*inner, 1);
  EXPECT_EQ(*outer, 1);
  EXPECT_FALSE(ralvo::ui::boxPlacement());
}

// A box with no parent goes over the modal dialog that waits for it, also
// when another window is the active one (one beside a window-modal
// dialog): over the active window it would open under the dialog.
TEST(MessageBoxDialog, ABoxWithoutAParentGoesOverTheModalDialogNotTheActiveWindow) {
  QWidget main;
  main.setWindowTitle(QStringLiteral("Pääikkuna"));
  main.show();
  QDialog dialog(&main);
  dialog.setWindowModality(Qt::WindowModal);
  dialog.show();
  QWidget other;
  other.setWindowTitle(QStringLiteral("Toinen"));
  other.show();
  other.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &other);
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  QWidget* owner = nullptr;
  whenBoxIsUp([&](QMessageBox& box) { owner = box.parentWidget(); });
  ralvo::ui::Message m;
  m.text = QStringLiteral("Kenen päällä?");
  EXPECT_EQ(ralvo::ui::showMessageDialog(m), ralvo::ui::Ok);
  EXPECT_EQ(owner, &dialog);
}

// A box blocks every window of the program while it is up, also one beside
// the window it stands over, as the window system delivers the user's
// clicks; its "Ohje" opens help that takes them.
TEST(MessageBoxDialog, ABoxBlocksEveryWindowButItsHelp) {
  ralvo::test::TempProgramFolder folder;
  QWidget paaikkuna;
  paaikkuna.setWindowTitle(QStringLiteral("Pääikkuna"));
  auto* nappi = new QPushButton(QStringLiteral("Sulje"), &paaikkuna);
  int painettu = 0;
  QObject::connect(nappi, &QPushButton::clicked, [&painettu] { ++painettu; });
  paaikkuna.show();
  QWidget toinen;
  auto* toisenNappi = new QPushButton(QStringLiteral("Sulje"), &toinen);
  QObject::connect(toisenNappi, &QPushButton::clicked, [&painettu] { ++painettu; });
  toinen.show();
  QApplication::processEvents();
  // The help window was already shown beside the main window.
  ASSERT_TRUE(ralvo::ui::showHelp(3020, &paaikkuna));
  bool ohjeSuljettiin = false;
  whenBoxIsUp([&](QMessageBox& box) {
    ralvo::test::clickAsUser(nappi);
    ralvo::test::clickAsUser(toisenNappi);
    QApplication::processEvents();
    QAbstractButton* ohje = nullptr;
    for (QAbstractButton* b : box.buttons())
      if (b->text() == QStringLiteral("Ohje")) ohje = b;
    ASSERT_NE(ohje, nullptr);
    ohje->click();
    ralvo::ui::HelpWindow* apu = ralvo::ui::helpWindow();
    ASSERT_NE(apu, nullptr);
    ASSERT_TRUE(apu->isVisible());
    ralvo::test::clickAsUser(apu->findChild<QPushButton*>(QStringLiteral("cmdSulje")));
    QApplication::processEvents();
    ohjeSuljettiin = ralvo::ui::helpWindow() == nullptr;
  });
  ralvo::ui::Message m;
  m.text = QStringLiteral("Kaikki odottavat");
  m.helpContext = 3020;
  m.parent = &paaikkuna;
  EXPECT_EQ(ralvo::ui::showMessageDialog(m), ralvo::ui::Ok);
  EXPECT_EQ(painettu, 0);
  EXPECT_TRUE(ohjeSuljettiin);
}

// A window that deletes itself as it closes (the map window, a report's
// preview, the help window), closed by the program while a box or a file
// dialog stands over it: the dialog goes with it once, its answer is the
// escape answer, and nothing is deleted twice. Each in a child, so that a
// double delete ends only the child (-1).
TEST(MessageBoxDialog, ADialogOverAnOwnerClosedMeanwhileGoesOnce) {
  ralvo::test::TempProgramFolder folder;
  const struct {
    const char* name;
    std::function<QWidget*()> owner;
  } owners[] = {
      {"a window that deletes itself as it closes",
       [] {
         auto* w = new QWidget;
         w->setAttribute(Qt::WA_DeleteOnClose);
         return w;
       }},
      {"the help window",
       [] {
         ralvo::ui::showHelp(3020);
         return static_cast<QWidget*>(ralvo::ui::helpWindow());
       }},
  };
  const struct {
    const char* name;
    std::function<bool(QWidget* owner)> show;  // whether it answered as closed
  } dialogs[] = {
      {"a message box given its owner",
       [](QWidget* owner) {
         ralvo::ui::Message m;
         m.text = QStringLiteral("Odottaa");
         m.buttons = ralvo::ui::Buttons::YesNoCancel;
         m.parent = owner;
         return ralvo::ui::showMessageDialog(m) == ralvo::ui::Cancel;
       }},
      {"a message box over the active window",
       [](QWidget*) {
         ralvo::ui::Message m;
         m.text = QStringLiteral("Odottaa");
         return ralvo::ui::showMessageDialog(m) == ralvo::ui::Ok;
       }},
      {"a file dialog",
       [](QWidget* owner) {
         return ralvo::ui::openFileName(owner, QStringLiteral("Avaa"), QDir::tempPath(),
                                        QStringLiteral("*.bmp"))
             .isEmpty();
       }},
  };
  for (const auto& o : owners)
    for (const auto& d : dialogs) {
      SCOPED_TRACE(std::string(o.name) + ", " + d.name);
      const int code = ralvo::test::runInChild([&] {
        ::alarm(20);
        QWidget* owner = o.owner();
        if (!owner) return 4;
        owner->show();
        owner->activateWindow();
        QApplication::setActiveWindow(owner);
        QApplication::processEvents();
        int deleted = 0;
        // Once the dialog is up, its owner is closed by the program.
        std::function<void()> whenUp;
        whenUp = [&] {
          QWidget* up = QApplication::activeModalWidget();
          if (!qobject_cast<QDialog*>(up)) return QTimer::singleShot(10, whenUp);
          QObject::connect(up, &QObject::destroyed, [&deleted] { ++deleted; });
          owner->close();
        };
        QTimer::singleShot(0, whenUp);
        const bool answered = d.show(owner);
        QApplication::processEvents();
        if (deleted != 1) return 1;
        return answered ? 0 : 2;
      });
      EXPECT_EQ(code, 0) << "-1: a crash (a double delete) or a wait; 1: not deleted once; 2: "
                            "not answered as closed; 4: no owner";
    }
}
