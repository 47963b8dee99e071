// SPDX-License-Identifier: MIT
#include "cropforms/frame/CropPlanNote.h"

#include <QStringList>

#include "inputs/ManureUse.h"
#include "plandb/CropPlanBlocks.h"
#include "plandb/clsColLanta.h"

namespace ralvo {
namespace {

const QChar kMuistilapunErotin(0xBB);  // "»"
const QString kMerkinnanRivinvaihto = QStringLiteral("\r\n");

// The text stored before the memo: the note of entries 3 and on.
QString lantamerkintaLannoista(const clsColLanta& lannat) {
  // MuodostaLantanimet yields both the caption names and the note; only the note is wanted here.
  // With two entries or fewer it stays empty, and the memo is then stored without a "»".
  QString nimet, merkinta;
  if (lannat.LevityskertojenLkm() > 2) MuodostaLantanimet(lannat, nimet, merkinta);
  return merkinta;
}

}  // namespace

std::optional<QString> SovitaMuistilappu(const QString& lantamerkinta, const QString& muistio,
                                         int pituus) {
  if (lantamerkinta.isEmpty()) {
    if (muistio.size() > pituus) return std::nullopt;
    return muistio;
  }
  // Besides refusing a memo with no room for the "»", this keeps tilaa below from going negative.
  if (muistio.size() + 1 > pituus) return std::nullopt;
  QString merkinta = lantamerkinta;
  // The "»" is taken off so that it does not count as part of an entry; it is put back once, after
  // the entries that fit.
  if (merkinta.endsWith(kMuistilapunErotin)) merkinta.chop(1);
  // Whole entries, each with its line break.
  QStringList rivit;
  qsizetype alku = 0;
  while (alku < merkinta.size()) {
    const qsizetype loppu = merkinta.indexOf(kMerkinnanRivinvaihto, alku);
    // An entry runs through its CR LF, so its size is what it really takes up. A last entry
    // without a line break runs to the end of the note.
    const qsizetype seuraava = loppu < 0 ? merkinta.size() : loppu + kMerkinnanRivinvaihto.size();
    rivit << merkinta.mid(alku, seuraava - alku);
    alku = seuraava;
  }
  // With 255 characters and a memo of 200, 54 remain for entries. Of two entries of 30 characters,
  // line breaks included, the first fits and the second would make 60, so it is dropped.
  const qsizetype tilaa = pituus - 1 - muistio.size();
  QString sopivat;
  for (const QString& rivi : rivit) {
    // Stops at the first entry that does not fit instead of trying shorter ones after it, so what
    // is kept is an unbroken start of the note.
    if (sopivat.size() + rivi.size() > tilaa) break;
    sopivat += rivi;
  }
  return sopivat + kMuistilapunErotin + muistio;
}

std::optional<QString> MuistilappuTallennettavaksi(const clsColLanta& lannat,
                                                   const QString& muistio) {
  return SovitaMuistilappu(lantamerkintaLannoista(lannat), muistio);
}

bool TallennaLantaJaMuistilappu(const clsColLanta& lannat, const QString& selite,
                                const QString& muistio, CropPlanCommon& s) {
  const int lantoja = lannat.LevityskertojenLkm();
  QString nimet, merkinta;
  if (lantoja > 2)
    MuodostaLantanimet(lannat, nimet, merkinta);
  else if (lantoja > 0)
    nimet = selite;
  // The count and the caption are written before the memo is tested, so after a false answer the
  // record already holds the new manure beside the old memo. The count must belong to the stored
  // text, because MuistilappuTallennetusta decides by it whether to look for a note.
  s.lannanKaytto = std::int16_t(lantoja);
  s.lblLanta = nimet;
  const std::optional<QString> muisti = MuistilappuTallennettavaksi(lannat, muistio);
  if (muisti) s.txtMuistilappu = *muisti;
  return muisti.has_value();
}

QString MuistilappuLiianPitka(const clsColLanta& lannat) {
  // Names the limit that SovitaMuistilappu applies: 254 when a note needs its "»", otherwise 255.
  const int tilaa = kMuistilapunPituus - (lantamerkintaLannoista(lannat).isEmpty() ? 0 : 1);
  return QStringLiteral("Muistilappu on liian pitkä tallennettavaksi. Lyhennä se enintään ") +
         QString::number(tilaa) + QStringLiteral(" merkkiin.");
}

QString MuistilappuTallennetusta(const QString& tallennettu, int lannanKaytto) {
  const qsizetype erotin = tallennettu.indexOf(kMuistilapunErotin);
  if (erotin < 0 || lannanKaytto <= 2) return tallennettu;
  // Cuts at the first "»" only, so later ones in the memo are kept.
  return tallennettu.mid(erotin + 1);
}

}  // namespace ralvo
