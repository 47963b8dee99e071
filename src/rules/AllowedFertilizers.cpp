// SPDX-License-Identifier: MIT
#include "rules/AllowedFertilizers.h"

#include <algorithm>

#include "platform/text/FixedText.h"
#include "platform/ui/Messages.h"
#include "rules/FertilizerCatalogue.h"

namespace ralvo {

namespace {

// Turns the allowed flags of a fertilizer catalogue into text rows that can be marked, and turns
// the marked rows back into flags. The link between the two is position alone, so the rows must
// not be sorted or filtered between RajoituksenRivit and AsetaSallitut. Entry 0 of the catalogue
// is passed over in every loop. OnkoVainYksiLannoiteKaytossa reads the shared gLannoitteet, while
// the other functions work on what they are given.
QString nimiJaAnalyysi(const tLannoite& l) {
  return text::rtrim(l.nimi.str()) + QStringLiteral(" (") + text::rtrim(l.NPK.str()) +
         QLatin1Char(')');
}

const QString kYksiKaytossa = QStringLiteral("Käytössä on oltava vähintään 1 lannoite");

}  // namespace

QStringList RajoituksenRivit(const std::vector<tLannoite>& lannoitteet) {
  QStringList rivit;
  // Only the flag value -1 gives a plus. An empty catalogue, or one with nothing but entry 0,
  // gives no rows.
  for (std::size_t i = 1; i < lannoitteet.size(); ++i)
    rivit << (lannoitteet[i].sallittuLohkolla == -1 ? QStringLiteral("+  ")
                                                    : QStringLiteral("-  ")) +
                 nimiJaAnalyysi(lannoitteet[i]);
  return rivit;
}

QString VaihdettuRivi(const QString& rivi) {
  return MerkittyRivi(rivi, !rivi.startsWith(u'+'));
}

QString MerkittyRivi(const QString& rivi, bool plus) {
  // Whatever stands first is replaced, and the rest is kept; an empty row becomes the bare sign.
  return (plus ? QStringLiteral("+") : QStringLiteral("-")) + rivi.mid(1);
}

// The first three groups have flags of their own, so one fertilizer can belong to several of them.
// The last three read the same kaytto value and therefore exclude each other.
bool KuuluuRyhmaan(const tLannoite& l, LannoiteRyhma ryhma) {
  switch (ryhma) {
    case LannoiteRyhma::Luomu:
      return l.bLuomuLannoite;
    case LannoiteRyhma::Vede:
      return l.bVedeLannoite;
    case LannoiteRyhma::Zazazuv:
      return l.bZazazuvnLannoite;
    case LannoiteRyhma::Peruna:
      return l.kaytto == 1;
    case LannoiteRyhma::Juurikas:
      return l.kaytto == 2;
    case LannoiteRyhma::Puutarha:
      return l.kaytto == 3;
  }
  return false;
}

QString RyhmaPuuttuu(LannoiteRyhma ryhma) {
  switch (ryhma) {
    case LannoiteRyhma::Luomu:
      return QStringLiteral("Lannoiteluetteloon ei ole merkitty LUOMU-lannoitteita.");
    case LannoiteRyhma::Vede:
      return QStringLiteral("Lannoiteluetteloon ei ole merkitty Zavoruvo lannoitteita.");
    case LannoiteRyhma::Zazazuv:
      return QStringLiteral("Lannoiteluetteloon ei ole merkitty Zazazuvn lannoitteita.");
    default:
      return QStringLiteral("Lannoiteluetteloon ei ole merkitty kyseisiä lannoitteita.");
  }
}

bool MerkitseRyhma(const std::vector<tLannoite>& lannoitteet, LannoiteRyhma ryhma, bool plus,
                   QStringList& rivit) {
  bool loytyi = false;
  for (std::size_t i = 1; i < lannoitteet.size(); ++i) {
    if (!KuuluuRyhmaan(lannoitteet[i], ryhma)) continue;
    // Set before the row is looked up, so the result tells whether the group has members, not
    // whether a row was rewritten.
    loytyi = true;
    const qsizetype rivi = qsizetype(i) - 1;
    // Protects against a list shorter than the catalogue.
    if (rivi < rivit.size())
      rivit[rivi] =
          (plus ? QStringLiteral("+ ") : QStringLiteral("- ")) + nimiJaAnalyysi(lannoitteet[i]);
  }
  return loytyi;
}

bool AsetaSallitut(std::vector<tLannoite>& lannoitteet, const QStringList& rivit) {
  const bool jokin =
      std::any_of(rivit.begin(), rivit.end(), [](const QString& r) { return r.startsWith(u'+'); });
  // Tested before the loop writes anything, so a refusal leaves the old flags whole.
  if (!jokin) {
    ui::warning(kYksiKaytossa);
    return false;
  }
  for (std::size_t k = 1; k < lannoitteet.size(); ++k) {
    const qsizetype rivi = qsizetype(k) - 1;
    // A fertilizer without a row is set to not allowed.
    lannoitteet[k].sallittuLohkolla =
        (rivi < rivit.size() && rivit[rivi].startsWith(u'+')) ? -1 : 0;
  }
  return true;
}

bool OnkoVainYksiLannoiteKaytossa() {
  int sallittuja = 0;
  // Counts any flag other than 0 as allowed. Zero allowed gives true as well as one, and the
  // warning is already shown here, so the caller only has to stop.
  for (std::size_t i = 1; i < gLannoitteet.size(); ++i)
    if (gLannoitteet[i].sallittuLohkolla != 0) ++sallittuja;
  if (sallittuja > 1) return false;
  ui::warning(kYksiKaytossa);
  return true;
}

}  // namespace ralvo
