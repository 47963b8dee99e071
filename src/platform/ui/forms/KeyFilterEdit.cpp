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
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/text/Number.h"
#include "platform/ui/LengthWarning.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/PlaceAside.h"

namespace ralvo::ui {
namespace {

// The note under a field, kept on the field: each field's note stays until
// that field is changed, whatever another field says meanwhile.
const char* const kKeyNote = "ralvoKeyNote";
const char* const kGuard = "ralvoKeyFilterGuard";
// A refused key's note is shown while the user types on after it; the
// field changed after it was left takes it away.
const char* const kNoteWhileTyping = "ralvoNoteWhileTyping";
// The note hidden while another window is in front of the field's.
const char* const kNoteAside = "ralvoNoteAside";

QLabel* noteOf(const QLineEdit* edit) {
  return qobject_cast<QLabel*>(edit->property(kKeyNote).value<QObject*>());
}

// Under the field where that covers none of the window's figures and
// fields, else beside the field off them, inside the window where it can.
void placeNote(const QLineEdit* edit, QLabel* note) {
  QWidget* window = edit->window();
  Aside aside;
  aside.about = shownParts({edit});
  aside.keepOff = windowFigures(window, edit);
  aside.first = edit->mapToGlobal(QPoint(0, edit->height() + 2));
  placeAside(note, window, aside);
}

// Shown as a tool tip is, under the field, without taking the focus from it:
// the user goes on typing. A tool tip of Qt's own would go at the key's
// release or when the field is left; this one stays until the field is
// changed, so that a user who typed and pressed Tab still reads it.
void showKeyNote(QLineEdit* edit, const QString& text, bool whileTyping) {
  QLabel* note = noteOf(edit);
  if (!note) {
    note = new QLabel(edit->window(), Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
    note->setObjectName(QLatin1String(kKeyNote));
    note->setAttribute(Qt::WA_ShowWithoutActivating);
    note->setTextFormat(Qt::PlainText);
    note->setForegroundRole(QPalette::ToolTipText);
    note->setBackgroundRole(QPalette::ToolTipBase);
    note->setAutoFillBackground(true);
    note->setFrameStyle(QFrame::Box | QFrame::Plain);
    note->setMargin(3);
    edit->setProperty(kKeyNote, QVariant::fromValue<QObject*>(note));
    // The note goes with the window when the window is moved.
    if (auto* guard = edit->property(kGuard).value<QObject*>())
      edit->window()->installEventFilter(guard);
  }
  note->setText(text);
  note->adjustSize();
  note->setProperty(kNoteWhileTyping, whileTyping);
  placeNote(edit, note);
  note->show();
  note->raise();
}

void hideKeyNote(const QLineEdit* edit) {
  if (QLabel* note = noteOf(edit)) {
    note->hide();
    note->setProperty(kNoteAside, false);
  }
}

// A decimal written into a whole-number field is taken as written and shown
// rounded, never cut at the separator into a figure ten times as large: what
// the user wrote, and the text the field shows for it, while the user goes
// on writing at its end.
const char* const kWritten = "ralvoWrittenNumber";
const char* const kWrittenShown = "ralvoWrittenShown";

// A number as it may stand while being written: digits, one separator, an
// exponent. At least one digit leads, so a lone sign or separator is none.
// Blanks in front are the window's (" 12" as it writes a figure).
bool writtenNumber(const QString& text) {
  static const QRegularExpression form(
      QStringLiteral("^ *[+-]?[0-9]+([.,][0-9]*)?([eE][+-]?[0-9]*)?$"));
  return form.match(text).hasMatch();
}

bool wholeNumber(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^ *[+-]?[0-9]+$"));
  return form.match(text).hasMatch();
}

std::optional<double> readWritten(QString text) {
  // What is written so far: an exponent or a separator without its digits
  // counts as not there yet.
  while (!text.isEmpty() && !text.back().isDigit()) text.chop(1);
  text = text.trimmed().replace(u',', u'.');
  bool ok = false;
  const double value = QLocale::c().toDouble(text, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The window may write the figure shown again its own way (" 26").
bool showsWritten(const QLineEdit* edit, const QString& text) {
  const QVariant shown = edit->property(kWrittenShown);
  return shown.isValid() && shown.toString() == text.trimmed();
}

QString liveWritten(const QLineEdit* edit) {
  const QString written = edit->property(kWritten).toString();
  if (written.isEmpty() || !showsWritten(edit, edit->text()) || edit->hasSelectedText() ||
      edit->cursorPosition() != edit->text().size())
    return {};
  return written;
}

void forgetWritten(QLineEdit* edit) {
  edit->setProperty(kWritten, QVariant());
  edit->setProperty(kWrittenShown, QVariant());
}

// Shows the written number rounded, half away from zero, through the field's
// own filter (its length and its largest value), in one change, and says so
// under the field. A figure the filter refuses leaves the field as it was.
bool takeWritten(QLineEdit* edit, const KeyFilter& filter, const QString& writtenAsIs) {
  const QString written = writtenAsIs.trimmed();
  const std::optional<double> value = readWritten(written);
  if (!value || std::abs(*value) >= 1e9) {
    beep();
    return false;
  }
  const double rounded = text::roundFigure(*value, text::Half::AwayFromZero);
  QString shown = QString::number(qint64(rounded));
  if (written.startsWith(u'+') && rounded >= 0) shown.prepend(u'+');
  FieldState trial;
  trial.paste = true;
  for (QChar c : shown) {
    if (filter(trial, c.unicode()) != c.unicode()) return false;
    trial.text += c;
    trial.selectionStart = int(trial.text.size());
  }
  if (shown.size() > edit->maxLength()) {
    tooLong(edit->maxLength());
    return false;
  }
  edit->setProperty(kWritten, written);
  edit->setProperty(kWrittenShown, shown);
  if (edit->text().trimmed() != shown) {
    edit->selectAll();
    edit->insert(shown);
  }
  edit->end(false);
  if (wholeNumber(written)) {
    forgetWritten(edit);
    hideKeyNote(edit);
    return true;
  }
  const QString how = *value == rounded ? QStringLiteral("luettiin luvuksi")
                                        : QStringLiteral("pyöristettiin luvuksi");
  showKeyNote(
      edit,
      QStringLiteral("Kenttään kirjoitetaan kokonaisluku: \"%1\" %2 %3.").arg(written, how, shown),
      false);
  return true;
}

class KeyFilterGuard : public QObject {
 public:
  KeyFilterGuard(QLineEdit* edit, KeyFilter filter) : QObject(edit), edit_(edit) {
    setFilter(std::move(filter));
  }
  void setFilter(KeyFilter filter) { filter_ = std::move(filter); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != edit_) {
      QLabel* note = noteOf(edit_);
      if (!note || watched != edit_->window()) return false;
      if (note->isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeNote(edit_, note);
      // A note stands over every window: while another window of the
      // program is in front of its own, it steps aside.
      if (event->type() == QEvent::WindowDeactivate && note->isVisible()) {
        note->hide();
        note->setProperty(kNoteAside, true);
      } else if (event->type() == QEvent::WindowActivate && note->property(kNoteAside).toBool()) {
        note->setProperty(kNoteAside, false);
        placeNote(edit_, note);
        note->show();
      }
      return false;
    }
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
        // The note stays: the user who typed and left reads it still.
        forgetWritten(edit_);
        if (QLabel* note = noteOf(edit_)) note->setProperty(kNoteWhileTyping, false);
        return false;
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
    if (ke->key() == Qt::Key_Backspace) {
      QString written = liveWritten(edit_);
      if (written.isEmpty()) return filter_(fieldState(edit_), 8) == 0;
      written.chop(1);
      takeWritten(edit_, filter_, written);
      return true;
    }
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
  return noteOf(edit);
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
  if (auto* guard = static_cast<KeyFilterGuard*>(edit->property(kGuard).value<QObject*>())) {
    guard->setFilter(std::move(filter));
    return;
  }
  auto* guard = new KeyFilterGuard(edit, std::move(filter));
  edit->setProperty(kGuard, QVariant::fromValue<QObject*>(guard));
  // A note stays until the field is changed, by the user or by code; the
  // rounded figure the guard puts there itself keeps it.
  QObject::connect(edit, &QLineEdit::textChanged, guard, [edit](const QString& text) {
    if (showsWritten(edit, text)) return;
    forgetWritten(edit);
    if (QLabel* note = noteOf(edit); note && !note->property(kNoteWhileTyping).toBool())
      hideKeyNote(edit);
  });
  edit->installEventFilter(guard);
  edit->setAcceptDrops(false);
}

bool typeFiltered(QLineEdit* edit, const KeyFilter& filter, const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 32) continue;
    // Writing on at the end of a decimal the field shows rounded.
    if (const QString written = liveWritten(edit); !written.isEmpty()) {
      if (writtenNumber(written + c)) {
        if (!takeWritten(edit, filter, written + c)) return false;
        continue;
      }
      forgetWritten(edit);
    }
    const FieldState s = fieldState(edit);
    const unsigned shown = messagesShown();
    const unsigned refused = keysRefused();
    const int code = filter(s, c.unicode());
    if (code == 0 && keysRefused() != refused) {
      // A whole-number field refused a separator or an exponent that makes
      // a number of what is written: the number is taken as written.
      const QString written = QString(s.text).replace(s.selectionStart, s.selectionLength, c);
      if (writtenNumber(written)) {
        if (!takeWritten(edit, filter, written)) return false;
        continue;
      }
      // Refused for what it is: the note says so, whatever room is left.
      showKeyNote(edit, lastKeyRefusal(), true);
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

namespace {

// Why a paste was refused, under the field.
void refusePaste(QLineEdit* edit, const QString& why) {
  showKeyNote(edit, QStringLiteral("Leikepöydän tekstiä ei liitetty: ") + why, true);
}

}  // namespace

bool pasteFiltered(QLineEdit* edit, const KeyFilter& filter, const QString& pasted) {
  // A field holds one line. A line break at the end alone (a spreadsheet's
  // cell) goes; lines or a tab inside are refused whole, never joined into
  // one figure ("12", "3" is no 123).
  QString text = pasted;
  while (!text.isEmpty() && (text.back() == u'\n' || text.back() == u'\r')) text.chop(1);
  for (QChar c : text) {
    if (c.unicode() >= 32) continue;
    beep();
    refusePaste(edit, c == u'\n' || c == u'\r'
                          ? QStringLiteral("siinä on useampi rivi, ja kenttään tulee yksi.")
                          : QStringLiteral("siinä on sarkain tai muu ohjausmerkki."));
    return false;
  }
  // Every character is tried on a copy of the field first, so that a refusal
  // halfway leaves nothing behind and the field's signals see one paste. The
  // box's own length and validator are tried too: each would cut or refuse
  // a character of its own as it goes in.
  FieldState s = fieldState(edit);
  s.paste = true;
  const QValidator* validator = edit->validator();
  std::vector<int> codes;
  for (QChar c : text) {
    const unsigned refused = keysRefused();
    const unsigned told = messagesShown();
    const int code = filter(s, c.unicode());
    if (code == 0) {
      if (keysRefused() == refused) {
        // Refused without a word of the filter's own (a blank in a decimal
        // field): the paste says what it was.
        if (messagesShown() == told)
          refusePaste(edit,
                      c == u' '
                          ? QStringLiteral("kenttään ei voi kirjoittaa välilyöntiä.")
                          : QStringLiteral("kenttään ei voi kirjoittaa merkkiä \"%1\".").arg(c));
        return false;
      }
      // A decimal pasted into a whole-number field, as one typed.
      const FieldState before = fieldState(edit);
      const QString written =
          QString(before.text).replace(before.selectionStart, before.selectionLength, text);
      if (writtenNumber(written)) return takeWritten(edit, filter, written);
      showKeyNote(edit, lastKeyRefusal(), true);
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
