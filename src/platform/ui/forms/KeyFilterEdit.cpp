// SPDX-License-Identifier: MIT
#include "platform/ui/forms/KeyFilterEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <vector>

#include "platform/ui/LengthWarning.h"
#include "platform/ui/Messages.h"

namespace ralvo::ui {
namespace {

const char* const kKeyNote = "ralvoKeyNote";
// The field whose refusal the note tells.
const char* const kKeyNoteField = "ralvoKeyNoteField";

QLabel* noteOf(const QWidget* window) {
  return window->findChild<QLabel*>(QLatin1String(kKeyNote), Qt::FindDirectChildrenOnly);
}

// Shown as a tool tip is, under the field, without taking the focus from it:
// the user goes on typing. A tool tip of Qt's own would go at the key's
// release.
void showKeyNote(QLineEdit* edit, const QString& text) {
  QWidget* window = edit->window();
  QLabel* note = noteOf(window);
  if (!note) {
    note = new QLabel(window, Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
    note->setObjectName(QLatin1String(kKeyNote));
    note->setAttribute(Qt::WA_ShowWithoutActivating);
    note->setTextFormat(Qt::PlainText);
    note->setForegroundRole(QPalette::ToolTipText);
    note->setBackgroundRole(QPalette::ToolTipBase);
    note->setAutoFillBackground(true);
    note->setFrameStyle(QFrame::Box | QFrame::Plain);
    note->setMargin(3);
    auto* timer = new QTimer(note);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, note, &QWidget::hide);
  }
  note->setText(text);
  note->adjustSize();
  QPoint at = edit->mapToGlobal(QPoint(0, edit->height() + 2));
  if (const QScreen* screen = edit->screen()) {
    const QRect area = screen->availableGeometry();
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - note->width())));
    if (at.y() + note->height() > area.bottom() + 1)
      at.setY(edit->mapToGlobal(QPoint(0, 0)).y() - note->height() - 2);
  }
  note->move(at);
  note->setProperty(kKeyNoteField, QVariant::fromValue<QObject*>(edit));
  note->show();
  note->raise();
  note->findChild<QTimer*>()->start(5000);
}

void hideKeyNote(const QLineEdit* edit) {
  QLabel* note = noteOf(edit->window());
  if (note && note->property(kKeyNoteField).value<QObject*>() == edit) note->hide();
}

class KeyFilterGuard : public QObject {
 public:
  KeyFilterGuard(QLineEdit* edit, KeyFilter filter) : QObject(edit), edit_(edit) {
    setFilter(std::move(filter));
  }
  void setFilter(KeyFilter filter) { filter_ = std::move(filter); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != edit_) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent*>(event));
      case QEvent::InputMethod: {
        auto* im = static_cast<QInputMethodEvent*>(event);
        if (im->commitString().isEmpty()) return false;
        typeFiltered(edit_, filter_, im->commitString());
        return true;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::MiddleButton) return false;
        // The middle button pastes the selection clipboard.
        if (event->type() == QEvent::MouseButtonRelease && QGuiApplication::clipboard())
          pasteFiltered(edit_, filter_, QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
      }
      case QEvent::ContextMenu: {
        contextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      }
      case QEvent::FocusOut:
      case QEvent::Hide:
        hideKeyNote(edit_);
        return false;
      default:
        return false;
    }
  }

 private:
  bool keyPress(QKeyEvent* ke) {
    if (ke->matches(QKeySequence::Paste)) {
      pasteFiltered(edit_, filter_, QGuiApplication::clipboard()->text());
      return true;
    }
    if (ke->key() == Qt::Key_Backspace) return filter_(fieldState(edit_), 8) == 0;
    const QString text = ke->text();
    bool printable = false;
    for (QChar c : text) printable = printable || c.isPrint();
    if (!printable) return false;
    if (ke->matches(QKeySequence::SelectAll) || ke->matches(QKeySequence::Copy) ||
        ke->matches(QKeySequence::Cut) || ke->matches(QKeySequence::Undo) ||
        ke->matches(QKeySequence::Redo))
      return false;
    typeFiltered(edit_, filter_, text);
    return true;
  }

  void contextMenu(const QPoint& at) {
    QMenu* menu = edit_->createStandardContextMenu();
    for (QAction* action : menu->actions()) {
      if (!isPasteAction(action)) continue;
      action->disconnect();
      QPointer<QLineEdit> edit = edit_;
      KeyFilter filter = filter_;
      connect(action, &QAction::triggered, menu, [edit, filter] {
        if (edit) pasteFiltered(edit, filter, QGuiApplication::clipboard()->text());
      });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
  }

  QLineEdit* edit_;
  KeyFilter filter_;
};

}  // namespace

QLabel* keyNote(const QLineEdit* edit) {
  return noteOf(edit->window());
}

namespace {
// The text at which a typed key was last refused for the length in words.
const char* const kLengthToldAt = "ralvoLengthToldAt";
// The label beside the field that tells a typed key's length refusal.
const char* const kLengthLabel = "ralvoLengthLabel";

QLabel* lengthLabel(const QLineEdit* edit) {
  return qobject_cast<QLabel*>(edit->property(kLengthLabel).value<QObject*>());
}
}  // namespace

void tellLengthBeside(QLineEdit* edit, QLabel* label) {
  edit->setProperty(kLengthLabel, QVariant::fromValue<QObject*>(label));
  QObject::connect(edit, &QLineEdit::textChanged, label, [edit, label](const QString& text) {
    if (text.size() < edit->maxLength() && lengthLabel(edit) == label) label->clear();
  });
}

FieldState fieldState(const QLineEdit* edit) {
  FieldState s;
  s.text = edit->text();
  const QVariant told = edit->property(kLengthToldAt);
  s.lengthTold = told.isValid() && told.toString() == s.text;
  if (edit->hasSelectedText()) {
    s.selectionStart = edit->selectionStart();
    s.selectionLength = int(edit->selectedText().size());
  } else {
    s.selectionStart = edit->cursorPosition();
  }
  return s;
}

void installKeyFilter(QLineEdit* edit, KeyFilter filter) {
  static const char* const kGuard = "ralvoKeyFilterGuard";
  if (auto* guard = static_cast<KeyFilterGuard*>(edit->property(kGuard).value<QObject*>())) {
    guard->setFilter(std::move(filter));
    return;
  }
  auto* guard = new KeyFilterGuard(edit, std::move(filter));
  edit->setProperty(kGuard, QVariant::fromValue<QObject*>(guard));
  edit->installEventFilter(guard);
  edit->setAcceptDrops(false);
}

bool typeFiltered(QLineEdit* edit, const KeyFilter& filter, const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 32) continue;
    const FieldState s = fieldState(edit);
    const unsigned shown = messagesShown();
    const unsigned refused = keysRefused();
    const int code = filter(s, c.unicode());
    // Refused for what it is: the note says so, whatever room is left.
    if (code == 0 && keysRefused() != refused) {
      showKeyNote(edit, lastKeyRefusal());
      return false;
    }
    // A key typed into a full box is told in words, once at that text, unless
    // the filter told something of its own; the box's own length would drop
    // it without a word, a filter's length refusal only beeps.
    if (!s.hasSelection() && s.text.size() >= edit->maxLength() && messagesShown() == shown) {
      if (QLabel* beside = lengthLabel(edit)) {
        beside->setText(tooLongText(edit->maxLength()));
        if (code != 0) beep();  // a refusing filter beeped already
        return false;
      }
      refuseLength(s, edit->maxLength());
      if (s.toldNow) edit->setProperty(kLengthToldAt, s.text);
      return false;
    }
    if (code == 0) return false;
    if (code == 8)
      edit->backspace();
    else
      edit->insert(QString(QChar(code)));
  }
  return true;
}

bool pasteFiltered(QLineEdit* edit, const KeyFilter& filter, const QString& text) {
  // Every character is tried on a copy of the field first, so that a refusal
  // halfway leaves nothing behind and the field's signals see one paste. The
  // box's own length and validator are tried too: each would cut or refuse
  // a character of its own as it goes in.
  FieldState s = fieldState(edit);
  s.paste = true;
  const QValidator* validator = edit->validator();
  std::vector<int> codes;
  for (QChar c : text) {
    if (c.unicode() < 32) continue;
    const unsigned refused = keysRefused();
    const int code = filter(s, c.unicode());
    if (code == 0) {
      if (keysRefused() != refused) showKeyNote(edit, lastKeyRefusal());
      return false;
    }
    codes.push_back(code);
    if (code == 8 && !s.hasSelection()) {
      if (s.selectionStart == 0) continue;
      s.selectionStart -= 1;
      s.selectionLength = 1;
    }
    s.text.remove(s.selectionStart, s.selectionLength);
    s.selectionLength = 0;
    if (code == 8) continue;
    s.text.insert(s.selectionStart++, QChar(code));
    if (s.text.size() > edit->maxLength()) {
      tooLong(edit->maxLength());
      return false;
    }
    QString trial = s.text;
    int at = s.selectionStart;
    if (validator && validator->validate(trial, at) == QValidator::Invalid) {
      beep();
      return false;
    }
  }
  for (int code : codes) {
    if (code == 8)
      edit->backspace();
    else
      edit->insert(QString(QChar(code)));
  }
  return true;
}

bool isPasteAction(const QAction* action) {
  // Newer Qt names the action; older ones are known by the shortcut shown
  // after a tab in its text, which no translation changes.
  if (action->objectName() == QLatin1String("edit-paste")) return true;
  const QString pasteKeys =
      u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  return pasteKeys.size() > 1 && action->text().endsWith(pasteKeys);
}

}  // namespace ralvo::ui
