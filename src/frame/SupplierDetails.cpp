// SPDX-License-Identifier: MIT
#include "frame/SupplierDetails.h"

#include <QStringList>

#include "plandb/tOhjelmanAsetukset.h"
#include "platform/GuardedRead.h"
#include "platform/text/CodePage.h"

namespace ralvo {

namespace {

// Six lines of name, address and numbers: a longer file is none of ours.
constexpr qint64 kMyyjaEnintaan = 64 << 10;

}  // namespace

bool LueMyyjanTiedot(tMyyjanTiedot& tiedot) {
  // Cleared first, so a caller that passes an old contact gets empty fields, not stale ones, when
  // the answer is no.
  tiedot = {};
  if (gOhjelmanAsetukset.sOhjelmaKansio.isEmpty()) return false;
  files::FileKind laji{};
  const QByteArray tavut = files::readRegular(
      gOhjelmanAsetukset.sOhjelmaKansio + QStringLiteral("myyja.txt"), kMyyjaEnintaan, laji);
  // Exactly 65536 bytes still pass; one more is refused.
  if (laji != files::FileKind::File || tavut.size() > kMyyjaEnintaan) return false;
  const QStringList rivit = text::fromUtf8OrWindows1252(tavut).split(QLatin1Char('\n'));
  QString* kentat[] = {&tiedot.nimi,    &tiedot.katuosoite, &tiedot.postiosoite,
                       &tiedot.puhelin, &tiedot.sahkoposti, &tiedot.kotisivu};
  // A three-line file fills the first three fields; lines after the sixth are ignored. Trimming
  // also removes the "\r" that a CRLF file leaves after the split.
  for (int i = 0; i < 6 && i < rivit.size(); ++i) *kentat[i] = rivit[i].trimmed();
  return true;
}

}  // namespace ralvo
