// SPDX-License-Identifier: MIT
#include "frame/RowCalculator.h"

#include <algorithm>

#include "frame/PERUS.h"
#include "plandb/State.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace ralvo {

// Turns numbers and explanations into calculator rows and reads them back from the row text alone,
// so the sum and the printed layout depend on rows keeping the form laskimenRivi gives them. Both
// take their numbers through rivinLuku. Text widths come from the caller's measuring function, so
// no window is needed here. The one state kept is the transfer choices.
tLaskimenSiirtotapa gLaskimenSiirtotapa;

namespace {
// The choices last as long as the program.
const bool kSiirtotapaNollataan = ProgramState::addPart([] { gLaskimenSiirtotapa.reset(); });
}  // namespace

std::optional<QString> laskimenLuku(const QString& luku) {
  const QString pilkulla = PistePilkuksi(luku);
  if (!text::isNumeric(pilkulla)) return std::nullopt;
  return pilkulla;
}

QString laskimenRivi(const QString& luku, const QString& selite, const Tekstinleveys& leveys,
                     double rivinLeveys) {
  qsizetype alku = 0;
  while (alku < luku.size() && luku[alku] == u' ') ++alku;
  QString n = luku.mid(alku);
  if (!n.startsWith(u'+') && !n.startsWith(u'-')) n.prepend(u'+');
  // The count ends the padding even when the measured width stops growing, for example with a
  // measure that gives blanks no width.
  for (int lisatty = 0; lisatty < 50 && leveys(n) < rivinLeveys; ++lisatty) n += u' ';
  QString rivi = u' ' + n;
  if (!selite.trimmed().isEmpty()) rivi += u'[' + selite + u']';
  return rivi;
}

QString rivinLuku(const QString& rivi) {
  const qsizetype i = rivi.indexOf(u'[');
  return (i < 0 ? rivi : rivi.left(i)).trimmed();
}

QString rivinSelite(const QString& rivi) {
  const qsizetype alku = rivi.indexOf(u'[');
  if (alku < 0) return {};
  const qsizetype loppu = rivi.indexOf(u']');
  // Without a "]", or with one only before the "[", the rest of the row is the explanation: "+5
  // [pelto" gives "pelto".
  if (loppu <= alku) return rivi.mid(alku + 1).trimmed();
  return rivi.mid(alku + 1, loppu - alku - 1).trimmed();
}

QString rivienSumma(const QStringList& rivit) {
  double summa = 0;
  qsizetype desimaaleja = 0;
  for (const QString& rivi : rivit) {
    const QString luku = rivinLuku(rivi);
    const std::optional<double> arvo = text::parseNumber(luku);
    if (!arvo) return QStringLiteral(" ? ");
    summa += *arvo;
    const qsizetype pilkku = luku.indexOf(text::kDecimalSeparator);
    // "+1,25" has five characters and its comma at position 2, which leaves 5 - 2 - 1 = 2
    // decimals.
    if (pilkku >= 0) desimaaleja = std::max(desimaaleja, luku.size() - pilkku - 1);
  }
  if (desimaaleja == 0) return text::format(summa, QStringLiteral("+0;-0"));
  const QString nollat(desimaaleja, u'0');
  return text::format(summa, QStringLiteral("+0.") + nollat + QStringLiteral(";-0.") + nollat);
}

QString vastaluku(const QString& luku) {
  const QString pilkulla = PistePilkuksi(luku);
  const std::optional<double> arvo = text::parseNumber(pilkulla);
  return arvo ? text::cstr(-*arvo) : pilkulla;
}

QString siirronSelite(const QString& nimi, const QString& kasvi, const tLaskimenSiirtotapa& tapa) {
  const QString n = tapa.mbSiirraNimi ? nimi : QString();
  const QString k = tapa.mbSiirraKasvilaji ? kasvi : QString();
  // Trimming only decides whether a part counts as empty; the parts themselves are joined as they
  // were given.
  if (!n.trimmed().isEmpty() && !k.trimmed().isEmpty()) return n + QStringLiteral(",  ") + k;
  return n.trimmed().isEmpty() ? k : n;
}

Tulostesijoittelu tulostesijoittelu(const QStringList& rivit, const QString& summa,
                                    const Tekstinleveys& leveys, double rivinKorkeus,
                                    double sivunKorkeus) {
  Tulostesijoittelu s;
  const auto kokonaisosa = [](const QString& luku) {
    const qsizetype pilkku = luku.indexOf(text::kDecimalSeparator);
    return pilkku < 0 ? luku : luku.left(pilkku);
  };
  const qsizetype pilkku = summa.indexOf(text::kDecimalSeparator);
  // The sum is printed from the left margin with "= " before it, so its own comma falls exactly at
  // b, and the rows are aligned to that.
  s.b = kTulosteenReunus + leveys(QStringLiteral("= ") + kokonaisosa(summa));
  s.c = s.b + (pilkku < 0 ? 0.0 : leveys(summa.mid(pilkku + 1))) + 1;

  double y = kTulosteenReunus;
  // A line that would run past the bottom margin goes to the next page.
  const auto rivinPaikka = [&] {
    // The first test keeps a row at the top of a page where it is, so a row taller than the page
    // adds no blank page. With a height of 29.7 and rows of 0.5, a row at 26.5 stays, while one at
    // 27.0 would end at 27.5, past 27.2, and moves on.
    if (y > kTulosteenReunus && y + rivinKorkeus > sivunKorkeus - kTulosteenReunus) {
      ++s.sivuja;
      y = kTulosteenReunus;
    }
    return y;
  };
  double oikea = kTulosteenReunus;
  for (const QString& rivi : rivit) {
    const QString luku = rivinLuku(rivi);
    const double x = s.b - leveys(kokonaisosa(luku));
    const double ry = rivinPaikka();
    s.tekstit.push_back({x, ry, s.sivuja - 1, luku});
    oikea = std::max(oikea, x + leveys(luku));
    const QString selite = rivinSelite(rivi);
    if (!selite.isEmpty()) s.tekstit.push_back({s.c, ry, s.sivuja - 1, selite});
    y += rivinKorkeus;
  }
  // The line takes a row's height of its own and is placed like a row, so it can open a new page,
  // and the sum after it can do so too.
  s.viivanY = rivinPaikka();
  s.viivanSivu = s.sivuja - 1;
  s.viivanLoppu = oikea;
  y += rivinKorkeus;
  const double sy = rivinPaikka();
  s.tekstit.push_back({kTulosteenReunus, sy, s.sivuja - 1, QStringLiteral("= ") + summa});
  return s;
}

Laskimenpaikka laskimenPaikka(int ikkunanYla, int kehyksenKorkeus, int ruudunYla, int ikkunanVasen,
                              int ruudunVasen, int ruudunLeveys, int laskimenLeveys,
                              int naytonLeveys, int naytonKorkeus) {
  Laskimenpaikka p;
  p.yla = ikkunanYla + kehyksenKorkeus + ruudunYla;
  // Dividing by 2.0 keeps the halves until clng rounds once. Window left 1000, pane left 200, pane
  // width 5000 and calculator width 3000 give 1000 + 200 + 2500 - 1500 = 2200.
  p.vasen = text::clng(ikkunanVasen + ruudunVasen + ruudunLeveys / 2.0 - laskimenLeveys / 2.0);
  if (p.yla < 0) p.yla = 0;
  if (p.yla > naytonKorkeus) p.yla = naytonKorkeus - 400;
  if (p.vasen < 0) p.vasen = 0;
  if (p.vasen > naytonLeveys - 400) p.vasen = naytonLeveys - 400;
  return p;
}

}  // namespace ralvo
