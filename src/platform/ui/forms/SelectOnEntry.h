// SPDX-License-Identifier: MIT
#pragma once
// Entering a field selects its text, so typing replaces it: on focus by
// keyboard at once, on focus by a click when the button is released (the
// click itself places the cursor and would drop the selection).

class QLineEdit;

namespace ralvo {

// Selects the whole text of a field that has any.
void ValitseTeksti(QLineEdit* kentta);

void valitseTullessa(QLineEdit* kentta);

}  // namespace ralvo
