// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include "platform/ui/MessageBox.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/WidgetServices.h"

using namespace ralvo;

namespace {

// Digits only, and "," typed becomes ".".
int digitsAndPoint(const ui::FieldState&, int key) {
  // Keys arrive as character codes, so the digits are compared as characters and handed back
  // unchanged.
  if (key >= '0' && key <= '9') return key;
  if (key == ',') return '.';
  // Backspace comes as character 8 and has to be let through here, or the field could not be
  // corrected. The 0 for the rest refuses the key.
  return key == 8 ? key : 0;
}

// sendEvent delivers at once and does not take the event over, so it can live on the stack and the
// caller can check the text on its next line. No release is sent.
void press(QLineEdit& edit, Qt::Key key, const QString& text,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent down(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(&edit, &down);
}

// Qt names letter keys by their capitals, so "a" goes as Qt::Key_A, while the event's text keeps
// the "a" as written.
void type(QLineEdit& edit, const QString& text) {
  for (QChar c : text) press(edit, Qt::Key(QChar(c).toUpper().unicode()), QString(c));
}

TEST(KeyFilter, FieldStateReadsTextAndSelection) {
  QLineEdit edit("12345");
  // With nothing selected the state's start is the cursor, here 2, where QLineEdit's own
  // selectionStart() would give -1.
  edit.setCursorPosition(2);
  ui::FieldState s = ui::fieldState(&edit);
  EXPECT_EQ(s.text, "12345");
  EXPECT_EQ(s.selectionStart, 2);
  EXPECT_FALSE(s.hasSelection());
  // This selects "234" and leaves the cursor at 4, so the 1 expected below is the selection's
  // start and not the cursor.
  edit.setSelection(1, 3);
  s = ui::fieldState(&edit);
  EXPECT_EQ(s.selectionStart, 1);
  EXPECT_EQ(s.selectionLength, 3);
}

TEST(KeyFilter, TypedKeysPassChangedOrRefused) {
  QLineEdit edit;
  ui::installKeyFilter(&edit, digitsAndPoint);
  // Key by key: "1" goes in, "a" is refused, "2" goes in, "," becomes ".", "b" is refused and "3"
  // goes in. A refused key does not stop the ones after it.
  type(edit, "1a2,b3");
  EXPECT_EQ(edit.text(), "12.3");
  press(edit, Qt::Key_Backspace, "\b");
  EXPECT_EQ(edit.text(), "12.");
  // The selected "12" is replaced by the typed "9" and the point after it stays, so a filtered key
  // still types over a selection.
  edit.setSelection(0, 2);
  type(edit, "9");
  EXPECT_EQ(edit.text(), "9.");
}

TEST(KeyFilter, BackspaceRefusedWhenTheFilterSaysSo) {
  QLineEdit edit("12");
  // This filter turns only 8 into 0, so the unchanged "12" shows that the field does not delete on
  // its own before the filter has answered.
  ui::installKeyFilter(&edit, [](const ui::FieldState&, int key) { return key == 8 ? 0 : key; });
  press(edit, Qt::Key_Backspace, "\b");
  EXPECT_EQ(edit.text(), "12");
}

TEST(KeyFilter, ShortcutsAndControlKeysPassUntouched) {
  QLineEdit edit("123");
  ui::installKeyFilter(&edit, digitsAndPoint);
  // The event carries the text "a", which digitsAndPoint refuses as a typed key. The selection
  // appears only if a key with Ctrl held goes past the filter.
  press(edit, Qt::Key_A, "a", Qt::ControlModifier);  // select all
  EXPECT_EQ(edit.selectedText(), "123");
  press(edit, Qt::Key_Left, QString());
  press(edit, Qt::Key_Return, "\r");
  EXPECT_EQ(edit.text(), "123");
}

TEST(KeyFilter, PasteGoesThroughTheFilterWholeOrNotAtAll) {
  QLineEdit edit;
  ui::installKeyFilter(&edit, digitsAndPoint);
  QApplication::clipboard()->setText("12,5");
  // "\x16" is the control character that Ctrl+V carries as its text. What is filtered is the
  // clipboard's text, character by character, so "12,5" arrives as "12.5".
  press(edit, Qt::Key_V, "\x16", Qt::ControlModifier);
  EXPECT_EQ(edit.text(), "12.5");
  // A refusal halfway leaves the field, its cursor and selection as they were.
  edit.setSelection(1, 2);
  // Both sevens before the "x" would pass. Put in as they came, they would replace the selected
  // "2." and leave "1775", so the whole text has to be judged before the field changes.
  QApplication::clipboard()->setText("77x7");
  press(edit, Qt::Key_V, "\x16", Qt::ControlModifier);
  EXPECT_EQ(edit.text(), "12.5");
  EXPECT_EQ(edit.selectionStart(), 1);
  EXPECT_EQ(edit.selectedText(), "2.");
}

TEST(KeyFilter, ContextMenuPasteIsFilteredInEveryLanguage) {
  // The program runs with Qt's Finnish texts where they are installed.
  ui::installFinnishQtTexts();
  QLineEdit edit;
  ui::installKeyFilter(&edit, digitsAndPoint);
  // A refused paste leaves the box as it was; a taken one goes through the filter.
  const std::pair<const char*, const char*> pastes[] = {{"4b", ""}, {"4,5", "4.5"}};
  for (const auto& [clip, after] : pastes) {
    SCOPED_TRACE(clip);
    // The clipboard is filled before the menu opens, because QLineEdit enables its paste action by
    // what the clipboard holds then, and triggering a disabled action does nothing.
    QApplication::clipboard()->setText(clip);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), edit.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&edit, &event);
    // The line edit does not hand out its menu, so it is looked for among the top-level widgets.
    // Only a visible one counts, which passes over a closed menu not yet deleted.
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
    ASSERT_NE(menu, nullptr);
    // The action is asked for through isPasteAction, since its text changes with the language
    // installed above.
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
      if (ui::isPasteAction(a)) paste = a;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    EXPECT_EQ(edit.text(), after);
    menu->close();
  }
}

// Runs only where the platform has a selection clipboard (X11; CTest runs it
// once under Xvfb): a middle click there pastes the selection.
TEST(KeyFilter, MiddleButtonPasteIsFiltered) {
  QClipboard* clipboard = QApplication::clipboard();
  if (!clipboard->supportsSelection()) GTEST_SKIP() << "no selection clipboard";
  QLineEdit edit("7");
  ui::installKeyFilter(&edit, digitsAndPoint);
  edit.show();
  const auto middleClick = [&edit] {
    // Near the right edge, past the "7", so the press puts the cursor at the end and the accepted
    // paste is appended: "7" and "4.5" make "74.5".
    const QPointF at(edit.width() - 2, edit.height() / 2);
    // Both halves of the click are needed: QLineEdit moves the cursor on the press and pastes the
    // selection on the release.
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, at, edit.mapToGlobal(at), Qt::MiddleButton,
                    t == QEvent::MouseButtonPress ? Qt::MiddleButton : Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(&edit, &e);
    }
  };
  // The "4" alone would pass, but the "b" refuses the paste as a whole, so the field keeps its
  // "7".
  clipboard->setText("4b", QClipboard::Selection);
  middleClick();
  EXPECT_EQ(edit.text(), "7");
  clipboard->setText("4,5", QClipboard::Selection);
  middleClick();
  EXPECT_EQ(edit.text(), "74.5");
}

TEST(KeyFilter, InputMethodCommitIsFiltered) {
  QLineEdit edit;
  ui::installKeyFilter(&edit, digitsAndPoint);
  QInputMethodEvent event;
  // Unlike a paste, a commit keeps what came before the refused character: "5,6" goes in as "5.6",
  // "q" stops it, and the "7" is dropped though it is a digit.
  event.setCommitString("5,6q7");
  QApplication::sendEvent(&edit, &event);
  EXPECT_EQ(edit.text(), "5.6");
}

TEST(KeyFilter, DropsAreOffAndReinstallReplacesTheFilter) {
  QLineEdit edit;
  ui::installKeyFilter(&edit, digitsAndPoint);
  EXPECT_FALSE(edit.acceptDrops());
  // The two filters have no key in common: were the first still in force beside this one, "1" and
  // "x" would both be refused and the field would stay empty.
  ui::installKeyFilter(&edit, [](const ui::FieldState&, int key) { return key == 'x' ? key : 0; });
  type(edit, "1x");
  EXPECT_EQ(edit.text(), "x");
}

TEST(KeyFilter, TypeFilteredSkipsControlCharacters) {
  QLineEdit edit;
  // The line break and the tab are skipped without counting as refusals, so the answer is still
  // true.
  EXPECT_TRUE(ui::typeFiltered(&edit, digitsAndPoint, "1\n2\t3"));
  EXPECT_EQ(edit.text(), "123");
  // Typing stops at the first refusal and is not taken back: "4" stays after "123", "z" gives
  // false, and "5" is not tried.
  EXPECT_FALSE(ui::typeFiltered(&edit, digitsAndPoint, "4z5"));
  EXPECT_EQ(edit.text(), "1234");
}

// A whole-number field: digits up to 50; any other key refused for what it
// is, with its note.
int wholeUpTo50(const ui::FieldState& f, int key) {
  if (key == 8) return key;
  if (key < '0' || key > '9') {
    // The note is given only for a key that is no digit. A digit that makes the number too large
    // is refused below without one.
    ui::refuseKey(QStringLiteral("no %1").arg(QChar(key)));
    return 0;
  }
  // The text as it would stand with the key in: the selection is replaced, or with none the key is
  // inserted at the cursor. With "7" selected, "2" gives "2", and "5" after it gives "25".
  const QString next = QString(f.text).replace(f.selectionStart, f.selectionLength, QChar(key));
  // The length is limited as well as the value, since "007" is under 50 but has three digits.
  return next.size() <= 2 && next.toInt() <= 50 ? key : 0;
}

// A decimal pasted into a whole-number field goes in as one typed: taken as
// written and shown rounded in one change, or, past what the field takes,
// not at all; a paste that is no number is refused whole with the note.
TEST(KeyFilter, ADecimalPastedIntoAWholeNumberFieldIsShownRounded) {
  QWidget window;
  auto* edit = new QLineEdit(&window);
  ui::installKeyFilter(edit, wholeUpTo50);
  int changes = 0;
  // textEdited is not emitted for setText, so what is counted is the paste. One change for "25,5"
  // means that no half-written value was ever announced.
  QObject::connect(edit, &QLineEdit::textEdited, [&changes] { ++changes; });
  const struct {
    const char* pasted;
    const char* shown;
    int changes;
    const char* note;
  } cases[] = {
      {"25,5", "26", 1, "Kenttään kirjoitetaan kokonaisluku: \"25,5\" pyöristettiin luvuksi 26."},
      {"4.5e1", "45", 1, "Kenttään kirjoitetaan kokonaisluku: \"4.5e1\" luettiin luvuksi 45."},
      {"50,5", "7", 0, ""},
      {"2x", "7", 0, "no x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    edit->setText("7");
    // With the "7" selected a paste replaces it, giving "26" and not "726". A refused paste must
    // leave the "7".
    edit->selectAll();
    changes = 0;
    QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    press(*edit, Qt::Key_V, "\x16", Qt::ControlModifier);
    EXPECT_EQ(edit->text(), c.shown);
    EXPECT_EQ(changes, c.changes);
    const QLabel* note = ui::keyNote(edit);
    // No label and a hidden one both count as no note, so a label left from an earlier case does
    // not matter.
    EXPECT_EQ(note && note->isVisible() ? note->text() : QString(), QString::fromUtf8(c.note));
  }
}

}  // namespace
