// SPDX-License-Identifier: MIT
#include "rules/Varastot.h"

#include <algorithm>
#include <limits>

#include "plandb/ParcelKilos.h"
#include "plandb/clsColKaytetytLannat.h"
#include "plandb/clsLannoitteenKaytto.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "planwindow/basLANLOMAKE.h"
#include "platform/Error.h"
#include "platform/text/FixedText.h"
#include "platform/text/Number.h"

namespace ralvo {

namespace {

// Adds up what the planned parcels use of each fertilizer and manure type, sets the stock left as
// starting stock less use but not below 0, and builds the list rows that show these figures.
// Fertilizer use is found through each parcel's summary row, manure use through the collection of
// used manure. Functions with a lower-case first letter work on their arguments; their capitalised
// namesakes pass in the plan's globals. The stock lists and the count read the stored kaytetty and
// varasto, so the stock functions must run after a change in the plan and before them.
constexpr int kIndeksiVirhe = 9;

// laskeLannoitteenKaytto catches this error and turns it into a use of 0; from kayttolistanRivit
// and asetaAloitusvarasto it reaches the caller.
[[noreturn]] void indeksivirhe() {
  throw Error(kIndeksiVirhe, QStringLiteral("Indeksi alueen ulkopuolella"));
}

// The row of a summary array, or a missing row as an error.
template <class Rivi>
const Rivi& rivi(const std::vector<Rivi>& taulukko, std::int16_t n) {
  // The sign is tested before the cast, which would turn a negative row into a huge index.
  if (n < 0 || std::size_t(n) >= taulukko.size()) indeksivirhe();
  return taulukko[std::size_t(n)];
}

// kg of one slot when it holds the fertilizer: the kilos the sheets print for
// it, so that the use is the sum of the parcels' lines.
double paikka(float ala, std::int16_t ind, float kg, std::int16_t avain) {
  return ind == avain ? parcelKilos(ala, kg) : 0.0;
}

// Takes the four slots that the grassland and berry rows have in common; the area comes separately
// because it is read from the full row.
double lannoitepaikat(const YhteenvedonLannoitepaikat& r, float ala, std::int16_t avain) {
  return paikka(ala, r.lan1Ind, r.lan1Kg, avain) + paikka(ala, r.lan2Ind, r.lan2Kg, avain) +
         paikka(ala, r.lan3Ind, r.lan3Kg, avain) + paikka(ala, r.lan4Ind, r.lan4Kg, avain);
}

// Each planned parcel names a crop group and a row in that group's summary table. A group outside
// 0..3 adds nothing, while a row number outside its table throws and ends the whole sum.
double laskeKaytto(const PlanSummaries& y, std::int16_t avain) {
  double kg = 0;
  for (std::size_t i = 1; i < y.suunnitellut.size(); ++i) {
    const tSuunniteltuLohko& s = y.suunnitellut[i];
    switch (s.iKasviryhmaNro) {
      case 0: {
        const tViljaYhteenveto& r = rivi(y.vilja, s.iYhteenvetoRivi);
        // The second slot counts whether or not the crop is an autumn cereal.
        kg += paikka(r.Pala, r.lanInd, r.lanKg, avain);
        kg += paikka(r.Pala, r.syysvilInd, r.syysvilKg, avain);
        break;
      }
      case 1: {
        const tNurmiYhteenveto& r = rivi(y.nurmi, s.iYhteenvetoRivi);
        kg += lannoitepaikat(r, r.Pala, avain);
        break;
      }
      case 2: {
        const tMuutYhteenveto& r = rivi(y.muut, s.iYhteenvetoRivi);
        kg += paikka(r.Pala, r.lanInd, r.lanKg, avain);
        kg += paikka(r.Pala, r.lan2Ind, float(r.lan2Kg), avain);
        break;
      }
      case 3: {
        const tMarjaYhteenveto& r = rivi(y.marja, s.iYhteenvetoRivi);
        kg += lannoitepaikat(r, r.Pala, avain);
        break;
      }
      default:
        break;
    }
  }
  return kg;
}

QString kokonaisina(double x) {
  return QString::number(static_cast<long long>(text::intPart(x)));
}

// Whole kg of a sum, halves up, without a sign place.
QString kiloina(double summa) {
  return kokonaisina(text::roundFigure(summa)) + QStringLiteral(" kg");
}

}  // namespace

float laskeLannoitteenKaytto(const PlanSummaries& y, std::int16_t avain) {
  // One parcel with a missing summary row makes the result 0, not the sum of the parcels counted
  // before it.
  try {
    return float(text::decimalResult(laskeKaytto(y, avain)));
  } catch (const Error&) {
    return 0;
  }
}

float LaskeLannoitteenKaytto(std::int16_t avain) {
  return laskeLannoitteenKaytto(gYhteenvedot, avain);
}

void laskeLannoiteVarastot(const PlanSummaries& y, std::vector<tLannoite>& lannoitteet) {
  for (std::size_t i = 1; i < lannoitteet.size(); ++i) {
    tLannoite& l = lannoitteet[i];
    l.kaytetty = laskeLannoitteenKaytto(y, std::int16_t(i));
    // Use above the starting stock leaves 0, while kaytetty keeps the full figure: 1000 kg at the
    // start and 1200 kg used give a stock of 0 and a use of 1200.
    l.varasto = std::max(0.0f, l.aloitusvarasto - l.kaytetty);
  }
}

void LaskeLannoiteVarastot() {
  laskeLannoiteVarastot(gYhteenvedot, gLannoitteet);
}

// Without aika the manure of every spreading time counts; with it, only the entries of that time.
float laskeLannanKaytto(const clsColKaytetytLannat& kaytetyt, const tLantalaji& laji,
                        std::optional<std::int16_t> aika) {
  // Summed as the decimals the parcels' amounts show: 1.3 and 0.1 ha at
  // 30 m3/ha is 42 m3, where a sum of singles falls short of it.
  double m3 = 0;
  // HaeLanta is asked with a 16-bit number counted from 1, so the count is capped there. The loop
  // counter is wider, or stepping past 32767 would wrap and the loop would not end.
  const std::int32_t n =
      std::min<std::int32_t>(kaytetyt.Lukumaara(), std::numeric_limits<std::int16_t>::max());
  for (std::int32_t i = 1; i <= n; ++i) {
    const clsKaytettyLanta* lanta = kaytetyt.HaeLanta(std::int16_t(i));
    if (!lanta || lanta->keyLantalaji != laji.keyLantalaji) continue;
    if (aika && lanta->levitysajankohta != *aika) continue;
    m3 += text::shownDecimal(lanta->maaraM3);
  }
  return float(text::decimalResult(m3));
}

float LaskeLannanKaytto(const tLantalaji& laji, std::optional<std::int16_t> aika) {
  return laskeLannanKaytto(gKaytetytLannat, laji, aika);
}

LannanKayttoKokonaisina lannanKayttoKokonaisina(const clsColKaytetytLannat& kaytetyt,
                                                const tLantalaji& laji) {
  // Each spreading time is rounded by itself, so the three need not add up to the rounded total:
  // 10.4 m3 at each time gives 10 + 10 + 10, though the sum 31.2 rounds to 31.
  const auto m3 = [&](std::int16_t aika) {
    return text::clng(text::roundFigure(laskeLannanKaytto(kaytetyt, laji, aika)));
  };
  return {m3(0), m3(1), m3(2)};
}

void laskeLantaVarastot(const clsColKaytetytLannat& kaytetyt, std::vector<tLantalaji>& lajit) {
  // A type missing from the used keys sums to 0 all the same, so the sum
  // alone decides.
  for (std::size_t i = 1; i < lajit.size(); ++i) {
    tLantalaji& l = lajit[i];
    const double m3 = laskeLannanKaytto(kaytetyt, l);
    // More than a 16-bit figure holds is kept at its largest value, not an
    // overflow that would stop every later stock.
    l.kaytettyM3 = m3 > std::numeric_limits<std::int16_t>::max()
                       ? std::numeric_limits<std::int16_t>::max()
                       : text::cint(m3);
    // Subtracts in int and cuts at 0 before narrowing back to 16 bits; the use taken off is the
    // capped one set just above.
    l.varastoM3 = std::int16_t(std::max(0, int(l.aloitusvarastoM3) - int(l.kaytettyM3)));
  }
}

void LaskeLantaVarastot() {
  laskeLantaVarastot(gKaytetytLannat, gLantalajit);
}

std::int16_t laskeVarastossaOlevat(const std::vector<tLannoite>& lannoitteet) {
  // The start skips index 0, and the min keeps it inside the range when the catalogue is empty.
  return std::int16_t(
      std::count_if(lannoitteet.begin() + std::min<std::size_t>(1, lannoitteet.size()),
                    lannoitteet.end(), [](const tLannoite& l) { return l.varasto > 0; }));
}

std::int16_t LaskeVarastossaOlevat() {
  return laskeVarastossaOlevat(gLannoitteet);
}

// Fertilizers come first, then manure types, each in index order and only with stock left.
QStringList varastorivit(const std::vector<tLannoite>& lannoitteet,
                         const std::vector<tLantalaji>& lajit) {
  QStringList rivit;
  for (std::size_t i = 1; i < lannoitteet.size(); ++i) {
    const tLannoite& l = lannoitteet[i];
    if (!(l.varasto > 0)) continue;
    rivit << text::rtrim(l.nimi) + QStringLiteral(" (") + text::rtrim(l.NPK) +
                 QStringLiteral(") : ") + QString::number(text::clng(l.varasto)) +
                 QStringLiteral(" kg");
  }
  for (std::size_t i = 1; i < lajit.size(); ++i) {
    const tLantalaji& l = lajit[i];
    if (l.varastoM3 > 0)
      rivit << l.nimi + QStringLiteral(" : ") + QString::number(l.varastoM3) +
                   QStringLiteral(" m3");
  }
  return rivit;
}

// Makes one block per fertilizer: a heading with the total, a line for each use, and a blank row.
// The uses are walked once for the order of the blocks and once more for each block.
std::vector<Listarivi> kayttolistanRivit(const std::vector<clsLannoitteenKaytto>& kaytot,
                                         const std::vector<tLannoite>& lannoitteet) {
  // Blocks follow the first appearance of a fertilizer in the uses, not its index: uses of 5, 2
  // and 5 give block 5, then block 2.
  std::vector<std::int32_t> jarjestys;
  for (const clsLannoitteenKaytto& k : kaytot)
    if (std::find(jarjestys.begin(), jarjestys.end(), k.lLannoitteenIndeksi) == jarjestys.end())
      jarjestys.push_back(k.lLannoitteenIndeksi);

  std::vector<Listarivi> rivit;
  for (const std::int32_t ind : jarjestys) {
    if (ind < 0 || std::size_t(ind) >= lannoitteet.size()) indeksivirhe();
    const tLannoite& l = lannoitteet[std::size_t(ind)];
    double yhteensa = 0;
    double levitys[3] = {0, 0, 0};
    // Collected apart because the heading above them needs the sums, which are known only after
    // the loop.
    std::vector<Listarivi> lohkot;
    for (const clsLannoitteenKaytto& k : kaytot) {
      if (k.lLannoitteenIndeksi != ind) continue;
      yhteensa += k.dLannoitteenKayttoKg;
      levitys[0] += k.dLanKgHaLevitys1;
      levitys[1] += k.dLanKgHaLevitys2;
      levitys[2] += k.dLanKgHaLevitys3;
      lohkot.push_back({QStringLiteral("   ") + k.sLohkonNimi.trimmed() + u'\t' +
                            kiloina(k.dLannoitteenKayttoKg),
                        k.lLohkonAvainLevylla});
    }
    QStringList osat;
    static const char* const kNimet[3] = {"I= ", "II= ", "III= "};
    // Only spreadings with an amount are named, so the heading may end in " (I= 200 kg, III= 50
    // kg)" or have no brackets.
    for (int i = 0; i < 3; ++i)
      if (levitys[i] > 0) osat << QLatin1String(kNimet[i]) + kiloina(levitys[i]);
    QString otsikko =
        l.nimi.trimmed() + QStringLiteral("  ") + l.NPK.trimmed() + u'\t' + kiloina(yhteensa);
    if (!osat.isEmpty()) otsikko += QStringLiteral(" (") + osat.join(QStringLiteral(", ")) + u')';
    // Headings carry -1 and the blank row 0 where a parcel line carries its parcel's key, so code
    // that reads a chosen row must treat these two apart.
    rivit.push_back({otsikko, -1});
    rivit.insert(rivit.end(), lohkot.begin(), lohkot.end());
    rivit.push_back({QString(), 0});
  }
  return rivit;
}

std::vector<Listarivi> aloitusvarastoRivit(const std::vector<tLannoite>& lannoitteet) {
  std::vector<Listarivi> rivit;
  // Two passes put the fertilizers with a starting stock first and the others after them, each
  // group in key order.
  for (const bool alussa : {true, false}) {
    for (std::size_t i = 1; i < lannoitteet.size(); ++i) {
      const tLannoite& l = lannoitteet[i];
      if ((l.aloitusvarasto > 0) != alussa) continue;
      // A starting stock above 0 is written with its decimals; use and remaining stock are always
      // cut to whole kilos.
      const QString aloitus = alussa ? text::cstr(l.aloitusvarasto) : kokonaisina(l.aloitusvarasto);
      rivit.push_back({text::rtrim(l.nimi) + u'\t' + aloitus + QStringLiteral(" kg\t") +
                           kokonaisina(l.kaytetty) + QStringLiteral(" kg\t") +
                           kokonaisina(l.varasto) + QStringLiteral(" kg"),
                       int(i)});
    }
  }
  return rivit;
}

void asetaAloitusvarasto(std::vector<tLannoite>& kopio, std::int16_t avain, float maara,
                         const PlanSummaries& y) {
  if (avain < 0 || std::size_t(avain) >= kopio.size()) indeksivirhe();
  tLannoite& l = kopio[std::size_t(avain)];
  l.aloitusvarasto = maara;
  // The use is cut to whole kilos before it is taken off, unlike in laskeLannoiteVarastot: 1000 kg
  // less a use of 250.7 leaves 750 here and 749.3 there.
  l.kaytetty = float(text::intPart(laskeLannoitteenKaytto(y, avain)));
  l.varasto = std::max(0.0f, l.aloitusvarasto - l.kaytetty);
}

// Places are counted from 1 and fill a column downwards before the next one starts; riveja must
// not be 0. With 10 rows and a column step of 3000, place 12 is column 1, row 1, at 240 + 3000 =
// 3240 and 550 + 360 = 910.
Rivipaikka rivinPaikka(int n, int riveja, int sarakevali) {
  const int sarake = (n - 1) / riveja;
  const int rivi = (n - 1) % riveja;
  return {240 + sarake * sarakevali, 550 + rivi * 360};
}

}  // namespace ralvo
