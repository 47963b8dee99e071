/*
 * Joins the manure note and the user's memo into one stored text and takes the memo out again.
 * Joining gives the memo priority and drops note entries from the end until the text fits.
 * Separating needs the manure count stored with the plan, since the "»" alone does not tell a note
 * from a memo containing that character.
 */
#include "cropforms/frame/CropPlanMemo.h"

#include <QStringList>

namespace ralvo {

namespace {
const QChar kLantaErotin(0xBB);
const QString kRivinvaihto = QStringLiteral("\r\n");
}  // namespace

bool YhdistaMuistilappu(const QString& lantamerkinta, const QString& muistilappu, QString& tulos) {
  if (lantamerkinta.isEmpty()) {
    if (muistilappu.size() > kMuistilapunPituus) return false;
    tulos = muistilappu;
    return true;
  }
  // One character is kept for the "»". Passing this test also guarantees that dropping entries is
  // enough: a memo of 254 fits with no entries left, 255 is refused.
  if (muistilappu.size() + 1 > kMuistilapunPituus) return false;
  QString merkinta = lantamerkinta;
  if (merkinta.endsWith(kLantaErotin)) merkinta.chop(1);
  QStringList rivit = merkinta.split(kRivinvaihto, Qt::SkipEmptyParts);
  const auto pituus = [&] {
    // Counts the "»" and the memo, then each entry with the two characters of its line break.
    qsizetype n = 1 + muistilappu.size();
    for (const QString& r : rivit) n += r.size() + kRivinvaihto.size();
    return n;
  };
  while (!rivit.isEmpty() && pituus() > kMuistilapunPituus) rivit.removeLast();
  QString s;
  for (const QString& r : rivit) s += r + kRivinvaihto;
  tulos = s + kLantaErotin + muistilappu;
  return true;
}

QString ErotaMuistilappu(const QString& talletettu, int lannanKaytto) {
  const qsizetype erotin = talletettu.indexOf(kLantaErotin);
  return erotin < 0 || lannanKaytto <= 2 ? talletettu : talletettu.mid(erotin + 1);
}

QString MuistilappuLiianPitka() {
  return QStringLiteral("Muistilappu on liian pitkä tallennettavaksi. Lyhennä muistilappua.");
}

}  // namespace ralvo
