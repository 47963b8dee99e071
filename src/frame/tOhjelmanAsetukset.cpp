/*
 * Holds the one settings record and derives its data-file paths from the program folder.
 */
#include "frame/tOhjelmanAsetukset.h"

#include <QDir>

namespace ralvo {

tOhjelmanAsetukset gOhjelmanAsetukset;

void asetaOhjelmakansio(tOhjelmanAsetukset& a, const QString& kansio) {
  a.sOhjelmaKansio = QDir::cleanPath(kansio);
  // cleanPath drops a final slash except at the root, so "/" is not doubled.
  if (!a.sOhjelmaKansio.endsWith(QLatin1Char('/'))) a.sOhjelmaKansio += QLatin1Char('/');
  a.sPerustietokanta = a.sOhjelmaKansio + QStringLiteral("suunR90.db");
  a.sLajiketiedosto = a.sOhjelmaKansio + QStringLiteral("lajike.lke");
  a.sYhteinenKanta = a.sOhjelmaKansio + QStringLiteral("yhtr9.db");
  a.sOhjetiedosto = a.sOhjelmaKansio + QStringLiteral("help/");
}

}  // namespace ralvo
