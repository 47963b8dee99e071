// SPDX-License-Identifier: MIT
#pragma once
// The record walk shared by the map store's lookups.

#include <QString>

#include "platform/cad/CadCanvas.h"

namespace ralvo {

// The first record of the table in use whose section is given and for which
// the test holds; it is left current. False at the end.
template <typename Testi>
bool EtsiKarttatietue(cad::CadCanvas& kartta, const char* osa, Testi testi) {
  kartta.GoFirstRecord();
  while (!kartta.IsEndOfTable() && !kartta.IsStartOfTable()) {
    if (kartta.GetField(QStringLiteral("SECTION")).trimmed() == QLatin1String(osa) && testi())
      return true;
    kartta.Skip(1);
  }
  return false;
}

}  // namespace ralvo
