// SPDX-License-Identifier: MIT
#pragma once
// Key filters (platform/ui/KeyFilter.h) on line edits.
//
// installKeyFilter() puts a filter in front of a QLineEdit so that every way
// text can enter the field goes through it one character at a time: typed
// keys, paste by keyboard, context menu or middle button, and input-method
// commits. Dropping text is switched off. Shortcuts and control keys (Enter,
// Tab, Ctrl+C …) pass to the field untouched.
//
// A whole-number field (its filter refuses a separator with ui::refuseKey)
// takes a decimal as written: "25,5" shows as 26, "1,5e2" as 150, at once
// and through the filter, with a note under the field; never "255" from
// the digits around a refused separator.

#include <QString>
#include <functional>

#include "platform/ui/KeyFilter.h"

class QAction;
class QLabel;
class QLineEdit;
class QObject;

namespace ralvo::ui {

FieldState fieldState(const QLineEdit* edit);

// Installs (or replaces) the field's filter.
void installKeyFilter(QLineEdit* edit, KeyFilter filter);

// The note of a key the field's filter refused for what it is
// (ui::refuseKey), or of a decimal shown rounded, under the field; null
// before any. It stays when the field is left, until the field is changed
// (a refused key's note also while the user types on after it).
QLabel* keyNote(const QLineEdit* edit);

// A key typed into the full field is told in the label beside it instead
// of a box: a box would take the keys still being typed. The label empties
// when the field has room again. A paste past the length still gets the box.
void tellLengthBeside(QLineEdit* edit, QLabel* label);

// Enters the text as if typed at the cursor, each character through the
// filter; stops at the first refused one. Characters below a blank are
// skipped. Returns true when every character was taken.
bool typeFiltered(QLineEdit* edit, const KeyFilter& filter, const QString& text);

// A paste: the text goes in as typed only when the filter, the field's
// maxLength and its validator take every character; a refused one leaves the
// field exactly as it was (text, cursor and selection), never with the part
// before the refusal, and the note under the field says why. Text of more
// than one line (or with a tab) is refused so; a line break at its end alone
// is dropped. Past maxLength the paste is refused with the length warning;
// the filter sees FieldState::paste set.
bool pasteFiltered(QLineEdit* edit, const KeyFilter& filter, const QString& text);

// Whether the action is the paste of a line edit's standard context menu,
// whatever the language of Qt's texts.
bool isPasteAction(const QAction* action);

}  // namespace ralvo::ui
