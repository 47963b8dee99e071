// SPDX-License-Identifier: MIT
#include "cropforms/frame/forms/Suodattimet.h"

#include "frame/PERUS.h"
#include "platform/ui/MessageBox.h"

namespace ralvo {

// Returns a filter that passes a key on or refuses it with 0. The length limit is tested first,
// then SalliNumerotJaEtumerkki decides on the key.
ui::KeyFilter KorjauksenSuodatin(bool neljaMerkkia) {
  return [neljaMerkkia](const ui::FieldState& kentta, int key) {
    ui::FieldState s = kentta;
    if (s.hasSelection() && s.selectionLength >= s.text.size()) s = ui::FieldState{};
    // Selected characters will be replaced, so they don't count: "-123" refuses a fifth character,
    // but takes one when a digit is selected. Key 8 is Backspace.
    if (neljaMerkkia && key != 8 && s.text.size() - s.selectionLength >= 4) {
      ui::beep();
      return 0;
    }
    const unsigned ennen = ui::keysRefused();
    const int k = SalliNumerotJaEtumerkki(s, key);
    // A key refused with its note has beeped already.
    if (k == 0 && ui::keysRefused() == ennen) ui::beep();
    return k;
  };
}

}  // namespace ralvo
