// SPDX-License-Identifier: MIT
#include "rules/FertilizerCard.h"

#include <QDate>
#include <algorithm>
#include <utility>

#include "frame/PERUS.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "platform/text/Format.h"
#include "rules/FertilizerCatalogue.h"

namespace ralvo {

// Turns a fertilizer into the text fields of a card and back, and puts the edited working list
// into the catalogue. LannoiteKortista checks nothing, so TarkistaKortti has to pass first; it
// lays the card over a base row, which keeps the values the card does not touch. Row 0 of a list
// is no fertilizer of its own, so scans and appends start at row 1. KortinTallennus works on the
// shared gLannoitteet and takes its size when constructed, so the catalogue must be loaded by
// then.
QString LannoitteenListarivi(const tLannoite& l) {
  return l.nimi.trimmed() + QStringLiteral("  (") + l.lyhenne.trimmed() + QLatin1Char(' ') +
         l.NPK.trimmed() + QLatin1Char(')');
}

KortinKentat KortinKentatLannoitteesta(const tLannoite& l) {
  KortinKentat k;
  // Without the padding: a box full of blanks takes no more keys.
  k.nimi = text::rtrim(l.nimi);
  k.lyhenne = text::rtrim(l.lyhenne);
  k.npk = text::rtrim(l.NPK);
  k.hinta = text::format(l.hinta, QStringLiteral("0.000"));
  const QString yksi = QStringLiteral("0.0");
  const QString kaksi = QStringLiteral("0.00");
  k.ravinteet = {text::format(l.n, yksi),   text::format(l.p, yksi),   text::format(l.k, yksi),
                 text::format(l.B, kaksi),  text::format(l.Cu, kaksi), text::format(l.Zn, kaksi),
                 text::format(l.Mn, kaksi), text::format(l.Mg, kaksi)};
  // A stored class outside 0..3 becomes no ticked class, and LannoiteKortista then leaves the base
  // row's class as it was.
  k.kaytto = (l.kaytto >= 0 && l.kaytto <= 3) ? l.kaytto : -1;
  k.sallittu = l.sallittuLohkolla != 0;
  k.vede = l.bVedeLannoite;
  k.zazazuv = l.bZazazuvnLannoite;
  k.luomu = l.bLuomuLannoite;
  return k;
}

std::optional<KortinVirhe> TarkistaKortti(const KortinKentat& k) {
  const bool nimi = !k.nimi.trimmed().isEmpty();
  const bool lyhenne = !k.lyhenne.trimmed().isEmpty();
  if (!nimi || !lyhenne || k.npk.trimmed().isEmpty()) {
    // The focus goes to the first blank field in the order name, abbreviation, analysis.
    const KortinKentta kohde =
        !nimi ? KortinKentta::Nimi : (lyhenne ? KortinKentta::NPK : KortinKentta::Lyhenne);
    return KortinVirhe{
        QStringLiteral("Lannoitteella on oltava nimi, nimen lyhenne ja N-P-K teksti."), kohde};
  }
  if (LukuarvoTekstista(k.hinta) == 0)
    return KortinVirhe{QStringLiteral("Lannoitteella on oltava hinta"), KortinKentta::Hinta};
  // Zinc, manganese and magnesium take no part: a product is a fertilizer by
  // its N, P, K, boron or copper.
  bool jokin = false;
  double summa = 0;
  for (int i = 0; i < 5; ++i) {
    const double arvo = LukuarvoTekstista(k.ravinteet[std::size_t(i)]);
    if (!k.ravinteet[std::size_t(i)].isEmpty() && arvo != 0) jokin = true;
    summa += arvo;
  }
  if (!jokin)
    return KortinVirhe{
        QStringLiteral("Ainakin yhden ravinteen määrän on oltava suurempi kuin nolla"),
        KortinKentta::N};
  // Exactly 100 passes: 60 + 25 + 15 is accepted, 60 + 25 + 16 is refused.
  if (summa > 100)
    return KortinVirhe{QStringLiteral("Ravinteiden summa on suurempi kuin 100 %"), KortinKentta::N};
  return std::nullopt;
}

tLannoite LannoiteKortista(const KortinKentat& k, const tLannoite& pohja, bool hintaMuuttunut,
                           const QDate& tanaan) {
  tLannoite l = pohja;
  l.nimi = k.nimi.trimmed();
  l.lyhenne = k.lyhenne.trimmed();
  l.NPK = k.npk.trimmed();
  l.hinta = float(LukuarvoTekstista(k.hinta));
  const auto arvo = [&k](int i) { return float(LukuarvoTekstista(k.ravinteet[std::size_t(i)])); };
  l.n = arvo(0);
  l.p = arvo(1);
  l.k = arvo(2);
  l.B = arvo(3);
  l.Cu = arvo(4);
  l.Zn = arvo(5);
  l.Mn = arvo(6);
  l.Mg = arvo(7);
  if (hintaMuuttunut) l.pvm = tanaan.toString(QStringLiteral("dd.MM.yyyy"));
  if (k.kaytto >= 0) l.kaytto = std::int16_t(k.kaytto);
  // Allowed is stored as -1, not 1: OnkoSallittuja accepts only -1.
  l.sallittuLohkolla = k.sallittu ? -1 : 0;
  l.bVedeLannoite = k.vede;
  l.bZazazuvnLannoite = k.zazazuv;
  l.bLuomuLannoite = k.luomu;
  // From here on neither card nor base row counts: an edited fertilizer also has its stock figures
  // set to zero.
  l.sallittuTilalla = -1;
  l.aloitusvarasto = 0;
  l.varasto = 0;
  l.kaytetty = 0;
  return l;
}

// With 95 in use and 6 in the list, adding gives 101 - 99 = 2 too many; for the master catalogue
// the 6 alone count, giving -93.
int LannoitteitaYli(KortinToiminto toiminto, int listalla, int kaytossa) {
  const int yhteensa = toiminto == KortinToiminto::Perus ? listalla : kaytossa + listalla;
  return yhteensa - kLannoitteitaEnintaan;
}

bool OnkoSallittuja(const std::vector<tLannoite>& lista) {
  for (std::size_t i = 1; i < lista.size(); ++i)
    if (lista[i].sallittuLohkolla == -1) return true;
  return false;
}

KortinTallennus::KortinTallennus(KortinToiminto toiminto, QString tallennustiedosto)
    : toiminto_(toiminto),
      tiedosto_(std::move(tallennustiedosto)),
      kaytossaAlussa_(std::max<std::size_t>(gLannoitteet.size(), 1)) {}

bool KortinTallennus::tallenna(const std::vector<tLannoite>& tyolista) {
  if (toiminto_ == KortinToiminto::Perus) {
    if (gLannoitteetMuuttuneet == 0) return true;
    gLannoitteet = tyolista;
  } else if (tyolista.size() > 1) {
    // Cutting back to the opening size drops what an earlier call appended. From an empty
    // catalogue it makes row 0, since that size is at least 1, and the list's own row 0 is skipped
    // below.
    gLannoitteet.resize(kaytossaAlussa_);
    gLannoitteet.insert(gLannoitteet.end(), tyolista.begin() + 1, tyolista.end());
  }
  if (gLannoitteetMuuttuneet == 0) return true;
  if (!TallennaLannoitteet(tiedosto_, gLannoitteet)) return false;
  // Cleared only after a successful write, so a failed save can be tried again.
  gLannoitteetMuuttuneet = 0;
  return true;
}

}  // namespace ralvo
