// SPDX-License-Identifier: MIT
#include "map/KuvionAvain.h"

#include <algorithm>

#include "platform/cad/CadCanvas.h"

namespace ralvo {

std::function<bool(const QString& kartta, const QString& avain)> gUusiAvainOtetaan;

namespace {

// Found through the index: a map of many figures is not walked for it.
bool etsiAvainasetus(cad::CadCanvas& kartta) {
  kartta.SeekKey(QStringLiteral("V7"));
  return kartta.IsFound() != 0;
}

int viimeksiAnnettu(cad::CadCanvas& kartta) {
  const int taulussa = kartta.HighestNumber(QStringLiteral("EF"), 7);
  if (!etsiAvainasetus(kartta)) return taulussa;
  bool ok = false;
  const int kirjattu = kartta.GetField(QStringLiteral("VX1")).trimmed().toInt(&ok);
  return ok ? std::max(kirjattu, taulussa) : taulussa;
}

void kirjaaAnnetuksi(cad::CadCanvas& kartta, int numero) {
  if (!etsiAvainasetus(kartta)) {
    kartta.AppendBlankRecord();
    kartta.SetField(QStringLiteral("SECTION"), QStringLiteral("V"));
    kartta.SetField(QStringLiteral("ID"), QStringLiteral("7"));
    kartta.SetField(QStringLiteral("DESCR"), QStringLiteral("polyg_avain"));
  } else if (kartta.GetField(QStringLiteral("VX1")).trimmed() == QString::number(numero)) {
    return;
  }
  kartta.SetField(QStringLiteral("VX1"), QString::number(numero));
}

}  // namespace

QString UusiMonikulmionAvain(cad::CadCanvas& kartta, int viimeinen, bool* torjuttu) {
  if (torjuttu) *torjuttu = false;
  const int n = viimeksiAnnettu(kartta) + 1;
  if (n > viimeinen) return {};
  const QString avain = u'F' + QString::number(n).rightJustified(7, u'0');
  if (gUusiAvainOtetaan && !gUusiAvainOtetaan(kartta.tablePath() + QStringLiteral(".dbf"), avain)) {
    if (torjuttu) *torjuttu = true;
    return {};
  }
  kirjaaAnnetuksi(kartta, n);
  // The table is left where a search for the key leaves it.
  kartta.SeekKey(QStringLiteral("E") + avain);
  return avain;
}

void MuistaAnnetutAvaimet(cad::CadCanvas& kartta) {
  if (const int n = viimeksiAnnettu(kartta); n >= 0) kirjaaAnnetuksi(kartta, n);
}

}  // namespace ralvo
