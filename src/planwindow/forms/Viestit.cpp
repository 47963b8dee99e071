// SPDX-License-Identifier: MIT
#include "planwindow/forms/Viestit.h"

#include "platform/ui/MessageBox.h"

namespace ralvo {

// Fills a message with the text, the warning icon and the dialog as parent, then hands it to the
// shared message box.
void varoitusLomakkeelle(QWidget* lomake, const QString& teksti) {
  ui::Message m;
  m.text = teksti;
  m.icon = ui::Icon::Warning;
  m.parent = lomake;
  ui::showMessage(m);
}

}  // namespace ralvo
