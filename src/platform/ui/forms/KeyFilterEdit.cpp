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
#include <QValidator>
#include <vector>

#include "platform/ui/LengthWarning.h"
#include "platform/ui/Messages.h"

namespace ralvo::ui {
namespace {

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
    const int code = filter(s, c.unicode());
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
    const int code = filter(s, c.unicode());
    if (code == 0) return false;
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
