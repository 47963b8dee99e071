#pragma once
// Key filters on line edits. A filter is a pure function of the field as it
// is (text and selection) and the typed character code; it gives back the
// code to insert (possibly changed, "," -> ".") or 0 to refuse the key.
// Backspace is code 8.
//
// installKeyFilter() puts a filter in front of a QLineEdit so that every way
// text can enter the field goes through it one character at a time: typed
// keys, paste by keyboard, context menu or middle button, and input-method
// commits. Dropping text is switched off. Shortcuts and control keys (Enter,
// Tab, Ctrl+C …) pass to the field untouched.

#include <QString>
#include <functional>

class QLineEdit;
class QObject;

namespace ralvo::ui {

struct FieldState {
  QString text;
  int selectionStart = 0;
  int selectionLength = 0;
  bool hasSelection() const { return selectionLength > 0; }
};

FieldState fieldState(const QLineEdit* edit);

using KeyFilter = std::function<int(const FieldState& field, int key)>;

// Installs (or replaces) the field's filter.
void installKeyFilter(QLineEdit* edit, KeyFilter filter);

// Enters the text as if typed at the cursor, each character through the
// filter; stops at the first refused one. Characters below a blank are
// skipped. Returns true when every character was taken.
bool typeFiltered(QLineEdit* edit, const KeyFilter& filter, const QString& text);

}  // namespace ralvo::ui
