// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_lukijat.h"

#include <array>
#include <optional>

#include "plandb/CropRowLimits.h"
#include "plandb/ParcelKilos.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/text/Number.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

namespace {

// N, P, K, support-limit N and P, as the plan record holds them.
struct Ravinteet {
  // The order of the members counts: the korjaukset overloads and siirtyvatRavinteet fill them by
  // position, so a reordering here would silently swap nutrients.
  std::int32_t n = 0, p = 0, k = 0, ympN = 0, ympP = 0;
};

// Cereals need their own overload because their record names these fields differently. Overload
// resolution prefers it, like the berry one, to the template below.
Ravinteet korjaukset(const tViljaSuunnitelma& s) {
  return {s.edVuodenN, s.edVuodenP, s.edVuodenK, s.edVuodenEuN, s.edVuodenEuP};
}
template <class S>  // grassland and other crops
Ravinteet korjaukset(const S& s) {
  return {s.txtEdVuodenKorjausN, s.txtEdVuodenKorjausP, s.txtEdVuodenKorjausK,
          s.txtEdVuodenEuKorjausN, s.txtEdVuodenEuKorjausP};
}
// The berry row's N and P corrections are never loaded: whatever the
// record holds belongs to another plan.
Ravinteet korjaukset(const tMarjaSuunnitelma& s) {
  return {0, 0, s.txtEdVuodenKorjausK, s.txtEdVuodenEuKorjausN, s.txtEdVuodenEuKorjausP};
}

// The visitor picks the overload by the record's type. If it is not called for this table, the
// result stays empty and the caller answers no.
std::optional<Ravinteet> edVuodenKorjaukset(const QString& taulu) {
  std::optional<Ravinteet> r;
  visitLoadedCropRecord(taulu, [&](const auto& s) { r = korjaukset(s); });
  return r;
}

// By the row's one rule; nothing when its P cannot be read.
std::optional<Ravinteet> siirtyvatRavinteet(const QString& taulu) {
  CropRowLimits r;
  if (!loadedCropRowLimits(taulu, r) || !r.pReadable) return std::nullopt;
  return Ravinteet{r.nextN, r.nextP, r.nextK, r.nextEuN, r.nextEuP};
}

// Common body of the two public readers, which differ only in kentat, the function that takes the
// values from the loaded crop record. It works through the shared records, so gLohko and the plan
// records are overwritten. The output arguments are assigned only once everything has succeeded.
bool lueLohkonRavinteet(const QString& polku, std::int32_t keyLohko,
                        std::optional<Ravinteet> (*kentat)(const QString&), double& ala,
                        std::int32_t& n, std::int32_t& p, std::int32_t& k, std::int32_t& ympN,
                        std::int32_t& ympP) {
  // A parcel that cannot be read ends here with LueLohko's own report alone; the call below would
  // show the disk-error box after it.
  if (!LueLohko(polku, keyLohko)) return false;
  if (!LueLohkoJaSuunnitelma(kUusi, polku, keyLohko)) return false;
  // Must follow the plan read: tauluTamaVuosi tells which group's record was just filled, and
  // kentat reads that record.
  const std::optional<Ravinteet> luetut = kentat(gLohko.tauluTamaVuosi);
  if (!luetut) return false;
  const Ravinteet& r = *luetut;
  ala = gLohko.Pala;
  // The record holds the values as corrections, the caller wants amounts, so the sign turns: a
  // stored -15 comes out as 15.
  n = -r.n;
  p = -r.p;
  k = -r.k;
  ympN = -r.ympN;
  ympP = -r.ympP;
  return true;
}

const QString kTarkennuksenTyyppi = QStringLiteral("iNTarkennuksenTyyppi");
const QString kTyyppiKesa = QStringLiteral("iNTarkennuksenTyyppiKesa");

}  // namespace

bool LueEdVuodenKorjaukset(const QString& dbPolku, std::int32_t keyLohko, double& ala,
                           std::int32_t& n, std::int32_t& p, std::int32_t& k, std::int32_t& ympN,
                           std::int32_t& ympP) {
  return lueLohkonRavinteet(dbPolku, keyLohko, edVuodenKorjaukset, ala, n, p, k, ympN, ympP);
}

bool LueSiirtyvatRavinteet(const QString& dbPolku, std::int32_t keyLohko, double& ala,
                           std::int32_t& n, std::int32_t& p, std::int32_t& k, std::int32_t& ympN,
                           std::int32_t& ympP) {
  return lueLohkonRavinteet(dbPolku, keyLohko, siirtyvatRavinteet, ala, n, p, k, ympN, ympP);
}

bool LueNTarkennukset(const QString& dbPolku, std::vector<clsNTarkennus>& tarkennukset) {
  // Emptied before the file is opened, so after a failure the list holds at most the rows read
  // until then, not an earlier plan's.
  tarkennukset.clear();
  return runPlanOperation(
      dbPolku, FailureReport::errorReport(QStringLiteral("Lue suunnitelmien N-tarkennukset.")),
      [&](db::Database& d) {
        for (const QString& koodi : {kVilja, kNurmi, kMuut, kMarja}) {
          const bool marja = koodi == kMarja;
          db::Recordset rs = d.openTable(cropGroup(koodi)->table);
          for (; !rs.eof(); rs.moveNext()) {
            const auto f = [&](const char* nimi) { return rs.field(QString::fromLatin1(nimi)); };
            // Points into the vector, so it is good only until the next emplace_back. One row adds
            // at most one element, which keeps it valid through both blocks.
            clsNTarkennus* t = nullptr;
            if (rs.field(kTarkennuksenTyyppi).toInt16() != 0) {
              t = &tarkennukset.emplace_back();
              t->lLohkonAvain = f("fKeyLohko").toInt32();
              t->iNTarkennuksenTyyppi = f("iNTarkennuksenTyyppi").toInt16();
              t->dNAnalyysi = f("dNAnalyysi").toDouble();
              t->sNAnalyysinSelite = f("sNAnalyysinSelite").toText();
              t->iNtarkennusKg = f("iNtarkennusKg").toInt16();
              t->iEuNtarkennusKg = f("iEuNtarkennusKg").toInt16();
            }
            // Testing marja first keeps the Kesa columns from being looked up in the other groups'
            // tables. A berry row with both types set gives one element holding both; with only
            // this one set, an element is added here, which is why the parcel key is assigned
            // again.
            if (marja && rs.field(kTyyppiKesa).toInt16() != 0) {
              if (!t) t = &tarkennukset.emplace_back();
              t->lLohkonAvain = f("fKeyLohko").toInt32();
              t->iNTarkennuksenTyyppiMarjatKesa = f("iNTarkennuksenTyyppiKesa").toInt16();
              t->dNAnalyysiMarjatKesa = f("dNAnalyysiKesa").toDouble();
              t->sNAnalyysinSeliteMarjatKesa = f("sNAnalyysinSeliteKesa").toText();
              t->iNtarkennusKgMarjatKesa = f("iNtarkennusKgKesa").toInt16();
              t->iEuNtarkennusKgMarjatKesa = f("iEuNtarkennusKgKesa").toInt16();
            }
          }
        }
        return true;
      });
}

namespace {

// A fertilizer slot of a plan row: catalogue key and kg/ha.
struct Lannoitepaikka {
  std::int16_t avain = 0;
  float kgHa = 0;
};

// The columns of the four slots by group ("" for a slot the group lacks),
// and whether slot 4 names its application in lan4Kerralle.
struct Paikkasarakkeet {
  // Entry i of avain and entry i of kg describe the same slot, and for the first three slots i + 1
  // is also the number of the application.
  const char* avain[4];
  const char* kg[4];
  bool lisalannoite;
};

// Answers null for a code outside the four groups, an empty one included; the caller then passes
// the parcel by.
const Paikkasarakkeet* paikkasarakkeet(const QString& koodi) {
  static const Paikkasarakkeet vilja{
      {"lanInd", "syysvilInd", "", ""}, {"lanKg", "syysvilKg", "", ""}, false};
  static const Paikkasarakkeet muut{
      {"lanInd", "lan2Ind", "", ""}, {"lanKg", "lan2Kg", "", ""}, false};
  static const Paikkasarakkeet sovelluskerroittain{
      {"lan1Ind", "lan2Ind", "lan3Ind", "lan4Ind"}, {"lan1Kg", "lan2Kg", "lan3Kg", "lan4Kg"}, true};
  if (koodi == kVilja) return &vilja;
  if (koodi == kMuut) return &muut;
  if (koodi == kNurmi || koodi == kMarja) return &sovelluskerroittain;
  return nullptr;
}

// Keeps one element per parcel and fertilizer. The same fertilizer at 200 kg in application 1 and
// 100 kg in application 2 gives a total of 300 with 200 and 100 under the two applications.
void lisaaKaytto(std::vector<clsLannoitteenKaytto>& kaytot, std::int32_t keyLohko,
                 const QString& nimi, std::int32_t lannoite, double maara, int sovelluskerta) {
  clsLannoitteenKaytto* k = nullptr;
  for (clsLannoitteenKaytto& x : kaytot)
    if (x.lLohkonAvainLevylla == keyLohko && x.lLannoitteenIndeksi == lannoite) {
      k = &x;
      break;
    }
  if (k) {
    k->dLannoitteenKayttoKg += maara;
  } else {
    k = &kaytot.emplace_back();
    k->lLohkonAvainLevylla = keyLohko;
    k->sLohkonNimi = nimi;
    k->lLannoitteenIndeksi = lannoite;
    k->dLannoitteenKayttoKg = maara;
  }
  // An application number outside 1 to 3 goes into the total only, so the three parts may add up
  // to less than it.
  if (sovelluskerta == 1) k->dLanKgHaLevitys1 += maara;
  if (sovelluskerta == 2) k->dLanKgHaLevitys2 += maara;
  if (sovelluskerta == 3) k->dLanKgHaLevitys3 += maara;
}

}  // namespace

bool LaskeLannoitemaaratLohkoittain(const QString& dbPolku,
                                    std::vector<clsLannoitteenKaytto>& kaytot) {
  kaytot.clear();
  return runPlanOperation(
      dbPolku, FailureReport::errorReport(QStringLiteral("Lannoitemäärät lohkoittain")),
      [&](db::Database& d) {
        // The normal pointer is back before a failure is reported.
        const ui::HourglassGuard odota;
        // The tables stand in the same order as koodit below, since one position selects both.
        // They are opened once and then searched for each parcel.
        std::array<db::Recordset, 4> suunnitelmat{d.openTable(kVilja), d.openTable(kNurmi),
                                                  d.openTable(QStringLiteral("MUUT")),
                                                  d.openTable(kMarja)};
        const QString koodit[4] = {kVilja, kNurmi, kMuut, kMarja};
        // The index has to be chosen before the loop, because seek looks the key up in the current
        // index.
        for (int i = 0; i < 4; ++i) suunnitelmat[size_t(i)].setIndex(cropGroup(koodit[i])->index);

        db::Recordset lohkot = d.openTable(QStringLiteral("LOHKOT"));
        for (; !lohkot.eof(); lohkot.moveNext()) {
          Lannoitepaikka paikat[4];
          std::int16_t kerralle = 0;
          const QString koodi = lohkot.field(QStringLiteral("tauluTamaVuosi")).toText();
          const std::int32_t avain = lohkot.field(QStringLiteral("fKeyTamaVuosi")).toInt32();
          const std::int32_t keyLohko = lohkot.field(QStringLiteral("keyLohko")).toInt32();
          const QString nimi = lohkot.field(QStringLiteral("Lohko")).toText().trimmed() +
                               QStringLiteral(", ") +
                               lohkot.field(QStringLiteral("kasvuLohTunnus")).toText().trimmed();
          const float pala = lohkot.field(QStringLiteral("Pala")).toFloat();

          const Paikkasarakkeet* sarakkeet = paikkasarakkeet(koodi);
          if (!sarakkeet) continue;
          // The search needs no bound: paikkasarakkeet has accepted the code, and it accepts only
          // the four in koodit.
          int ryhma = 0;
          while (koodit[ryhma] != koodi) ++ryhma;
          db::Recordset& rs = suunnitelmat[size_t(ryhma)];
          // The plan is found through the parcel's own link, so a plan row that no parcel points
          // to is not counted. A link without a row is skipped quietly.
          rs.seek({avain});
          if (rs.noMatch()) continue;
          for (int i = 0; i < 4; ++i) {
            if (!*sarakkeet->avain[i]) continue;
            paikat[i].avain = rs.field(QString::fromLatin1(sarakkeet->avain[i])).toInt16();
            paikat[i].kgHa = rs.field(QString::fromLatin1(sarakkeet->kg[i])).toFloat();
          }
          // For the groups without this column kerralle stays 0, which is never used: their slot 4
          // keeps key 0 and is skipped below.
          if (sarakkeet->lisalannoite)
            kerralle = rs.field(QStringLiteral("lan4Kerralle")).toInt16();

          for (int i = 0; i < 4; ++i) {
            // Key 0 marks an empty slot. The negated comparison turns away a NaN amount along with
            // zero and negative ones.
            if (paikat[i].avain == 0 || !(paikat[i].kgHa > 0)) continue;
            // The kilos the sheets print for the slot, so that every total is
            // the sum of the parcels' lines.
            const double maara = parcelKilos(pala, paikat[i].kgHa);
            // Slots 1 to 3 are their own application numbers, while slot 4 takes the one stored in
            // its row: with lan4Kerralle 2 its kilos are added to application 2.
            lisaaKaytto(kaytot, keyLohko, nimi, paikat[i].avain, maara, i < 3 ? i + 1 : kerralle);
          }
        }
        return true;
      });
}

}  // namespace ralvo
