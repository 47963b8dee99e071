// SPDX-License-Identifier: MIT
#include "map/KuvionAvain.h"

#include "platform/cad/CadCanvas.h"

namespace ralvo {

std::function<bool(const QString& kartta, const QString& avain)> gUusiAvainOtetaan;

QString UusiMonikulmionAvain(cad::CadCanvas& kartta, int viimeinen, bool* torjuttu) {
  if (torjuttu) *torjuttu = false;
  const int n = kartta.FirstFreeNumber(QStringLiteral("EF"), 7, viimeinen);
  if (n < 0) return {};
  const QString avain = u'F' + QString::number(n).rightJustified(7, u'0');
  if (gUusiAvainOtetaan && !gUusiAvainOtetaan(kartta.tablePath() + QStringLiteral(".dbf"), avain)) {
    if (torjuttu) *torjuttu = true;
    return {};
  }
  // The table is left where a search for the free key leaves it.
  kartta.SeekKey(QStringLiteral("E") + avain);
  return avain;
}

}  // namespace ralvo
