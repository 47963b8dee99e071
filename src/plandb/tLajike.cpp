// SPDX-License-Identifier: MIT
#include "plandb/tLajike.h"

namespace ralvo {

tLajike lajikePaikanpitaja() {
  tLajike l;
  l.fdtxtLajike = QStringLiteral("-");
  return l;
}

bool OnkoLajike(const QString& nimi) {
  const QString haettava = nimi.trimmed();
  // A catalogue that is empty or holds only the placeholder never enters the loop, so the answer
  // is no.
  for (size_t i = 1; i < gLajikkeet.size(); ++i)
    if (gLajikkeet[i].fdtxtLajike.trimmed() == haettava) return true;
  return false;
}

}  // namespace ralvo
