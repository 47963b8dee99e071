// SPDX-License-Identifier: MIT
#include "map/Karttaikkuna.h"

#include "plandb/State.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace ralvo {

// Holds the map window's lasting state and builds its recent list and texts. The functions work
// only on their arguments, so the caller passes in the list to change. Paths lose ".dbf" before
// MuodostaTiedostovalikko lists them, and KartanTiedot puts it back for display.
KarttaikkunanTila gKarttaikkuna;

namespace {
// The constant is never read: its initialiser hands the reset to ProgramState.
[[maybe_unused]] const bool kKarttaikkunaOsana =
    ProgramState::addPart([] { gKarttaikkuna.reset(); });
}

QString IlmanDbfPaatetta(const QString& polku) {
  if (polku.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
    return polku.left(polku.size() - 4);
  return polku;
}

void LisaaViimeisiinKarttoihin(QStringList& kartat, const QString& taulu) {
  // Paths keep their case: two maps may differ in case only.
  kartat.removeAll(taulu);
  kartat.prepend(taulu);
}

void MuodostaTiedostovalikko(QStringList& kartat, const QStringList& polut) {
  kartat.clear();
  // Given "a.dbf", "b.dbf", "a.DBF" the list goes [a], [b, a], [a, b]: a repeat moves to the
  // front.
  for (const QString& p : polut) LisaaViimeisiinKarttoihin(kartat, IlmanDbfPaatetta(p));
}

QString KartanPuute(bool onkoKartta, bool onkoTausta, bool onkoMittakaava, bool vaadiKartta,
                    bool vaadiTausta, bool vaadiMittakaava) {
  // Only the first lack is told, the map before its background and scale; what the caller does not
  // require is skipped.
  if (vaadiKartta && !onkoKartta)
    return QStringLiteral(
        "Ohjelmalla ei ole käsiteltävää karttaa. Hae kartta välilehdeltä \"Kartta\"");
  if (vaadiTausta && !onkoTausta)
    return QStringLiteral("Taustakarttaa ei ole. Hae kartalle tausta välilehdeltä \"Kartta\"");
  if (vaadiMittakaava && !onkoMittakaava)
    return QStringLiteral(
        "Kartan mittakaavaa ei ole annettu. Anna mittakaava välilehdeltä \"Kartta\"");
  return {};
}

QString KartanTiedot(const QString& taulu, const QString& tausta, bool mittakaava, double leveys,
                     double korkeus, bool mitatLuettu) {
  const bool kartta = !taulu.trimmed().isEmpty();
  QString t =
      QStringLiteral("Kartta: ") + (kartta ? taulu + QStringLiteral(".dbf") : QStringLiteral("?"));
  t += u'\n' + QStringLiteral("Taustakartta: ") + (kartta ? tausta : QStringLiteral("?"));
  t += u'\n';
  // With a scale but mitatLuettu false, neither branch adds text and the third line stays empty.
  if (!mittakaava)
    t += QStringLiteral("Mittakaavaa ei ole asetettu.");
  else if (mitatLuettu)
    t += QStringLiteral("Kartan mitat: leveys %1 m, korkeus %2 m")
             .arg(text::cstr(leveys), text::cstr(korkeus));
  return t;
}

}  // namespace ralvo
