// SPDX-License-Identifier: MIT
#include "frame/PERUS_versiot.h"

#include <QFileInfo>
#include <algorithm>

#include "frame/basTIEDOSTOT_tiedostot.h"

namespace ralvo {

// Cuts the path into folder and name, derives the base, then probes the disk letter by letter;
// uusiPolku is written only on success, and no file is created to hold the name.
bool UusiVersionNimi(const QString& suunnitelma, QString& uusiPolku) {
  const QFileInfo fi(suunnitelma);
  const QString kansio = suunnitelma.left(suunnitelma.size() - fi.fileName().size());
  // Drops four characters unseen, the length of ".s90"; a shorter name becomes empty.
  const QString nimi = fi.fileName().chopped(std::min<qsizetype>(4, fi.fileName().size()));
  QString pohja;
  const QChar eka = nimi.isEmpty() ? QChar() : nimi[0].toUpper();
  if (nimi.size() > 2 && nimi[1] == QLatin1Char('_') && eka >= QLatin1Char('A') &&
      eka <= QLatin1Char('Z'))
    pohja = nimi.mid(1);  // a version already: its versions share the base
  else
    pohja = QLatin1Char('_') + (nimi.size() < 28 ? nimi : nimi.right(28));
  // Only a version's base can be this long, as the other branch gives at most 1 + 28 characters.
  if (pohja.size() >= 30) pohja = pohja.left(29);
  for (char kirjain = 'A'; kirjain <= 'Z'; ++kirjain) {
    const QString ehdokas = kansio + QLatin1Char(kirjain) + pohja + QStringLiteral(".s90");
    // "A_TILA.S90" is the same version as "A_TILA.s90": never overwritten.
    if (findFileIgnoringExtensionCase(ehdokas).isEmpty()) {
      uusiPolku = ehdokas;
      return true;
    }
  }
  // All letters are taken: uusiPolku keeps the caller's value.
  return false;
}

}  // namespace ralvo
