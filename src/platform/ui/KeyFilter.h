// SPDX-License-Identifier: MIT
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
  // A typed key was already refused for the length at this very text, in
  // words: the next one only beeps, so a held or repeated key gives one box.
  bool lengthTold = false;
  // Set by refuseLength() when it told the refusal in words.
  mutable bool toldNow = false;
  bool hasSelection() const { return selectionLength > 0; }
};

// Refuses a character that would make the field longer than `maximum`: a
// paste, or the first typed key at this text, gets the length warning; a
// typed key after it a beep. Returns 0, the refused key. A filter refuses a
// typed key with a beep alone; the box tells the warning at its own length.
int refuseLength(const FieldState& field, int maximum);

using KeyFilter = std::function<int(const FieldState& field, int key)>;

}  // namespace ralvo::ui
