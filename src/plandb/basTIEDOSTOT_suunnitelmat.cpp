// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_suunnitelmat.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "plandb/MissingRow.h"
#include "plandb/RowBlocks.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/Error.h"
#include "platform/ui/MessageBox.h"

namespace ralvo {

namespace lantarivi {
using R = clsLanta;
const PlanColumn<R> kSarakkeet[] = {
    PLAN_LINK(keyLanta),
    PLAN_LINK(fKeyLohko),
    PLAN_LINK(fKeySuunnitelma),
    PLAN_FIELD(milleLevityskerralle),
    PLAN_FIELD(keyLantalaji),
    PLAN_FIELD(levitystapa),
    PLAN_FIELD(maara),
    PLAN_FIELD(lantanimi),
    PLAN_FIELD(pitoisuusN),
    PLAN_FIELD(pitoisuusP),
    PLAN_FIELD(pitoisuusK),
    PLAN_FIELD(hyvKayttoN),
    PLAN_FIELD(hyvKayttoP),
    PLAN_FIELD(hyvKayttoK),
    PLAN_FIELD(saantiN),
    PLAN_FIELD(saantiP),
    PLAN_FIELD(saantiK),
    PLAN_FIELD(saantiEuN),
    PLAN_FIELD(saantiEuP),
    PLAN_NEGATED(seurVuodenN),
    PLAN_NEGATED(seurVuodenEuN),
    PLAN_FIELD(tilPaino),
    PLAN_FIELD(maaranIlmoitustapa),
    PLAN_FIELD(saantiKokonaisN),
};
}  // namespace lantarivi

namespace siemenrivi {
using R = tSiemenSuunnitelma;
const PlanColumn<R> kSarakkeet[] = {
    PLAN_LINK(keySiemen),    PLAN_LINK(fKeyLohko), PLAN_LINK(mikaVuosi), PLAN_FIELD(lajike0),
    PLAN_FIELD(kylvotiheys), PLAN_FIELD(tsp),      PLAN_FIELD(itavyys),  PLAN_FIELD(kgHa0),
    PLAN_FIELD(yhteensa0),   PLAN_FIELD(lajike1),  PLAN_FIELD(kgHa1),    PLAN_FIELD(yhteensa1),
};
}  // namespace siemenrivi

namespace {

const std::span<const PlanColumn<clsLanta>> kLantaSarakkeet(lantarivi::kSarakkeet);
const std::span<const PlanColumn<tSiemenSuunnitelma>> kSiemenSarakkeet(siemenrivi::kSarakkeet);

const QString kLanta = QStringLiteral("LANTA");
const QString kSiemen = QStringLiteral("SIEMEN");
const QString kLohkot = QStringLiteral("LOHKOT");

// One LANTA row per manure entry with keys after `suurin` (-1: after the
// highest in the table); the last key written, 0 without entries.
std::int32_t kirjoitaLannat(db::Database& d, const clsColLanta& lannat, std::int32_t keyLohko,
                            std::int32_t keySuunnitelma, std::int32_t suurin) {
  const std::int16_t lkm = lannat.LevityskertojenLkm();
  if (lkm < 1) return 0;
  if (suurin < 0) suurin = SeuraavaAvain(d, kLanta, QStringLiteral("keyLanta")) - 1;
  db::Recordset rs = d.openTable(kLanta);
  for (std::int16_t i = 1; i <= lkm; ++i) {
    const clsLanta* lanta = lannat.HaeLanta(i);
    if (!lanta) continue;
    rs.addNew();
    rs.field(QStringLiteral("keyLanta")) = ++suurin;
    rs.field(QStringLiteral("fKeyLohko")) = keyLohko;
    rs.field(QStringLiteral("fKeySuunnitelma")) = keySuunnitelma;
    writePlanColumns(rs, *lanta, kLantaSarakkeet);
    rs.update();
  }
  return suurin;
}

std::int32_t kirjoitaSiemen(db::Database& d, const tSiemenSuunnitelma& siemen, const QString& vuosi,
                            std::int32_t keyLohko) {
  const std::int32_t avain = SeuraavaAvain(d, kSiemen, QStringLiteral("keySiemen"));
  db::Recordset rs = d.openTable(kSiemen);
  rs.addNew();
  rs.field(QStringLiteral("keySiemen")) = avain;
  rs.field(QStringLiteral("fKeyLohko")) = keyLohko;
  rs.field(QStringLiteral("mikaVuosi")) = vuosi;
  writePlanColumns(rs, siemen, kSiemenSarakkeet);
  rs.update();
  return avain;
}

// Appends the plan row with its manure and seed rows; the new key.
std::int32_t kirjoitaSuunnitelma(db::Database& d, const CropGroup& ryhma, const PlanRecord& tietue,
                                 const clsColLanta& lannat, const tSiemenSuunnitelma& siemen,
                                 const QString& vuosi, std::int32_t keyLohko,
                                 std::int32_t lantaSuurin) {
  const std::int32_t uusi = SeuraavaAvain(d, ryhma.table, ryhma.keyColumn);
  std::int32_t fKeyLanta = 0;
  if (tietue.lannanKaytto() >= 1) {
    try {
      fKeyLanta = kirjoitaLannat(d, lannat, keyLohko, uusi, lantaSuurin);
    } catch (const Error& e) {
      // The manure writer reports its own failure.
      setCurrentError(e);
      NaytaLevyvirhe();
      throw;
    }
  }
  const std::int32_t fKeySiemen =
      tietue.siemenenKaytto() == 1 ? kirjoitaSiemen(d, siemen, vuosi, keyLohko) : 0;

  db::Recordset rs = d.openTable(ryhma.table);
  rs.addNew();
  rs.field(ryhma.keyColumn) = uusi;
  rs.field(QStringLiteral("mikaVuosi")) = vuosi;
  tietue.writePlan(rs);
  rs.field(QStringLiteral("fKeyLanta")) = fKeyLanta;
  rs.field(QStringLiteral("fKeySiemen")) = fKeySiemen;
  rs.field(QStringLiteral("fKeyLohko")) = keyLohko;
  rs.update();
  return uusi;
}

// Whether any LANTA row has a key that fails its conversion to a parcel key.
const QString kEpakelvotLannat = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM LANTA WHERE fKeyLohko IS NULL) "
    "OR EXISTS (SELECT 1 FROM LANTA WHERE fKeyLohko >= '') "
    "OR EXISTS (SELECT 1 FROM LANTA WHERE fKeyLohko < -2147483648 AND typeof(fKeyLohko) = "
    "'real') "
    "OR EXISTS (SELECT 1 FROM LANTA WHERE fKeyLohko > 2147483647 AND typeof(fKeyLohko) = "
    "'real')");

bool lueLannat(db::Database& d, clsColLanta& lannat, std::int32_t keyLohko) {
  lannat.PoistaKaikkiLannat();
  {
    db::Recordset taulu = d.openTable(kLanta);
    if (taulu.bof() && taulu.eof()) return false;  // the first row of an empty table fails
  }
  // The parcel's rows in table order. The engine picks them through the
  // index on fKeyLohko, rather than every row of the table being read here,
  // for a plan file holds the manure rows of every parcel. Every key that
  // would fail its conversion below in a full read still comes through to
  // fail it (no key, a text, a number beyond 32 bits), and so does every
  // fraction that rounds to this parcel; whole keys of other parcels don't.
  // Such failing keys are asked after first, a few steps down the index:
  // without them (as ever but in a damaged plan) the key's range alone picks
  // the same rows, at a fraction of the union's cost.
  const bool epakelpoja = d.openQuery(kEpakelvotLannat).field(0).toBool();
  db::Recordset rs = d.openQuery(
      epakelpoja ? QStringLiteral(
                       "SELECT * FROM LANTA WHERE rowid IN (SELECT rowid FROM LANTA WHERE "
                       "(fKeyLohko > ?1 - 1 AND fKeyLohko < ?1 + 1) OR fKeyLohko IS NULL OR "
                       "fKeyLohko >= '' "
                       "OR (fKeyLohko < -2147483648 AND typeof(fKeyLohko) = 'real') "
                       "OR (fKeyLohko > 2147483647 AND typeof(fKeyLohko) = 'real')) ORDER BY rowid")
                 : QStringLiteral("SELECT * FROM LANTA WHERE fKeyLohko > ?1 - 1 AND fKeyLohko < ?1 "
                                  "+ 1 ORDER BY rowid"),
      {keyLohko});
  for (; !rs.eof(); rs.moveNext()) {
    if (rs.field(QStringLiteral("fKeyLohko")).toInt32() != keyLohko) continue;
    clsLanta lanta;
    readColumns(rs, lanta, kLantaSarakkeet);
    if (lannat.LisaaLanta(lanta) == 0) return false;
  }
  return true;
}

bool lueSiemen(db::Database& d, tSiemenSuunnitelma& siemen, std::int32_t keySiemen) {
  db::Recordset rs = etsiRivi(d, kSiemen, QStringLiteral("SiemenInd"), keySiemen);
  if (rs.noMatch()) return false;
  tSiemenSuunnitelma luettu = siemen;
  readColumns(rs, luettu, kSiemenSarakkeet);
  siemen = luettu;
  return true;
}

// The plan's manure and seed rows, as its row (already read into the
// record) links them: each reader is called only when the record uses them.
bool lueLiitteet(const PlanRecord& tietue, clsColLanta& lannat, tSiemenSuunnitelma& siemen,
                 const std::function<bool()>& lueLannat, const std::function<bool()>& lueSiemen) {
  lannat.PoistaKaikkiLannat();
  if (tietue.lannanKaytto() > 0 && !lueLannat()) return false;
  if (tietue.siemenenKaytto() != 1)
    NollaaSiemensuunnitelma(siemen);
  else if (!lueSiemen())
    return false;
  return true;
}

bool lueLiitteet(db::Recordset& rs, db::Database& d, const PlanRecord& tietue, clsColLanta& lannat,
                 tSiemenSuunnitelma& siemen) {
  return lueLiitteet(
      tietue, lannat, siemen,
      [&] { return lueLannat(d, lannat, rs.field(QStringLiteral("fKeyLohko")).toInt32()); },
      [&] { return lueSiemen(d, siemen, rs.field(QStringLiteral("fKeySiemen")).toInt32()); });
}

bool lueSuunnitelma(db::Database& d, const CropGroup& ryhma, PlanRecord& tietue,
                    clsColLanta& lannat, tSiemenSuunnitelma& siemen, std::int32_t avain) {
  db::Recordset rs = etsiRivi(d, ryhma.table, ryhma.index, avain);
  if (rs.noMatch()) return false;
  tietue.read(rs);
  return lueLiitteet(rs, d, tietue, lannat, siemen);
}

bool riviLoytyy(db::Database& d, const CropGroup& ryhma, std::int32_t avain) {
  return !etsiRivi(d, ryhma.table, ryhma.index, avain).noMatch();
}

// Deletes the plan row with its seed row and, unless told otherwise, its
// manure rows; no when the row is not there.
bool poistaSuunnitelma(db::Database& d, const CropGroup& ryhma, std::int32_t avain,
                       bool lannatkin) {
  db::Recordset rs = etsiRivi(d, ryhma.table, ryhma.index, avain);
  if (rs.noMatch()) return false;
  const std::int32_t keyLohko = rs.field(QStringLiteral("fKeyLohko")).toInt32();
  const bool lantaa = rs.field(QStringLiteral("lannanKaytto")).toInt16() > 0;
  const std::int32_t keySiemen = rs.field(QStringLiteral("fKeySiemen")).toInt32();
  const bool siementa = rs.field(QStringLiteral("siemenenKaytto")).toInt16() == 1;
  const std::int32_t rivinAvain = rs.field(ryhma.keyColumn).toInt32();
  rs.close();
  d.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(ryhma.table, ryhma.keyColumn),
            {rivinAvain});
  if (lantaa && lannatkin)
    d.execute(QStringLiteral("DELETE FROM LANTA WHERE fKeyLohko = ? AND fKeySuunnitelma = ?"),
              {keyLohko, avain});
  if (siementa) d.execute(QStringLiteral("DELETE FROM SIEMEN WHERE keySiemen = ?"), {keySiemen});
  return true;
}

}  // namespace

const CropGroup* cropGroup(const QString& code) {
  static const CropGroup ryhmat[] = {
      {QStringLiteral("VILJA"), QStringLiteral("VILJA"), QStringLiteral("keyVilja"),
       QStringLiteral("ViljaInd"), QStringLiteral("fKeyVilja"),
       []() -> PlanRecord* { return &viljaTietue(); },
       []() -> LoadedCropRecord { return &gViljaSuunnitelma; }},
      {QStringLiteral("NURMI"), QStringLiteral("NURMI"), QStringLiteral("keyNurmi"),
       QStringLiteral("NurmiInd"), QStringLiteral("fKeyNurmi"),
       []() -> PlanRecord* { return &nurmiTietue(); },
       []() -> LoadedCropRecord { return &gNurmiSuunnitelma; }},
      {QStringLiteral("MUUT "), QStringLiteral("MUUT"), QStringLiteral("keyMuut"),
       QStringLiteral("MuutInd"), QStringLiteral("fKeyMuut"),
       []() -> PlanRecord* { return &muutTietue(); },
       []() -> LoadedCropRecord { return &gMuutSuunnitelma; }},
      {QStringLiteral("MARJA"), QStringLiteral("MARJA"), QStringLiteral("keyMarjat"),
       QStringLiteral("MarjaInd"), QStringLiteral("fKeyMarja"),
       []() -> PlanRecord* { return &marjaTietue(); },
       []() -> LoadedCropRecord { return &gMarjaSuunnitelma; }},
  };
  for (const CropGroup& r : ryhmat)
    if (r.code == code) return &r;
  return nullptr;
}

namespace {

bool tallennaLohkonSuunnitelma(const QString& vuosi, const QString& polku, const QString& taulu,
                               std::int32_t keyLohko, PlanRecord* tietue, const clsColLanta& lannat,
                               const tSiemenSuunnitelma& siemen) {
  const CropGroup* ryhma = cropGroup(taulu);
  return ryhma && tietue && runPlanOperation(polku, FailureReport::silent(), [&](db::Database& d) {
           const bool tamaVuosi = vuosi == kUusi;
           const QString lohkoInd = QStringLiteral("LohkoInd");

           // The plan this one replaces, looked up before anything is written:
           // a link to a row that is gone may carry the very key the new row gets.
           const CropGroup* vanhaRyhma = nullptr;
           std::int32_t vanhaAvain = 0;
           bool vanhaLoytyy = false;
           if (tamaVuosi) {
             db::Recordset lohko = etsiRivi(d, kLohkot, lohkoInd, keyLohko);
             if (!lohko.noMatch()) {
               vanhaRyhma = cropGroup(lohko.field(QStringLiteral("tauluTamaVuosi")).toText());
               vanhaAvain = lohko.field(QStringLiteral("fKeyTamaVuosi")).toInt32();
             }
             if (vanhaRyhma) vanhaLoytyy = riviLoytyy(d, *vanhaRyhma, vanhaAvain);
           }

           // This year's manure rows of the parcel are all replaced, so rows left
           // behind by an earlier failure are never read back into this plan.
           std::int32_t lantaSuurin = -1;
           if (tamaVuosi) {
             lantaSuurin = SeuraavaAvain(d, kLanta, QStringLiteral("keyLanta")) - 1;
             d.execute(QStringLiteral("DELETE FROM LANTA WHERE fKeyLohko = ?"), {keyLohko});
           }
           const std::int32_t uusi = kirjoitaSuunnitelma(d, *ryhma, *tietue, lannat, siemen, vuosi,
                                                         keyLohko, lantaSuurin);

           // Repoint the parcel first, then remove the old row.
           db::Recordset lohko = etsiRivi(d, kLohkot, lohkoInd, keyLohko);
           if (lohko.noMatch()) return false;
           lohko.edit();
           if (tamaVuosi) {
             lohko.field(QStringLiteral("tauluTamaVuosi")) = taulu;
             lohko.field(QStringLiteral("fKeyTamaVuosi")) = uusi;
             lohko.field(ryhma->parcelLink) = uusi;
           } else {
             lohko.field(QStringLiteral("tauluEdVuosi")) = taulu;
             lohko.field(QStringLiteral("fKeyEdVuosi")) = uusi;
           }
           lohko.update();
           lohko.close();

           if (vanhaRyhma) {
             if (vanhaLoytyy)
               poistaSuunnitelma(d, *vanhaRyhma, vanhaAvain, false);  // its manure rows are gone
             else
               reportMissingRow();
           }
           return true;
         });
}

}  // namespace

bool TallennaLohkonSuunnitelma(const QString& vuosi, const QString& polku, const QString& taulu,
                               std::int32_t keyLohko) {
  const CropGroup* ryhma = cropGroup(taulu);
  PlanRecord* tietue = ryhma && ryhma->record ? ryhma->record() : nullptr;
  return tallennaLohkonSuunnitelma(vuosi, polku, taulu, keyLohko, tietue, gLannat,
                                   gSiemenSuunnitelma);
}

bool saveCropPlan(const QString& vuosi, const QString& polku, const QString& taulu,
                  std::int32_t keyLohko, PlanRecord& tietue, const clsColLanta& lannat,
                  const tSiemenSuunnitelma& siemen) {
  return tallennaLohkonSuunnitelma(vuosi, polku, taulu, keyLohko, &tietue, lannat, siemen);
}

namespace {
bool tallennaRyhmanSuunnitelma(const QString& taulu, const QString& vuosi, const QString& polku,
                               std::int32_t keyLohko, std::int32_t& uusiAvain) {
  const CropGroup& ryhma = *cropGroup(taulu);
  return runPlanOperation(polku, FailureReport::silent(), [&](db::Database& d) {
    uusiAvain = kirjoitaSuunnitelma(d, ryhma, *ryhma.record(), gLannat, gSiemenSuunnitelma, vuosi,
                                    keyLohko, -1);
    return true;
  });
}
}  // namespace

bool TallennaViljaSuunnitelma(const QString& vuosi, const QString& polku, std::int32_t keyLohko,
                              std::int32_t& uusiAvain) {
  return tallennaRyhmanSuunnitelma(kVilja, vuosi, polku, keyLohko, uusiAvain);
}
bool TallennaNurmiSuunnitelma(const QString& vuosi, const QString& polku, std::int32_t keyLohko,
                              std::int32_t& uusiAvain) {
  return tallennaRyhmanSuunnitelma(kNurmi, vuosi, polku, keyLohko, uusiAvain);
}
bool TallennaMuutSuunnitelma(const QString& vuosi, const QString& polku, std::int32_t keyLohko,
                             std::int32_t& uusiAvain) {
  return tallennaRyhmanSuunnitelma(kMuut, vuosi, polku, keyLohko, uusiAvain);
}
bool TallennaMarjaSuunnitelma(const QString& vuosi, const QString& polku, std::int32_t keyLohko,
                              std::int32_t& uusiAvain) {
  return tallennaRyhmanSuunnitelma(kMarja, vuosi, polku, keyLohko, uusiAvain);
}

bool saveManureRows(const QString& polku, const clsColLanta& lannat, std::int32_t keyLohko,
                    std::int32_t keySuunnitelma, std::int32_t& viimeinenAvain) {
  return runPlanOperation(polku, FailureReport::diskError(), [&](db::Database& d) {
    viimeinenAvain = kirjoitaLannat(d, lannat, keyLohko, keySuunnitelma, -1);
    return true;
  });
}

bool TallennaSuunnitelmanLannat(const QString& polku, std::int32_t keyLohko,
                                std::int32_t keySuunnitelma, std::int32_t& viimeinenAvain) {
  return saveManureRows(polku, gLannat, keyLohko, keySuunnitelma, viimeinenAvain);
}

bool saveSeedPlan(const QString& vuosi, const QString& polku, const tSiemenSuunnitelma& siemen,
                  std::int32_t keyLohko, std::int32_t& keySiemen) {
  return runPlanOperation(polku, FailureReport::silent(), [&](db::Database& d) {
    keySiemen = kirjoitaSiemen(d, siemen, vuosi, keyLohko);
    return true;
  });
}

bool TallennaSiemenSuunnitelma(const QString& vuosi, const QString& polku, std::int32_t keyLohko,
                               std::int32_t& keySiemen) {
  return saveSeedPlan(vuosi, polku, gSiemenSuunnitelma, keyLohko, keySiemen);
}

bool readCropPlan(const QString& polku, const CropGroup& ryhma, PlanRecord& tietue,
                  clsColLanta& lannat, tSiemenSuunnitelma& siemen, std::int32_t avain) {
  return runPlanOperation(polku, FailureReport::silent(), [&](db::Database& d) {
    return lueSuunnitelma(d, ryhma, tietue, lannat, siemen, avain);
  });
}

bool readCropPlan(const QString& polku, const QString& taulu, std::int32_t avain) {
  const CropGroup* ryhma = cropGroup(taulu);
  if (!ryhma || !ryhma->record) return false;
  return readCropPlan(polku, *ryhma, *ryhma->record(), gLannat, gSiemenSuunnitelma, avain);
}

namespace {

// What the plan window's list and summaries use of a plan row: the links the
// reader follows, the manure and seed use, the plant protection and the
// trace-element fertilizers, and each group's crop and fertilizers.
const QStringList kYhteisetKentat = {
    QStringLiteral("fKeyLohko"),      QStringLiteral("fKeySiemen"),
    QStringLiteral("lannanKaytto"),   QStringLiteral("siemenenKaytto"),
    QStringLiteral("sKasvinsuojelu"), QStringLiteral("BLanNimi"),
    QStringLiteral("BLanKg"),         QStringLiteral("CuLanNimi"),
    QStringLiteral("CuLanKg"),        QStringLiteral("ZnLanNimi"),
    QStringLiteral("ZnLanKg"),        QStringLiteral("MnLanNimi"),
    QStringLiteral("MnLanKg"),        QStringLiteral("MgLanNimi"),
    QStringLiteral("MgLanKg")};
const QStringList kLannoitepaikat = {
    QStringLiteral("lan1Ind"), QStringLiteral("lan1Kg"),  QStringLiteral("lan2Ind"),
    QStringLiteral("lan2Kg"),  QStringLiteral("lan3Ind"), QStringLiteral("lan3Kg"),
    QStringLiteral("lan4Ind"), QStringLiteral("lan4Kg"),  QStringLiteral("lan4Kerralle")};

// The record's columns of those names, taken from its one list of columns.
template <class R>
std::vector<PlanColumn<R>> sarakkeista(std::span<const PlanColumn<R>> kaikki,
                                       const QStringList& nimet) {
  std::vector<PlanColumn<R>> v;
  for (const PlanColumn<R>& c : kaikki)
    if (nimet.contains(QLatin1String(c.name))) v.push_back(c);
  return v;
}

struct ListanKentat {
  QStringList nimet;
  // Fills those columns of the group's record from a row that holds them.
  std::function<void(db::Recordset&)> lue;
  // The record's columns among them, in its order, and the same filling
  // from their values in that order.
  QStringList sarakkeet;
  std::function<void(std::span<const db::Value>)> lueArvoista;
  // The places of the manure and seed links among `sarakkeet`.
  qsizetype lantaAvain = sarakkeet.indexOf(QLatin1String("fKeyLohko"));
  qsizetype siemenAvain = sarakkeet.indexOf(QLatin1String("fKeySiemen"));
};

template <class R>
ListanKentat listanKentat(R& tietue, std::span<const PlanColumn<R>> kaikki,
                          const QStringList& nimet) {
  const auto sarakkeet = std::make_shared<std::vector<PlanColumn<R>>>(sarakkeista(kaikki, nimet));
  QStringList sarakkeidenNimet;
  for (const PlanColumn<R>& c : *sarakkeet) sarakkeidenNimet << QLatin1String(c.name);
  return {nimet,
          [&tietue, sarakkeet](db::Recordset& rs) {
            readColumns(rs, tietue, std::span<const PlanColumn<R>>(*sarakkeet));
          },
          sarakkeidenNimet,
          [&tietue, sarakkeet](std::span<const db::Value> arvot) {
            readColumns(arvot, tietue, std::span<const PlanColumn<R>>(*sarakkeet));
          }};
}

const ListanKentat& listanKentat(const CropGroup& ryhma) {
  static const ListanKentat kentat[] = {
      listanKentat(
          gViljaSuunnitelma, viljaSarakkeet(),
          kYhteisetKentat + QStringList{QStringLiteral("KasviList"), QStringLiteral("txtKasvilaji"),
                                        QStringLiteral("lanInd"), QStringLiteral("lanKg"),
                                        QStringLiteral("syysvilja"), QStringLiteral("syysvilInd"),
                                        QStringLiteral("syysvilKg")}),
      listanKentat(
          gNurmiSuunnitelma, nurmiSarakkeet(),
          kYhteisetKentat + kLannoitepaikat +
              QStringList{QStringLiteral("txtKasvilaji"), QStringLiteral("optTuotantomuoto"),
                          QStringLiteral("korjuukerrat"), QStringLiteral("iPerustaminenSyksylla"),
                          QStringLiteral("iPerustaminenKesalla")}),
      listanKentat(
          gMuutSuunnitelma, muutSarakkeet(),
          kYhteisetKentat + QStringList{QStringLiteral("txtKasvilaji"), QStringLiteral("lanInd"),
                                        QStringLiteral("lanKg"), QStringLiteral("lan2Ind"),
                                        QStringLiteral("lan2Kg")}),
      listanKentat(
          gMarjaSuunnitelma, marjaSarakkeet(),
          kYhteisetKentat + kLannoitepaikat + QStringList{QStringLiteral("txtKasvinNimi")})};
  const int i = ryhma.code == kVilja ? 0 : ryhma.code == kNurmi ? 1 : ryhma.code == kMuut ? 2 : 3;
  return kentat[i];
}

// The columns the reader reads of a group's plans, of the manure rows and
// of the seed rows; the key first.
QStringList suunnitelmienSarakkeet(const CropGroup& ryhma) {
  return QStringList{ryhma.keyColumn} + listanKentat(ryhma).sarakkeet;
}

QStringList lantojenSarakkeet() {
  QStringList nimet{QStringLiteral("fKeyLohko")};
  for (const PlanColumn<clsLanta>& c : kLantaSarakkeet) nimet << QLatin1String(c.name);
  return nimet;
}

QStringList siementenSarakkeet() {
  QStringList nimet{QStringLiteral("keySiemen")};
  for (const PlanColumn<tSiemenSuunnitelma>& c : kSiemenSarakkeet) nimet << QLatin1String(c.name);
  return nimet;
}

}  // namespace

std::vector<ListTableColumns> cropPlanListColumns() {
  std::vector<ListTableColumns> v;
  for (const CropPlanListReader::Lukija& l : CropPlanListReader::lukijat())
    v.push_back({l.taulu, l.nimet});
  return v;
}

bool readCropPlanListFields(const QString& polku, const QString& taulu, std::int32_t avain) {
  const CropGroup* ryhma = cropGroup(taulu);
  if (!ryhma || !ryhma->record) return false;
  return runPlanOperation(polku, FailureReport::silent(), [&](db::Database& d) {
    const ListanKentat& kentat = listanKentat(*ryhma);
    db::Recordset rivit = d.openTable(ryhma->table);
    rivit.setIndex(ryhma->index);
    db::Recordset rs = rivit.seekFields({avain}, kentat.nimet);
    if (rs.noMatch()) return false;
    kentat.lue(rs);
    return lueLiitteet(rs, d, *ryhma->record(), gLannat, gSiemenSuunnitelma);
  });
}

struct CropPlanListReader::Taulu {
  // No: the table is read row by row through the lookups.
  bool luettu = false;
  RowBlocks arvot;  // each row's, the key first
  // Each row's key and place, by key and then in the order read.
  std::vector<std::pair<std::int32_t, std::size_t>> avaimet;
  std::span<const db::Value> rivi(std::size_t i) const { return arvot.row(i); }
  // The rows of a key in the order read.
  std::span<const std::pair<std::int32_t, std::size_t>> rivit(std::int32_t avain) const {
    const auto ensin = std::lower_bound(avaimet.begin(), avaimet.end(), std::pair(avain, 0ul));
    auto loppu = ensin;
    while (loppu != avaimet.end() && loppu->first == avain) ++loppu;
    return {ensin, loppu};
  }
};

CropPlanListReader::CropPlanListReader(const QString& polku) : polku_(polku) {}
CropPlanListReader::~CropPlanListReader() = default;

namespace {

bool kokonaisluku(const db::Value& v) {
  const db::Type t = v.type();
  return t == db::Type::Long || t == db::Type::Integer || t == db::Type::Byte;
}

}  // namespace

// The table's named columns in one pass over `indeksi` (rowid order when
// empty), the first name the key, from the open file into t. With
// `ainutkertainen` a row is found as a lookup through the index finds it: the
// first of its key, every key a whole number (else the table is left to the
// lookups). Otherwise every row goes under its key converted.
void CropPlanListReader::taytaTaulu(db::Database& d, Taulu& t, const Lukija& lukija) {
  db::Recordset rs = d.openTable(lukija.taulu);
  if (!lukija.indeksi.isEmpty()) rs.setIndex(lukija.indeksi);
  for (const QString& nimi : lukija.nimet)
    if (!rs.hasField(nimi)) return;  // the lookups report it
  // Over an index of the key alone, the rows of one whole-number key
  // stand in rowid order, and the stable sort below keeps that order: the
  // rows read in rowid order come out the same, without the index's walk
  // that looks each row up in the table.
  const QStringList indeksinKentat = rs.indexFields();
  if (lukija.ainutkertainen && indeksinKentat.size() == 1 &&
      indeksinKentat.front().compare(lukija.nimet.front(), Qt::CaseInsensitive) == 0)
    rs.setIndex(QString());
  bool kelpaa = true;
  t.arvot = RowBlocks(std::size_t(lukija.nimet.size()));
  rs.forEachRow(lukija.nimet, [&](std::vector<db::Value>& rivi) {
    if (!kelpaa) return;
    if (lukija.ainutkertainen && !kokonaisluku(rivi.front())) {
      kelpaa = rivi.front().isNull();  // a Null is never found
      return;
    }
    t.avaimet.emplace_back(rivi.front().toInt32(), t.arvot.size());
    t.arvot.take(rivi);
  });
  t.luettu = kelpaa;
}

// The table as read, its keys in order; an empty one (left to the lookups)
// when it could not be read or cannot stand for them.
std::unique_ptr<CropPlanListReader::Taulu> CropPlanListReader::valmis(std::unique_ptr<Taulu> t,
                                                                      bool ok,
                                                                      bool ainutkertainen) {
  if (!ok || !t->luettu) return std::make_unique<Taulu>();
  std::stable_sort(t->avaimet.begin(), t->avaimet.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // A lookup finds the first of a key only.
  if (ainutkertainen)
    t->avaimet.erase(std::unique(t->avaimet.begin(), t->avaimet.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                     t->avaimet.end());
  return t;
}

std::unique_ptr<CropPlanListReader::Taulu> CropPlanListReader::lueTaulu(
    const Lukija& lukija) const {
  auto t = std::make_unique<Taulu>();
  const bool ok = runPlanOperation(polku_, FailureReport::silent(), [&](db::Database& d) {
    taytaTaulu(d, *t, lukija);
    return true;
  });
  if (!ok) clearCurrentError();
  return valmis(std::move(t), ok, lukija.ainutkertainen);
}

namespace {

// Whether some manure row's key would fail its conversion: such a table is
// left to the lookups, which fail them as they always have.
bool epakelpojaLantoja(db::Database& d) {
  return d.openQuery(kEpakelvotLannat).field(0).toBool();
}

}  // namespace

CropPlanListReader::Lukija CropPlanListReader::suunnitelmienLukija(const CropGroup& ryhma) {
  return {ryhma.table, ryhma.index, suunnitelmienSarakkeet(ryhma), true};
}

CropPlanListReader::Lukija CropPlanListReader::lantojenLukija() {
  return {kLanta, {}, lantojenSarakkeet(), false};
}

CropPlanListReader::Lukija CropPlanListReader::siementenLukija() {
  return {kSiemen, QStringLiteral("SiemenInd"), siementenSarakkeet(), true};
}

std::vector<CropPlanListReader::Lukija> CropPlanListReader::lukijat() {
  std::vector<Lukija> v;
  for (const QString& koodi : {kVilja, kNurmi, kMuut, kMarja})
    v.push_back(suunnitelmienLukija(*cropGroup(koodi)));
  v.push_back(lantojenLukija());
  v.push_back(siementenLukija());
  return v;
}

const CropPlanListReader::Taulu& CropPlanListReader::suunnitelmat(const CropGroup& ryhma) {
  std::unique_ptr<Taulu>& t = taulut_[ryhma.table];
  if (!t) t = lueTaulu(suunnitelmienLukija(ryhma));
  return *t;
}

const CropPlanListReader::Taulu& CropPlanListReader::lannat() {
  std::unique_ptr<Taulu>& t = taulut_[kLanta];
  if (t) return *t;
  bool epakelpoja = true;
  if (!runPlanOperation(polku_, FailureReport::silent(), [&](db::Database& d) {
        epakelpoja = epakelpojaLantoja(d);
        return true;
      }))
    clearCurrentError();
  t = epakelpoja ? std::make_unique<Taulu>() : lueTaulu(lantojenLukija());
  return *t;
}

const CropPlanListReader::Taulu& CropPlanListReader::siemenet() {
  std::unique_ptr<Taulu>& t = taulut_[kSiemen];
  if (!t) t = lueTaulu(siementenLukija());
  return *t;
}

bool CropPlanListReader::read(const QString& taulu, std::int32_t avain) {
  const CropGroup* ryhma = cropGroup(taulu);
  if (!ryhma || !ryhma->record) return false;
  const Taulu& t = suunnitelmat(*ryhma);
  if (!t.luettu) return readCropPlanListFields(polku_, taulu, avain);
  const ListanKentat& kentat = listanKentat(*ryhma);
  try {
    const auto loydetty = t.rivit(avain);
    if (loydetty.empty()) return false;
    const std::span<const db::Value> rivi = t.rivi(loydetty.front().second).subspan(1);
    kentat.lueArvoista(rivi);
    return lueLiitteet(
        *ryhma->record(), gLannat, gSiemenSuunnitelma,
        [&] { return lueLannat(rivi[size_t(kentat.lantaAvain)].toInt32()); },
        [&] { return lueSiemen(rivi[size_t(kentat.siemenAvain)].toInt32()); });
  } catch (const Error& e) {
    setCurrentError(e);
    return false;
  }
}

bool CropPlanListReader::lueLannat(std::int32_t keyLohko) {
  const Taulu& t = lannat();
  if (!t.luettu) return readParcelManure(polku_, keyLohko, gLannat);
  gLannat.PoistaKaikkiLannat();
  if (t.arvot.empty()) return false;  // the first row of an empty table fails
  for (const auto& [avain, i] : t.rivit(keyLohko)) {
    clsLanta lanta;
    readColumns(t.rivi(i).subspan(1), lanta, kLantaSarakkeet);
    if (gLannat.LisaaLanta(lanta) == 0) return false;
  }
  return true;
}

bool CropPlanListReader::lueSiemen(std::int32_t keySiemen) {
  const Taulu& t = siemenet();
  if (!t.luettu) return readSeedPlan(polku_, keySiemen, gSiemenSuunnitelma);
  const auto loydetty = t.rivit(keySiemen);
  if (loydetty.empty()) return false;
  tSiemenSuunnitelma luettu = gSiemenSuunnitelma;
  readColumns(t.rivi(loydetty.front().second).subspan(1), luettu, kSiemenSarakkeet);
  gSiemenSuunnitelma = luettu;
  return true;
}

bool LueViljaSuunnitelma(const QString& polku, std::int32_t avain) {
  return readCropPlan(polku, kVilja, avain);
}
bool LueNurmiSuunnitelma(const QString& polku, std::int32_t avain) {
  return readCropPlan(polku, kNurmi, avain);
}
bool LueMuutSuunnitelma(const QString& polku, std::int32_t avain) {
  return readCropPlan(polku, kMuut, avain);
}
bool LueMarjaSuunnitelma(const QString& polku, std::int32_t avain) {
  return readCropPlan(polku, kMarja, avain);
}

bool readParcelManure(const QString& polku, std::int32_t keyLohko, clsColLanta& lannat) {
  return runPlanOperation(polku, FailureReport::silent(),
                          [&](db::Database& d) { return lueLannat(d, lannat, keyLohko); });
}

bool LueLohkonLannat(const QString& polku, std::int32_t keyLohko) {
  return readParcelManure(polku, keyLohko, gLannat);
}

bool readSeedPlan(const QString& polku, std::int32_t keySiemen, tSiemenSuunnitelma& siemen) {
  return runPlanOperation(polku, FailureReport::silent(),
                          [&](db::Database& d) { return lueSiemen(d, siemen, keySiemen); });
}

bool LueSiemenSuunnitelma(const QString& polku, std::int32_t keySiemen) {
  return readSeedPlan(polku, keySiemen, gSiemenSuunnitelma);
}

bool PoistaSuunnitelmarivi(const QString& polku, const QString& taulu, std::int32_t avain) {
  const CropGroup* ryhma = cropGroup(taulu);
  if (!ryhma) return false;
  return runPlanOperation(polku, FailureReport::diskError(), [&](db::Database& d) {
    if (poistaSuunnitelma(d, *ryhma, avain, true)) return true;
    return reportMissingRow();
  });
}

}  // namespace ralvo
