// SPDX-License-Identifier: MIT
#include "frame/SupplierDetails.h"

#include <QFile>

#include "plandb/tOhjelmanAsetukset.h"
#include "platform/text/CodePage.h"

namespace ralvo {

bool LueMyyjanTiedot(tMyyjanTiedot& tiedot) {
  tiedot = {};
  QFile f(gOhjelmanAsetukset.sOhjelmaKansio + QStringLiteral("myyja.txt"));
  if (gOhjelmanAsetukset.sOhjelmaKansio.isEmpty() || !f.open(QIODevice::ReadOnly)) return false;
  const QStringList rivit = text::fromUtf8OrWindows1252(f.readAll()).split(QLatin1Char('\n'));
  QString* kentat[] = {&tiedot.nimi,    &tiedot.katuosoite, &tiedot.postiosoite,
                       &tiedot.puhelin, &tiedot.sahkoposti, &tiedot.kotisivu};
  for (int i = 0; i < 6 && i < rivit.size(); ++i) *kentat[i] = rivit[i].trimmed();
  return true;
}

}  // namespace ralvo
