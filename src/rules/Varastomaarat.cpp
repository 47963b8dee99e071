// SPDX-License-Identifier: MIT
#include "rules/Varastomaarat.h"

#include <cmath>

#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "platform/text/FixedText.h"
#include "platform/text/Number.h"
#include "rules/FertilizerCatalogue.h"

namespace ralvo {

namespace {

// The whole part with a sign place.
QString kokonaisosaEtumerkein(double x) {
  return text::str(static_cast<long long>(text::intPart(x)));
}

QString lannoitteenNimi(const tLannoite& f, const QString& erotin) {
  return text::rtrim(f.nimi) + erotin + text::rtrim(f.NPK);
}

}  // namespace

std::vector<Listarivi> varastomaaraRivit(const std::vector<tLannoite>& lannoitteet) {
  std::vector<Listarivi> rivit;
  // Index 0 is passed over, and the index goes into the row as its key, which leaves 0 free for
  // rows that stand for no fertilizer.
  for (std::size_t i = 1; i < lannoitteet.size(); ++i) {
    const tLannoite& f = lannoitteet[i];
    if (f.varasto > 0)
      rivit.push_back({lannoitteenNimi(f, QStringLiteral(", ")) + u'\t' +
                           kokonaisosaEtumerkein(f.varasto) + QStringLiteral(" kg"),
                       int(i)});
  }
  return rivit;
}

std::vector<Listarivi> kaytetytLannoitteetRivit(const std::vector<tLannoite>& lannoitteet) {
  std::vector<Listarivi> rivit;
  double summa = 0;
  for (std::size_t i = 1; i < lannoitteet.size(); ++i) {
    const tLannoite& f = lannoitteet[i];
    if (f.kaytetty <= 0) continue;
    rivit.push_back({lannoitteenNimi(f, QStringLiteral(",  ")) + QStringLiteral("    \t") +
                         kokonaisosaEtumerkein(f.kaytetty) + QStringLiteral(" kg"),
                     int(i)});
    // The sum takes the decimals, not the whole kilos of the lines, so the total can differ from
    // adding up the lines: 10.6 twice shows 10 and 10 but a total of 21.
    summa += text::shownDecimal(f.kaytetty);
  }
  // The total appears only below at least one fertilizer; its key 0 matches none of the rows
  // above.
  if (!rivit.empty())
    rivit.push_back({QStringLiteral("Yhteensä: \t") +
                         kokonaisosaEtumerkein(text::roundFigure(summa)) + QStringLiteral(" kg"),
                     0});
  return rivit;
}

std::vector<Listarivi> kaytetytLannatRivit(const std::vector<tLantalaji>& lajit) {
  std::vector<Listarivi> rivit;
  // Wider than the 16-bit amounts it adds, so many large manure types cannot overflow the total.
  long long summa = 0;
  for (std::size_t i = 1; i < lajit.size(); ++i) {
    const tLantalaji& l = lajit[i];
    if (l.kaytettyM3 <= 0) continue;
    rivit.push_back(
        {text::rtrim(l.nimi) + u'\t' + text::str(l.kaytettyM3) + QStringLiteral(" m3"), int(i)});
    summa += l.kaytettyM3;
  }
  if (!rivit.empty())
    rivit.push_back({QStringLiteral("Yhteensä: \t") + text::str(summa) + QStringLiteral(" m3"), 0});
  return rivit;
}

// Works in two passes: the uses are first gathered per fertilizer, then described, so that a
// fertilizer chosen as both main and spring gets one pair of lines with its whole use.
std::vector<tKulutusselite> kulutusselitteet(std::span<const tValittuAnnos> valitut, float pala,
                                             const std::vector<tLannoite>& lannoitteet) {
  struct Kulutus {
    std::int16_t avain;
    long long kg;
  };
  std::vector<Kulutus> kulutukset;
  for (const tValittuAnnos& v : valitut) {
    // Skips rows without a choice, keys outside the catalogue and amounts that are not positive;
    // the second pass relies on this when it indexes by key.
    if (v.avain <= 0 || std::size_t(v.avain) >= lannoitteet.size() || v.kgHa <= 0) continue;
    // Adding 5 before cutting to tens rounds to the nearest 10, halves up: 333 kg/ha on 1.5 ha is
    // 499.5, then 504.5 / 10 cut to 50, so 500 kg. Each row is rounded before rows are added
    // together, so two uses of 14 kg make 20.
    const auto kg = static_cast<long long>(text::intPart(text::decimalResult(
                        (text::shownDecimal(v.kgHa) * text::shownDecimal(pala) + 5) / 10))) *
                    10;
    // Comparing with the first entry is enough for a main row followed by one spring row.
    if (!kulutukset.empty() && kulutukset.front().avain == v.avain)
      kulutukset.front().kg += kg;
    else
      kulutukset.push_back({v.avain, kg});
  }
  std::vector<tKulutusselite> selitteet;
  for (const Kulutus& k : kulutukset) {
    const tLannoite& f = lannoitteet[std::size_t(k.avain)];
    if (f.varasto <= 0) continue;  // not in the list
    // The remainder is not held at 0: a stock of 500 kg and a use of 620 kg show -120, which tells
    // the user how much is lacking.
    const auto jaljella = static_cast<long long>(text::intPart(f.varasto)) - k.kg;
    // The word is hyphenated across the two texts, so rivi2 has to be shown directly below rivi1.
    selitteet.push_back({k.avain,
                         f.nimi.trimmed() + QStringLiteral(" :  lohkolle kuluu ") +
                             text::str(k.kg) + QStringLiteral(" kg. Valin-"),
                         QStringLiteral("nan jälkeen varastoa olisi jäljellä ") +
                             text::str(jaljella) + QStringLiteral(" kg.")});
  }
  return selitteet;
}

}  // namespace ralvo
