#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "platform/ui/forms/KeyFilterEdit.h"

using namespace ralvo;

namespace {

// Digits only, and "," typed becomes ".".
int digitsAndPoint(const ui::FieldState&, int key) {
  if (key >= '0' && key <= '9') return key;
  if (key == ',') return '.';
  return key == 8 ? key : 0;
}

void press(QLineEdit& edit, Qt::Key key, const QString& text,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent down(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(&edit, &down);
}

void type(QLineEdit& edit, const QString& text) {
  for (QChar c : text) press(edit, Qt::Key(QChar(c).toUpper().unicode()), QString(c));
}

TEST(KeyFilter, FieldStateReadsTextAndSelection) {
  QLineEdit edit("12345");
  edit.setCursorPosition(2);
  ui::FieldState s = ui::fieldState(&edit);
  EXPECT_EQ(s.text, "12345");
  EXPECT_EQ(s.selectionStart, 2);
  EXPECT_FALSE(s.hasSelection());
  edit.setSelection(1, 3);
  s = ui::fieldState(&edit);
  EXPECT_EQ(s.selectionStart, 1);
  EXPECT_EQ(s.selectionLength, 3);
}

TEST(KeyFilter, TypedKeysPassChangedOrRefused) {
  QLineEdit edit;
  ui::installKeyFilter(&edit, digitsAndPoint);
  type(edit, "1a2,b3");
  EXPECT_EQ(edit.text(), "12.3");
  press(edit, Qt::Key_Backspace, "\b");
  EXPECT_EQ(edit.text(), "12.");
  edit.setSelection(0, 2);
  type(edit, "9");
  EXPECT_EQ(edit.text(), "9.");
}

TEST(KeyFilter, BackspaceRefusedWhenTheFilterSaysSo) {
  QLineEdit edit("12");
  ui::installKeyFilter(&edit, [](const ui::FieldState&, int key) { return key == 8 ? 0 : key; });
  press(edit, Qt::Key_Backspace, "\b");
  EXPECT_EQ(edit.text(), "12");
}

TEST(KeyFilter, ShortcutsAndControlKeysPassUntouched) {
  QLineEdit edit("123");
  ui::installKeyFilter(&edit, digitsAndPoint);
  press(edit, Qt::Key_A, "a", Qt::ControlModifier);  // select all
  EXPECT_EQ(edit.selectedText(), "123");
  press(edit, Qt::Key_Left, QString());
  press(edit, Qt::Key_Return, "\r");
  EXPECT_EQ(edit.text(), "123");
}

TEST(KeyFilter, PasteGoesThroughTheFilterAndStopsAtARefusal) {
  QLineEdit edit;
  ui::installKeyFilter(&edit, digitsAndPoint);
  QApplication::clipboard()->setText("12,5x77");
  press(edit, Qt::Key_V, "\x16", Qt::ControlModifier);
  EXPECT_EQ(edit.text(), "12.5");
}

TEST(KeyFilter, ContextMenuPasteIsFiltered) {
  QLineEdit edit;
  ui::installKeyFilter(&edit, digitsAndPoint);
  QApplication::clipboard()->setText("4b");
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), edit.mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(&edit, &event);
  QMenu* menu = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
  ASSERT_NE(menu, nullptr);
  QAction* paste = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().contains("Paste")) paste = a;
  ASSERT_NE(paste, nullptr);
  paste->trigger();
  EXPECT_EQ(edit.text(), "4");
  menu->close();
}

TEST(KeyFilter, InputMethodCommitIsFiltered) {
  QLineEdit edit;
  ui::installKeyFilter(&edit, digitsAndPoint);
  QInputMethodEvent event;
  event.setCommitString("5,6q7");
  QApplication::sendEvent(&edit, &event);
  EXPECT_EQ(edit.text(), "5.6");
}

TEST(KeyFilter, DropsAreOffAndReinstallReplacesTheFilter) {
  QLineEdit edit;
  ui::installKeyFilter(&edit, digitsAndPoint);
  EXPECT_FALSE(edit.acceptDrops());
  ui::installKeyFilter(&edit, [](const ui::FieldState&, int key) { return key == 'x' ? key : 0; });
  type(edit, "1x");
  EXPECT_EQ(edit.text(), "x");
}

TEST(KeyFilter, TypeFilteredSkipsControlCharacters) {
  QLineEdit edit;
  EXPECT_TRUE(ui::typeFiltered(&edit, digitsAndPoint, "1\n2\t3"));
  EXPECT_EQ(edit.text(), "123");
  EXPECT_FALSE(ui::typeFiltered(&edit, digitsAndPoint, "4z5"));
  EXPECT_EQ(edit.text(), "1234");
}

}  // namespace
