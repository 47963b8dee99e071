// SPDX-License-Identifier: MIT
#pragma once
// The supplier's contact details, a setting of the installation: the file
// "myyja.txt" of the program folder, six lines in this order (UTF-8).

#include <QString>

namespace ralvo {

struct tMyyjanTiedot {
  QString nimi;
  QString katuosoite;
  QString postiosoite;  // postcode and town
  QString puhelin;
  QString sahkoposti;
  QString kotisivu;
};

// Fills the contact from the file; missing lines stay empty. No when the
// file cannot be read.
bool LueMyyjanTiedot(tMyyjanTiedot& tiedot);

}  // namespace ralvo
