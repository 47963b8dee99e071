// SPDX-License-Identifier: MIT
#include "plandb/CropRowLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plandb/NameLists.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/tLannoite.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/Error.h"
#include "platform/report/DerivedColumns.h"
#include "platform/text/Number.h"

namespace ralvo {

// ---------------------------------------------------------------- the rule

int pLimitWithException(int own, int exception, bool holds) {
  return holds ? std::max(own, exception) : own;
}

int roundAsShown(double value) {
  return int(std::round(text::decimalResult(value)));
}

double fertilizerNutrient(const tLannoite& l, int nutrient, float kg) {
  const float pitoisuus = nutrient == 0 ? l.n : nutrient == 1 ? l.p : l.k;
  // As the decimals shown: 4.1 % of 500 kg is 20.5, which rounds to 21 where
  // the product of singles, 20.499998, rounded to 20.
  return text::shownDecimal(
      float(text::decimalResult(text::shownDecimal(pitoisuus) / 100 * text::shownDecimal(kg))));
}

bool fertilizerHasP(const tLannoite& l, float kg) {
  return kg * l.p > 0;
}

bool otherCropTakesLeyException(const QString& crop) {
  static const QStringList kNurmet{
      QStringLiteral("Siemennurmi timotei"),         QStringLiteral("Siemennurmi nurminata"),
      QStringLiteral("Siemennurmi koiranheinä"),     QStringLiteral("Siemennurmi w.raiheinä"),
      QStringLiteral("Ruokohelpi perustamisvuonna"), QStringLiteral("Ruokohelpi satovuosina")};
  return kNurmet.contains(crop);
}

int otherCropBeetTopsP(const QString& crop, bool basicLevel, int ownP) {
  if (crop != QStringLiteral("Sokerijuurikas") || basicLevel) return 0;
  return ownP >= 10 ? -10 : ownP > 0 ? -ownP : 0;
}

// ---------------------------------------------------------------- a stored row

namespace {

// The catalogue's fertilizer of a row's key; a key the catalogue lacks
// brings nothing, as in the windows.
const tLannoite* fertilizer(const std::vector<tLannoite>& catalogue, int key) {
  return key > 0 && key < int(catalogue.size()) ? &catalogue[size_t(key)] : nullptr;
}

bool slotHasP(const std::vector<tLannoite>& catalogue, int key, float kg) {
  const tLannoite* l = fertilizer(catalogue, key);
  return l && fertilizerHasP(*l, kg);
}

// The next-year figure a row holds for the window's P balance: the window
// shows the balance negated and rounded, and the row holds that negated.
int heldNext(double balance) {
  return -roundAsShown(-balance);
}

// The trace elements' P, where the row uses them.
double trace(const TraceElements& s) {
  return s.chkHivenet != 0 ? s.dHiventenP : 0;
}

}  // namespace

CropRowLimits cropRowLimits(const tViljaSuunnitelma& s, const std::vector<tLannoite>& catalogue) {
  CropRowLimits r{.limitN = s.tarveEuN,
                  .limitNSpring = s.tarveEuNsvKevat,
                  .limitP = s.tarveEuP,
                  .limitK = s.tarveK,
                  .nextN = s.seurVuodenN,
                  .nextEuN = s.seurVuodenEuN,
                  .nextP = s.seurVuodenP,
                  .nextEuP = s.seurVuodenEuP,
                  .nextK = s.seurVuodenK};
  const bool fertilizerP =
      slotHasP(catalogue, s.lanInd, s.lanKg) || slotHasP(catalogue, s.syysvilInd, s.syysvilKg);
  if (!s.bLannan15kgP || s.lantaEuP == 0 || fertilizerP) return r;
  // The exception holds: no fertilizer brings P, so next year's P is what
  // the manure and the trace elements leave of the limit.
  r.limitP = pLimitWithException(s.kasviEuP + s.voimaperaisyysP + s.edVuodenEuP,
                                 kViljanLannanPPoikkeus + s.edVuodenEuP, true);
  r.nextEuP = heldNext(r.limitP - s.lantaEuP - trace(s));
  // With the box for the support's terms the recommendation's next-year P is
  // the support column's; the recommendation's own takes no limit.
  if (s.ruutuYmpEhdonMukaan != 0) r.nextP = r.nextEuP;
  return r;
}

CropRowLimits cropRowLimits(const tNurmiSuunnitelma& s, const std::vector<tLannoite>& catalogue) {
  CropRowLimits r{.limitN = s.lblEuTarveYhtN,
                  .limitP = s.lblEuTarveYhtP,
                  .limitK = s.lblTarveYhtK,
                  .nextN = s.txtSeurVuodenN,
                  .nextEuN = s.lblSeurVuodenEuN,
                  .nextP = s.txtSeurVuodenP,
                  .nextEuP = s.lblSeurVuodenEuP,
                  .nextK = s.txtSeurVuodenK};
  const int kg = s.bLannan15kgP ? 15 : s.bLannan20kgP ? 20 : s.bLannan30kgP ? 30 : 0;
  const bool fertilizerP = slotHasP(catalogue, s.lan1Ind, s.lan1Kg) ||
                           slotHasP(catalogue, s.lan2Ind, s.lan2Kg) ||
                           slotHasP(catalogue, s.lan3Ind, s.lan3Kg);
  if (kg == 0 || s.lantaEuP == 0 || fertilizerP) return r;
  // The needs of the applications in use: the cuts, and the establishment's
  // application after fewer than three.
  const int h = s.korjuukerrat + 1;
  const bool e = s.iPerustaminenSyksylla != 0 || s.iPerustaminenKesalla != 0;
  int own = s.tarveP1;
  if (h > 1 || (h == 1 && e)) own += s.tarveP2;
  if (h == 3 || (h == 2 && e)) own += s.tarveP3;
  r.limitP = pLimitWithException(own, kg, true) + s.txtEdVuodenEuKorjausP;
  r.nextEuP = r.limitP - s.lblEuSaantiYhtP;
  return r;
}

CropRowLimits cropRowLimits(const tMuutSuunnitelma& s, const std::vector<tLannoite>& catalogue) {
  CropRowLimits r{.limitN = s.tarveEuN,
                  .limitP = s.tarveEuP,
                  .limitK = s.tarveK,
                  .nextN = s.txtSeurVuodenN,
                  .nextEuN = s.lblSeurVuodenEuN,
                  .nextP = s.txtSeurVuodenP,
                  .nextEuP = s.lblSeurVuodenEuP,
                  .nextK = s.txtSeurVuodenK};
  const bool fertilizerP =
      slotHasP(catalogue, s.lanInd, s.lanKg) || slotHasP(catalogue, s.lan2Ind, s.lan2Kg);
  if (!s.bLannan15kgP || s.lblEuLantaP == 0 || fertilizerP) return r;
  const QString crop = s.lstKasvi > 0 && s.lstKasvi < gMuutKasvit.size()
                           ? gMuutKasvit[s.lstKasvi].trimmed()
                           : s.txtKasvilaji.trimmed();
  const int beside = s.txtEdVuodenEuKorjausP + s.txtEuVapaaP;
  // The row keeps no crop's own limit: read as the earlier program stored
  // it, the crop's with last year's correction and the typed one. (The
  // exception is set only where the crop's is below its amount, so a limit
  // stored at the amount reads alike.)
  const int own = s.tarveEuP - beside;
  // "Juurikkaan naatit kynnetty" as the previous crop.
  const int previous = s.lstEsikasvi == 10 ? otherCropBeetTopsP(crop, s.chkYmpP != 0, own) : 0;
  int exception = 15;
  if (otherCropTakesLeyException(crop)) {
    // 20 or 30 by the parcel's classes, which the row does not keep: the
    // amount its next-year P was counted from, as the earlier program and
    // every version since count it.
    const int counted =
        roundAsShown(s.lblSeurVuodenEuP - beside - previous + s.lblEuLantaP + trace(s));
    exception = std::abs(counted - 20) <= 1 ? 20 : std::abs(counted - 30) <= 1 ? 30 : 0;
    if (exception == 0) {
      r.pReadable = false;
      r.pProblem = QStringLiteral(
          "lannan P-poikkeuksen määrä (20 vai 30 kg) ei selviä suunnitelmaan tallennetuista "
          "luvuista.");
      r.limitP = r.nextP = r.nextEuP = 0;
      return r;
    }
  }
  r.limitP = pLimitWithException(own, exception, true) + beside;
  r.nextEuP = heldNext(r.limitP + previous - s.lblEuLantaP - trace(s));
  if (s.chkVaihdaYmp != 0) r.nextP = r.nextEuP;
  return r;
}

CropRowLimits cropRowLimits(const tMarjaSuunnitelma& s) {
  // No exception: the samples' limit with last year's correction, and next
  // year's P what the supply leaves of it, as the row holds them.
  return {.limitN = s.lblTarveYhtN,
          .limitP = s.lblTarveYhtP,
          .limitK = s.lblTarveYhtK,
          .nextN = s.txtSeurVuodenN,
          .nextEuN = s.txtSeurVuodenN,
          .nextP = s.txtSeurVuodenP,
          .nextEuP = s.txtSeurVuodenP,
          .nextK = s.txtSeurVuodenK};
}

namespace {
// The berry row holds no fertilizer names to read its limit from.
CropRowLimits limitsOf(const tMarjaSuunnitelma& s) {
  return cropRowLimits(s);
}
template <class S>
CropRowLimits limitsOf(const S& s) {
  return cropRowLimits(s, gLannoitteet);
}
}  // namespace

bool loadedCropRowLimits(const QString& group, CropRowLimits& limits) {
  return visitLoadedCropRecord(group, [&](const auto& s) { limits = limitsOf(s); });
}

QString unreadablePText(const CropRowLimits& limits) {
  return QStringLiteral(
             "Lohkon tallennetusta suunnitelmasta ei voida lukea P-rajaa eikä seuraavalle vuodelle "
             "siirtyvää fosforia: ") +
         limits.pProblem + QStringLiteral(" Suunnittele lohko uudelleen.");
}

// ---------------------------------------------------------------- the sheets

namespace {

const QStringList kFigureNames = {
    QStringLiteral("rajaN"),         QStringLiteral("rajaNKevat"),
    QStringLiteral("rajaP"),         QStringLiteral("rajaK"),
    QStringLiteral("seurVuodelleN"), QStringLiteral("seurVuodelleEuN"),
    QStringLiteral("seurVuodelleP"), QStringLiteral("seurVuodelleEuP"),
    QStringLiteral("seurVuodelleK")};

std::vector<report::Value> figuresOf(const CropRowLimits& r) {
  const auto n = [](int v) { return report::Value::num(v); };
  const auto p = [&](int v) {
    return r.pReadable ? n(v) : report::Value::str(QStringLiteral("?"));
  };
  return {n(r.limitN),   n(r.limitNSpring), p(r.limitP),   n(r.limitK), n(-r.nextN),
          n(-r.nextEuN), p(-r.nextP),       p(-r.nextEuP), n(-r.nextK)};
}

template <class R, class F>
report::DerivedColumns figuresFor(const QString& table, std::span<const PlanColumn<R>> columns,
                                  F limits) {
  report::DerivedColumns d;
  d.table = table;
  d.names = kFigureNames;
  for (const PlanColumn<R>& c : columns) d.inputs << QLatin1String(c.name);
  d.figures = [columns, limits](std::span<const db::Value> values) {
    R row;
    try {
      readColumns(values, row, columns);
    } catch (const Error&) {
      // A row the readers refuse too: no figures.
      clearCurrentError();
      return std::vector<report::Value>(size_t(kFigureNames.size()));
    }
    return figuresOf(limits(row));
  };
  return d;
}

}  // namespace

void installCropRowFigures() {
  report::setDerivedColumns(
      {figuresFor<tViljaSuunnitelma>(
           QStringLiteral("VILJA"), viljaSarakkeet(),
           [](const tViljaSuunnitelma& s) { return cropRowLimits(s, gLannoitteet); }),
       figuresFor<tNurmiSuunnitelma>(
           QStringLiteral("NURMI"), nurmiSarakkeet(),
           [](const tNurmiSuunnitelma& s) { return cropRowLimits(s, gLannoitteet); }),
       figuresFor<tMuutSuunnitelma>(
           QStringLiteral("MUUT"), muutSarakkeet(),
           [](const tMuutSuunnitelma& s) { return cropRowLimits(s, gLannoitteet); }),
       figuresFor<tMarjaSuunnitelma>(QStringLiteral("MARJA"), marjaSarakkeet(),
                                     [](const tMarjaSuunnitelma& s) { return cropRowLimits(s); })});
}

}  // namespace ralvo
