// SPDX-License-Identifier: MIT
#include "rules/FertilizerPrices.h"

#include <QDate>

#include "frame/PERUS.h"
#include "platform/text/FixedText.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "rules/FertilizerCatalogue.h"

namespace ralvo {

namespace {

// Keeps the price list as tab-separated text rows and carries new prices from them into the
// catalogue. A typed price is rounded and checked by TarkistaUusiHinta, and RiviUudellaHinnalla
// writes it into the fourth column. For saving, LaskeUudetHinnat goes first, since
// AsetaUudetHinnat validates nothing. Rows and catalogue are tied by position alone, so the rows
// must stay in catalogue order.
QString hintaTekstina(double hinta) {
  return text::format(hinta, QStringLiteral("0.000"));
}

}  // namespace

double PyoristaHinta(double arvo) {
  // Halves up as decimals: 1.2345 is 1.235, though 1.2345 + 0.0005 falls just
  // short of 1.235 in binary.
  return text::intPart(text::decimalResult(1000 * (arvo + 0.0005))) / 1000;
}

QString HintalistanNimi(const tLannoite& l) {
  return text::rtrim(l.nimi.str()) + QStringLiteral("  ") + text::rtrim(l.NPK.str());
}

QString HintalistanRivi(const tLannoite& l) {
  return HintalistanNimi(l) + QLatin1Char('\t') + text::rtrim(l.pvm.str()) + QLatin1Char('\t') +
         text::format(l.hinta, QStringLiteral("0.000")) + QLatin1Char('\t');
}

QString UusiHintaRivilta(const QString& rivi) {
  return rivi.section(QLatin1Char('\t'), 3, 3);
}

QString RiviUudellaHinnalla(const QString& rivi, const QString& uusiHinta) {
  return rivi.section(QLatin1Char('\t'), 0, 2) + QLatin1Char('\t') + uusiHinta;
}

HinnanTarkistus TarkistaUusiHinta(const QString& kentta, bool riviValittu) {
  HinnanTarkistus t;
  t.kentta = kentta;
  double arvo = 0;
  // A text that is no plain number is left as typed, so the message shows it.
  const bool luku = OnkoDesimaaliluku(PilkkuPisteeksi(kentta));
  if (!kentta.isEmpty()) {
    // Rounded before the limits are tested: 999.0004 becomes 999 and passes, while 0.0004 becomes
    // 0 and is refused below.
    arvo = PyoristaHinta(LukuarvoTekstista(kentta));
    if (luku) t.kentta = hintaTekstina(arvo);
  }
  // The first failing test gives the message, so a price too large is reported even with no row
  // selected. An empty field passes when a row is selected, which clears that row's new price.
  if (arvo > 999) {
    t.viesti = QStringLiteral("Antamasi hinta on liian suuri.");
    t.ikoni = ui::Icon::Warning;
  } else if (arvo == 0 && !kentta.isEmpty()) {
    t.viesti = QStringLiteral("Anna lannoitteen uusi hinta.");
    t.ikoni = ui::Icon::Information;
  } else if (!riviValittu) {
    t.viesti = QStringLiteral("Valitse listasta lannoite jonka hinta päivitetään.");
    t.ikoni = ui::Icon::Information;
  } else if (!kentta.isEmpty() && !luku) {
    t.viesti = QStringLiteral("Antamasi hinta ") + kentta + QStringLiteral(" ei ole oikein.");
    t.ikoni = ui::Icon::Warning;
  }
  return t;
}

UudetHinnat LaskeUudetHinnat(const QStringList& rivit) {
  UudetHinnat u;
  for (const QString& rivi : rivit) {
    const QString hinta = UusiHintaRivilta(rivi);
    if (!OnkoDesimaaliluku(PilkkuPisteeksi(hinta))) {
      u.virhe = QStringLiteral("Lannoitteen '") + rivi.section(QLatin1Char('\t'), 0, 0).trimmed() +
                QStringLiteral("' hinta ei ole oikein. Ei voida tallentaa.");
      // The count then covers only the rows before the bad one, so virhe has to be looked at
      // first.
      return u;
    }
    if (LukuarvoTekstista(hinta) != 0) ++u.maara;
  }
  return u;
}

void AsetaUudetHinnat(std::vector<tLannoite>& lannoitteet, const QStringList& rivit,
                      const QDate& tanaan) {
  const QString pvm = tanaan.toString(QStringLiteral("dd.MM.yyyy"));
  // Row 0 belongs to key 1, as the catalogue's row 0 is skipped; rows beyond the catalogue's end
  // are ignored.
  for (qsizetype i = 0; i < rivit.size() && std::size_t(i + 1) < lannoitteet.size(); ++i) {
    const double hinta = LukuarvoTekstista(UusiHintaRivilta(rivit[i]));
    // A row without a new price keeps both its old price and its old date.
    if (hinta <= 0) continue;
    tLannoite& l = lannoitteet[std::size_t(i + 1)];
    l.hinta = float(hinta);
    l.pvm = pvm;
  }
}

}  // namespace ralvo
