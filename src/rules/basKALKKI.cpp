// SPDX-License-Identifier: MIT
#include "rules/basKALKKI.h"

#include <array>
#include <cmath>

#include "plandb/MissingRow.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/tLohko.h"
#include "platform/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Pointer.h"
#include "rules/basLUOKAT.h"

namespace ralvo {

// Works out how much lime a soil needs for a wanted rise in pH, what pH a given amount reaches and
// which pH range a fertility class covers, and stores one parcel's lime plan. The calculations
// rest on the soil type and humus texts, from which the helpers pick a lime factor or a pH
// correction. A plan is a row in KALKKI that holds its parcel's key, while the parcel's row in
// LOHKOT holds the plan's key, so saving and deleting touch both tables. HaeKalkitus fills this
// shared record, and TallennaKalkitus and NaytaKalkitus take the plan from it. Saving adds a row
// without looking for an earlier one, so an old plan has to be deleted first.
tKalkitussuunnitelma gKalkitussuunnitelma;
// The constant exists only so that addPart runs during static initialisation; it registers a
// function that puts the shared record back to its default state.
[[maybe_unused]] static const bool kKalkitusOsana =
    PlanState::addPart([] { gKalkitussuunnitelma = tKalkitussuunnitelma(); });

namespace {

using R = tKalkitussuunnitelma;
// Reading and saving both go through this table, so a field left out of it is neither loaded nor
// stored. The two keys are marked as links because saveLimePlan writes them in a separate call.
const PlanColumn<R> kSarakkeet[] = {
    PLAN_LINK(keyKalkki),  PLAN_LINK(fKeyLohko),        PLAN_FIELD(kasvi), PLAN_CUT(txtKasvi, 20),
    PLAN_FIELD(tavoitePh), PLAN_CUT(txtKalkkilaji, 30), PLAN_FIELD(tHa),   PLAN_FIELD(yhteensa),
};

const QString kKalkki = QStringLiteral("KALKKI");
const QString kEiArvoa = QStringLiteral(" ?");
const QString kViiva = QStringLiteral("-");
const QString kLiejusavi = QStringLiteral("LjS, liejusavi");

// The humus classes of the rules, from the least humus up; -1 for any other.
int multavuusluokka(const QString& multavuus) {
  // The position in this list is used as an index into the lime factors and the pH corrections, so
  // the order must match theirs.
  static const QString kMultavuudet[] = {
      QStringLiteral("vm, vähämultainen"), QStringLiteral("m, multava"),
      QStringLiteral("rm, runsasmultainen"), QStringLiteral("erm, erit.runsasm.")};
  for (int i = 0; i < 4; ++i)
    if (multavuus == kMultavuudet[i]) return i;
  return -1;
}

// Tonnes of lime per hectare that raise the pH by 0.4; 0 when the soil has
// none. A soil type that is no soil of the card ("-" among them) has none.
int kalkkikerroin(const QString& maalaji, const QString& multavuus, const QString& etuliite) {
  const QString m = maalaji.trimmed();
  if (!onkoMaalaji(m)) return 0;
  const std::int16_t ryhma = HaeMaalajiryhma(m);
  // Gyttja clay takes lime like the organic soils it lies among.
  if (ryhma == kEloperaiset || m == kLiejusavi) return 10;
  const int h = multavuusluokka(multavuus.trimmed());
  if (h < 0) return 0;
  using Rivi = std::array<int, 4>;
  // The row is chosen by soil and the column by humus: "AS, aitosavi" with "m, multava" gives 7,
  // any other clay with the same humus 5.
  if (ryhma == kSavimaat)
    return (m == QStringLiteral("AS, aitosavi") ? Rivi{6, 7, 8, 9} : Rivi{4, 5, 7, 8})[h];
  // The prefix "s, savinen" alone moves a soil to the higher row, whatever its type; with "m,
  // multava" the factor is then 4 instead of 3.
  const bool hienojakoinen =
      etuliite.trimmed() == QStringLiteral("s, savinen") || m == QStringLiteral("Hs, hiesu") ||
      m == QStringLiteral("HsMr, hiesumoreeni") || m == QStringLiteral("He, hiue");
  return (hienojakoinen ? Rivi{3, 4, 6, 7} : Rivi{2, 3, 5, 6})[h];
}

// The soil and humus say whether a pH class can be given at all.
bool luokiteltavissa(const QString& maalaji, const QString& multavuus) {
  if (!onkoMaalaji(maalaji)) return false;
  // Organic soils are classed without a humus class, so "-" rules out only the others. Both texts
  // must come trimmed, as they are compared whole.
  return multavuus != kViiva || HaeMaalajiryhma(maalaji) == kEloperaiset;
}

struct Korjaus {
  float ala, yla;
};

// What the soil and humus add to both ends of a class's base range.
Korjaus phKorjaus(const QString& luokka, const QString& maalaji, const QString& multavuus) {
  const std::int16_t ryhma = HaeMaalajiryhma(maalaji);
  const int h = multavuusluokka(multavuus);
  if (ryhma == kEloperaiset) {
    const bool multamaa = maalaji == QStringLiteral("Mm, multamaa") ||
                          maalaji == QStringLiteral("Jm, järvimuta") ||
                          maalaji == QStringLiteral("Lj, lieju");
    return multamaa ? Korjaus{0.2f, 0.2f} : Korjaus{0, 0};
  }
  if (ryhma == kKivennaismaat) {
    // The more humus, the smaller the correction: 0.7 for "vm, vähämultainen" down to 0.3 for
    // "erm, erit.runsasm.".
    constexpr float kKorjaus[] = {0.7f, 0.6f, 0.5f, 0.3f};
    return h < 0 ? Korjaus{0, 0} : Korjaus{kKorjaus[h], kKorjaus[h]};
  }
  // In the remaining soil groups the correction also depends on the class when humus is low.
  // "Hyvä" gets different ends there so that it meets the class above: with the least humus it
  // ends at 5.9 + 1.2 = 7.1, and "Korkea" begins at 6.0 + 1.2 = 7.2.
  const bool korkea = luokka == QStringLiteral("Arv. korkea") || luokka == QStringLiteral("Korkea");
  const bool hyva = luokka == QStringLiteral("Hyvä");
  switch (h) {
    case 0:  // vm
      if (korkea) return {1.2f, 1.2f};
      if (hyva) return {1.1f, 1.2f};
      if (luokka == QStringLiteral("Tyydyttävä")) return {1.1f, 1.1f};
      return {1.0f, 1.0f};
    case 1:  // m
      if (korkea) return {0.9f, 0.9f};
      if (hyva) return {0.8f, 0.9f};
      return {0.8f, 0.8f};
    case 2:
      return {0.6f, 0.6f};
    case 3:
      return {0.4f, 0.4f};
    default:
      return {0, 0};
  }
}

}  // namespace

std::span<const PlanColumn<tKalkitussuunnitelma>> kalkkiSarakkeet() {
  return kSarakkeet;
}

// The factor is tonnes per 0.4 of pH, so the need is factor times rise over 0.4, rounded to whole
// tonnes: factor 4 and a rise of 0.6 give 6 t/ha. When no amount can be given the user sees a
// warning and the caller gets -1.
int LaskeKalkitustarve(float nousu, const QString& maalaji, const QString& multavuus,
                       const QString& etuliite) {
  const int c = kalkkikerroin(maalaji, multavuus, etuliite);
  // The rise as the decimal it shows: with a factor of 2, 0.3 gives
  // 1.5 + 0.5 = 2 t/ha whichever side of 0.3 its single falls.
  const double tarve = c == 0 ? 0 : text::roundFigure(c * text::shownDecimal(nousu) / 0.4);
  // Written as a negated comparison so that a NaN also ends up here; the bound keeps the cast to
  // int below within range.
  if (c == 0 || !(std::fabs(tarve) < 1e9)) {
    ui::messageBox(QStringLiteral("Ohjelma ei löydä oikeaa kalkitusmäärää (t/ha)"), ui::Buttons::Ok,
                   ui::Icon::Warning);
    return -1;
  }
  return int(tarve);
}

// The reverse of LaskeKalkitustarve. Dividing the amount by the product factor turns it into the
// tonnes the lime factor is meant for: 4 t/ha with a product factor of 0.8 counts as 5 t, which at
// a lime factor of 5 lifts pH 5.5 by 0.4 to 5.9.
QString LaskeSaavutettavaPh(float ph, float tHa, const QVariant& tuotekerroin,
                            const QString& maalaji, const QString& multavuus,
                            const QString& etuliite) {
  const int c = kalkkikerroin(maalaji, multavuus, etuliite);
  // Set by the conversion below; a variant that does not hold a number leaves it false, and the
  // result is then " ?".
  bool luku = false;
  // A single factor counts as the decimal it shows (0.8, not 0.80000001).
  const double kerroin = tuotekerroin.typeId() == QMetaType::Float
                             ? text::shownDecimal(tuotekerroin.toFloat(&luku))
                             : tuotekerroin.toDouble(&luku);
  // Both divisors tested before dividing.
  if (c == 0 || !luku || kerroin == 0 || !std::isfinite(kerroin)) return kEiArvoa;
  // pH 5.1 + 0.4 x 5 / 8 is 5.35 -> 5.4 in decimals; the singles fall short.
  const double nousu = 0.4 * (text::shownDecimal(tHa) / kerroin) / c;
  const double tulos = text::roundFigure(10.0 * (text::shownDecimal(ph) + nousu)) / 10.0;
  // A result outside pH 4 to 8 is shown as unknown, not cut to the limit.
  if (!std::isfinite(tulos) || tulos > 8 || tulos < 4) return kEiArvoa;
  return text::str(tulos);
}

bool HaePhLuokanRajat(const QString& luokka, const QString& maalaji, const QString& multavuus,
                      float& alaraja, float& ylaraja) {
  const QString l = luokka.trimmed();
  const QString m = maalaji.trimmed();
  const QString h = multavuus.trimmed();
  // Returns before alaraja and ylaraja are written, so the caller's values survive a refusal.
  if (l == kViiva || !luokiteltavissa(m, h)) return false;
  struct Perus {
    const char* luokka;
    float ala, yla;
  };
  // Base ranges before the soil correction, both ends included and in steps of 0.1, so one class
  // ends at 5.5 and the next begins at 5.6. With a correction of 0.2 "Hyvä" becomes 5.8 to 6.1.
  static constexpr Perus kPerus[] = {
      {"Arv. korkea", 6.4f, 13.0f}, {"Korkea", 6.0f, 6.3f},   {"Hyvä", 5.6f, 5.9f},
      {"Tyydyttävä", 5.2f, 5.5f},   {"Välttävä", 4.8f, 5.1f}, {"Huononlainen", 4.4f, 4.7f},
      {"Huono", 0.0f, 4.3f},
  };
  float ala = 0, yla = 0;
  for (const Perus& p : kPerus)
    if (l == QString::fromUtf8(p.luokka)) {
      ala = p.ala;
      yla = p.yla;
    }
  const Korjaus k = phKorjaus(l, m, h);
  // Summed as the decimals of the tables: 5.2 + 0.2 is 5.4, where the sum of
  // the singles is 5.3999996 (the middle of a class is rounded from these).
  alaraja = float(text::decimalResult(text::shownDecimal(ala) + text::shownDecimal(k.ala)));
  ylaraja = float(text::decimalResult(text::shownDecimal(yla) + text::shownDecimal(k.yla)));
  return true;
}

bool HaeKalkituksenPhLuokka(QString& luokka, float ph, const QString& maalaji,
                            const QString& multavuus) {
  const QString m = maalaji.trimmed();
  const QString h = multavuus.trimmed();
  if (!luokiteltavissa(m, h)) return false;
  float ala = 0, yla = 0;
  // The limits are required by the call but not used here. When no class is found luokka has
  // already been overwritten with "-"; only the earlier return leaves it untouched.
  luokka = HaePhLuokka(ph, m, h, ala, yla);
  return luokka != kViiva;
}

// Clears the contents but keeps keyKalkki and fKeyLohko, unlike the registered reset, which
// replaces the whole record.
void clearLimePlan(tKalkitussuunnitelma& k) {
  k.kasvi = -1;
  k.txtKasvi.clear();
  k.txtKalkkilaji.clear();
  k.tavoitePh = 0;
  k.tHa = 0;
  k.yhteensa = 0;
}

void NollaaKalkitus() {
  clearLimePlan(gKalkitussuunnitelma);
}

namespace {

// Looks the plan up by its parcel's key, not by keyKalkki, so callers need to know only the
// parcel.
db::Recordset haeKalkitus(db::Database& d, std::int32_t lohko) {
  return etsiRivi(d, kKalkki, QStringLiteral("indLohko"), lohko);
}

db::Recordset haeLohko(db::Database& d, std::int32_t lohko) {
  return etsiRivi(d, QStringLiteral("LOHKOT"), QStringLiteral("LohkoInd"), lohko);
}

}  // namespace

bool readLimePlan(const QString& dbPolku, std::int32_t lohko, tKalkitussuunnitelma& kalkitus) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = haeKalkitus(d, lohko);
    if (rs.noMatch()) return false;
    // Read into a local record and copied when complete, so a read that throws midway leaves the
    // caller's plan as it was. A false result can mean either no plan or a failure.
    tKalkitussuunnitelma k;
    readColumns(rs, k, kalkkiSarakkeet());
    kalkitus = k;
    return true;
  });
}

bool HaeKalkitus(const QString& dbPolku, std::int32_t lohko) {
  return readLimePlan(dbPolku, lohko, gKalkitussuunnitelma);
}

bool saveLimePlan(const QString& dbPolku, std::int32_t lohko, const tKalkitussuunnitelma& kalkitus,
                  std::int32_t& uusiAvain) {
  std::int32_t avain = 0;
  // A nested call shares the caller's connection, and its transaction
  // becomes a savepoint of the caller's.
  const bool ok = runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    avain = SeuraavaAvain(d, kKalkki, QStringLiteral("keyKalkki"));
    // The keys are set in a copy; the caller's record keeps its old ones and learns the new key
    // only through uusiAvain.
    tKalkitussuunnitelma k = kalkitus;
    k.keyKalkki = avain;
    k.fKeyLohko = lohko;
    db::Recordset rs = d.openTable(kKalkki);
    rs.addNew();
    // Both calls are needed: this one writes the two keys, the next one the plan's own fields.
    writeLinkColumns(rs, k, kalkkiSarakkeet());
    writePlanColumns(rs, k, kalkkiSarakkeet());
    rs.update();
    rs.close();
    db::Recordset l = haeLohko(d, lohko);
    // No parcel to point to it: the row goes with the rollback.
    if (l.noMatch()) return reportMissingRow();
    l.edit();
    l.field(QStringLiteral("fKeyKalSu")) = avain;
    l.update();
    return true;
  });
  // A key may already have been drawn when the operation fails, so it is passed on only after
  // success; otherwise the caller gets 0.
  uusiAvain = ok ? avain : 0;
  return ok;
}

bool TallennaKalkitus(const QString& dbPolku, std::int32_t lohko, std::int32_t& uusiAvain) {
  return saveLimePlan(dbPolku, lohko, gKalkitussuunnitelma, uusiAvain);
}

// Deleting a plan that does not exist counts as success. The parcel's pointer is set to 0 even
// when no KALKKI row was found, so it cannot go on naming a plan that is gone.
bool PoistaKalkitus(const QString& dbPolku, const tLohko& lohko) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = haeKalkitus(d, lohko.keyLohko);
    if (!rs.noMatch()) rs.deleteRow();
    rs.close();
    db::Recordset l = haeLohko(d, lohko.keyLohko);
    if (!l.noMatch()) {
      l.edit();
      l.field(QStringLiteral("fKeyKalSu")) = std::int32_t(0);
      l.update();
    }
    return true;
  });
}

void NaytaKalkitus(const QString& dbPolku, const QString& lohkoTeksti, bool onJo) {
  QString teksti;
  if (onJo)
    teksti = QStringLiteral("Lohkolla on jo ennestään kalkitussuunnitelma. ") +
             QStringLiteral(
                 "Jos haluat suunnitella lohkon uudelleen, poista ensin entinen suunnitelma.") +
             QStringLiteral("\n\n");
  {
    // The block ends the hourglass before the message box opens, so the user does not answer it
    // under a waiting pointer.
    ui::HourglassGuard kello;
    std::int32_t avain = 0;
    try {
      avain = text::clng(text::val(lohkoTeksti));
    } catch (const Error&) {
      return;  // no number, no parcel
    }
    // Loads the plan into the shared record, replacing what was there. Without a plan nothing is
    // shown from here, not even the notice prepared for onJo.
    if (!HaeKalkitus(dbPolku, avain)) return;
  }
  const tKalkitussuunnitelma& k = gKalkitussuunnitelma;
  teksti += QStringLiteral("Suunnittelun peruste: ") + k.txtKasvi.trimmed() + u'\n';
  teksti += QStringLiteral("Tavoitteena oleva pH: ") + text::cstr(k.tavoitePh) + u'\n';
  teksti += QStringLiteral("Kalkkilaji: ") + k.txtKalkkilaji.trimmed() + u'\n';
  teksti +=
      QStringLiteral("Määrä hehtaarille: ") + text::format(k.tHa, QStringLiteral("0.0 t")) + u'\n';
  teksti += QStringLiteral("Määrä lohkolle: ") + text::format(k.yhteensa, QStringLiteral("0.0 t")) +
            u'\n';
  ui::messageBox(teksti, ui::Buttons::Ok, ui::Icon::Information);
}

}  // namespace ralvo
