#pragma once
// Key filters on fields. A filter is a pure function of the field as it is
// (text and selection) and the typed character code; it gives back the code
// to insert (possibly changed, "," -> ".") or 0 to refuse the key. Backspace
// is code 8. platform/ui/forms/KeyFilterEdit.h puts a filter in front of a
// line edit.

#include <QString>
#include <functional>

namespace ralvo::ui {

struct FieldState {
  QString text;
  int selectionStart = 0;
  int selectionLength = 0;
  // The character is part of a paste, tried whole before any of it goes in:
  // a refusal for the length is told in words, not with a beep.
  bool paste = false;
  bool hasSelection() const { return selectionLength > 0; }
};

using KeyFilter = std::function<int(const FieldState& field, int key)>;

}  // namespace ralvo::ui
