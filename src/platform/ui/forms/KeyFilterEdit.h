#pragma once
// Key filters (platform/ui/KeyFilter.h) on line edits.
//
// installKeyFilter() puts a filter in front of a QLineEdit so that every way
// text can enter the field goes through it one character at a time: typed
// keys, paste by keyboard, context menu or middle button, and input-method
// commits. Dropping text is switched off. Shortcuts and control keys (Enter,
// Tab, Ctrl+C …) pass to the field untouched.

#include <QString>
#include <functional>

#include "platform/ui/KeyFilter.h"

class QLineEdit;
class QObject;

namespace ralvo::ui {

FieldState fieldState(const QLineEdit* edit);

// Installs (or replaces) the field's filter.
void installKeyFilter(QLineEdit* edit, KeyFilter filter);

// Enters the text as if typed at the cursor, each character through the
// filter; stops at the first refused one. Characters below a blank are
// skipped. Returns true when every character was taken.
bool typeFiltered(QLineEdit* edit, const KeyFilter& filter, const QString& text);

}  // namespace ralvo::ui
