// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_lohkot.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "plandb/FirstRowByKey.h"
#include "plandb/MissingRow.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_kirjanpito.h"
#include "plandb/basTIEDOSTOT_naytteet.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "platform/Error.h"
#include "platform/db/DbError.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

// Reads, adds, updates, copies and deletes the parcel rows of LOHKOT together with the rows that
// hang on them. The column list kLohkoSarakkeet drives both full reads and writes, and the shorter
// list read picks its columns from it. Work runs in lambdas given to runPlanOperation; a nested
// operation on the same plan joins the outer transaction, so a parcel and its samples are stored
// or dropped together. Several functions are thin forms of others, working on the shared gLohko
// and gLohkonNaytteet. A parcel points to its crop plan by a table name and a key, which deletion
// must read before the row goes.
const QString kLohkot = QStringLiteral("LOHKOT");
// The value of tauluTamaVuosi for a parcel without a plan. It is compared with untrimmed text, so
// the trailing blank is part of the value.
const QString kEiSuunnitelmaa = QStringLiteral("UUSI ");

// The parcel's row sought by key; the caller tests noMatch().
db::Recordset haeLohko(db::Database& d, std::int32_t avain) {
  db::Recordset rs = d.openTable(kLohkot);
  rs.setIndex(QStringLiteral("LohkoInd"));
  rs.seek({avain});
  return rs;
}

// Whether the parcel's row is in the table although its key's index missed
// it: then the index, and the file with it, is damaged.
bool indeksiOhittaa(db::Database& d, std::int32_t avain) {
  // NOT INDEXED makes SQLite scan the table itself; a query free to use the index could miss the
  // row just as the seek did.
  db::Recordset rs = d.openQuery(
      QStringLiteral("SELECT keyLohko FROM LOHKOT NOT INDEXED WHERE keyLohko = ?"), {avain});
  return !rs.eof();
}

// The same row with only the named fields read from it (a parcel row is wide).
db::Recordset haeLohkonKentat(db::Database& d, std::int32_t avain, const QStringList& kentat) {
  // Callers should ask the result only for fields they named in kentat, since the others are not
  // read.
  db::Recordset lohkot = d.openTable(kLohkot);
  lohkot.setIndex(QStringLiteral("LohkoInd"));
  return lohkot.seekFields({avain}, kentat);
}

void aseta(db::Recordset& rs, const char* sarake, const db::Value& arvo) {
  rs.field(QString::fromLatin1(sarake)) = arvo;
}

QString teksti(db::Recordset& rs, const char* sarake) {
  return rs.field(QString::fromLatin1(sarake)).toText();
}

// The rows that carry a parcel's key, in tables an older plan may lack.
struct Riippuva {
  // One dependent table and its column that holds the parcel key. PoistaLohko checks that both
  // exist before deleting from them.
  const char* taulu;
  const char* sarake;
};
// The column name goes with each table because it is not the same everywhere: KIRJAUKSET uses
// lFKeyLohko, the others fKeyLohko.
constexpr Riippuva kRiippuvat[] = {
    {"VILJA", "fKeyLohko"},  {"NURMI", "fKeyLohko"},         {"MUUT", "fKeyLohko"},
    {"MARJA", "fKeyLohko"},  {"LANTA", "fKeyLohko"},         {"SIEMEN", "fKeyLohko"},
    {"KALKKI", "fKeyLohko"}, {"KARTANAVAIMET", "fKeyLohko"}, {"KIRJAUKSET", "lFKeyLohko"},
};

using R = tLohko;

// A column added here is at once both read by readParcel and stored by writeParcelRow.
// listanSarakkeet finds its columns by these names, and ParcelListRows::readFrom accepts a table
// that lacks a column marked optional but not one that lacks any other listed column.
const PlanColumn<R> kLohkoSarakkeet[] = {
    PLAN_FIELD(keyLohko),
    PLAN_FIELD(fKeyTamaVuosi),
    PLAN_FIELD(tauluTamaVuosi),
    PLAN_FIELD(fKeyVilja),
    PLAN_FIELD(fKeyNurmi),
    PLAN_FIELD(fKeyMuut),
    PLAN_OPTIONAL(fKeyMarja, 0),
    PLAN_FIELD(fKeyKalSu),
    PLAN_FIELD(edVuodenN),
    PLAN_FIELD(edVuodenP),
    PLAN_FIELD(edVuodenK),
    PLAN_FIELD(edVuodenYmpN),
    PLAN_FIELD(edVuodenYmpP),
    PLAN_FIELD(Lohko),
    PLAN_CUT(perLohTunnus, 20),
    PLAN_CUT(kasvuLohTunnus, 10),
    PLAN_OPTIONAL(sNumeroListassa, 2),
    PLAN_FIELD(Pala),
    PLAN_FIELD(MKerPaks),
    PLAN_FIELD(Multavuus),
    PLAN_FIELD(Maalaji),
    PLAN_FIELD(MaalEtuliite),
    PLAN_FIELD(JankonMaalaji),
    PLAN_FIELD(JankonpH),
    PLAN_FIELD(pHarvo),
    PLAN_FIELD(pH),
    PLAN_FIELD(CaPit),
    PLAN_FIELD(Ca),
    PLAN_FIELD(PPit),
    PLAN_FIELD(p),
    PLAN_FIELD(KPit),
    PLAN_FIELD(k),
    PLAN_FIELD(MgPit),
    PLAN_FIELD(Mg),
    PLAN_FIELD(CuPit),
    PLAN_FIELD(Cu),
    PLAN_FIELD(BPit),
    PLAN_FIELD(B),
    PLAN_FIELD(MnPit),
    PLAN_FIELD(Mn),
    PLAN_FIELD(ZnPit),
    PLAN_FIELD(Zn),
};

}  // namespace

std::span<const PlanColumn<tLohko>> lohkoSarakkeet() {
  return kLohkoSarakkeet;
}

namespace {

// The parcel's row read through `columns`: the whole row, or only the named
// fields of it when `fields` names them.
bool lueLohkonSarakkeet(const QString& dbPolku, std::int32_t avain, tLohko& lohko,
                        std::span<const PlanColumn<R>> columns, const QStringList* fields) {
  const QString operaatio = QStringLiteral("Lohkon tietojen lukeminen");
  return runPlanOperation(dbPolku, FailureReport::errorReport(operaatio), [&](db::Database& d) {
    // Without fields the whole row is sought; with them only those are fetched, and then columns
    // must not name anything outside that list.
    db::Recordset rs = fields ? haeLohkonKentat(d, avain, *fields) : haeLohko(d, avain);
    if (rs.noMatch()) {
      // A row that the scan finds but the index missed means a damaged file, so it is raised as
      // corruption instead of being reported as a parcel that does not exist.
      if (indeksiOhittaa(d, avain)) db::raise(db::kCorrupt, d.path());
      NaytaVirhe(operaatio, QString(), 0);
      return false;
    }
    // Columns are read into a fresh record and assigned at the end. A value that fails to convert
    // leaves the caller's parcel whole, and on success fields outside the columns hold their
    // defaults, not the caller's old values.
    tLohko l;
    readColumns(rs, l, columns);
    lohko = l;
    return true;
  });
}

}  // namespace

bool readParcel(const QString& dbPolku, std::int32_t avain, tLohko& lohko) {
  return lueLohkonSarakkeet(dbPolku, avain, lohko, lohkoSarakkeet(), nullptr);
}

namespace {

// The list's columns, taken from the row's one list of columns.
const std::vector<PlanColumn<R>>& listanSarakkeet() {
  // Built once, on first use. The order follows kLohkoSarakkeet and not the names below: keyLohko,
  // fKeyTamaVuosi, tauluTamaVuosi, fKeyKalSu, Lohko and so on. Code that needs a position must
  // look it up, as readFrom does for the key.
  static const std::vector<PlanColumn<R>> sarakkeet = [] {
    const QStringList nimet = {QStringLiteral("keyLohko"),       QStringLiteral("sNumeroListassa"),
                               QStringLiteral("Lohko"),          QStringLiteral("kasvuLohTunnus"),
                               QStringLiteral("Pala"),           QStringLiteral("fKeyKalSu"),
                               QStringLiteral("tauluTamaVuosi"), QStringLiteral("fKeyTamaVuosi")};
    std::vector<PlanColumn<R>> v;
    for (const PlanColumn<R>& c : kLohkoSarakkeet)
      if (nimet.contains(QLatin1String(c.name))) v.push_back(c);
    return v;
  }();
  return sarakkeet;
}

}  // namespace

QStringList parcelListColumns() {
  QStringList n;
  for (const PlanColumn<R>& c : listanSarakkeet()) n << QLatin1String(c.name);
  return n;
}

// Fills only the list's columns; the rest of lohko is reset to defaults, so the result must not be
// written back as a full parcel row.
bool readParcelListFields(const QString& dbPolku, std::int32_t avain, tLohko& lohko) {
  static const QStringList kentat = parcelListColumns();
  return lueLohkonSarakkeet(dbPolku, avain, lohko, listanSarakkeet(), &kentat);
}

// Loads the list columns of all parcels in one pass, in the order of the index indNimi. The return
// value says only that the reading ran through; kelpaa tells whether the rows may be used, and
// ended() needs both.
bool ParcelListRows::readFrom(db::Database& d, bool& kelpaa) {
  keys_.clear();
  values_.clear();
  columns_.clear();
  kelpaa = false;
  db::Recordset rs = d.openTable(kLohkot);
  rs.setIndex(QStringLiteral("indNimi"));
  QStringList nimet;
  int avainSarake = -1;
  for (const PlanColumn<R>& c : listanSarakkeet()) {
    const QLatin1String nimi(c.name);
    if (!rs.hasField(nimi)) {
      if (!c.optional) return true;  // the lookup reports it
      continue;
    }
    // The position is counted in columns_, where skipped optional columns are absent, because that
    // is how the values in each row are laid out.
    if (nimi == QLatin1String("keyLohko")) avainSarake = int(columns_.size());
    columns_.push_back(c);
    nimet << nimi;
  }
  if (avainSarake < 0) return true;
  // A key found by the lookup is the row itself only when every key is a
  // whole number and no two are the same.
  std::unordered_set<std::int32_t> nahdyt;
  // The row store is sized by the number of columns, so it can be made only after the loop above
  // has settled which ones exist.
  values_ = RowBlocks(columns_.size());
  kelpaa = true;
  rs.forEachRow(nimet, [&](std::vector<db::Value>& rivi) {
    const db::Value& avain = rivi[size_t(avainSarake)];
    const db::Type t = avain.type();
    // The type is tested before toInt32(), so a null or text key never reaches the conversion.
    // With keys 4, 7, 4 the third insert fails, kelpaa turns false and the rows after it are
    // passed over.
    if (!kelpaa || (t != db::Type::Long && t != db::Type::Integer && t != db::Type::Byte) ||
        !nahdyt.insert(avain.toInt32()).second) {
      kelpaa = false;
      return;
    }
    // Keys and values grow in step, so keys_[i] belongs to values_.row(i). The key is taken first,
    // before the row is handed to values_.
    keys_.push_back(avain.toInt32());
    values_.take(rivi);
  });
  return true;
}

// Rows gathered before a failure or an unfit key are dropped, so the object is never left holding
// part of the table.
bool ParcelListRows::ended(bool luettu, bool kelpaa) {
  if (luettu && kelpaa) return true;
  keys_.clear();
  values_.clear();
  return false;
}

bool ParcelListRows::read(const QString& dbPolku) {
  bool kelpaa = false;
  const bool luettu = runPlanOperation(dbPolku, FailureReport::silent(),
                                       [&](db::Database& d) { return readFrom(d, kelpaa); });
  // The operation was silent, so its error is cleared too; otherwise it would linger as the
  // current error although the caller gets just a no.
  if (!luettu) clearCurrentError();
  return ended(luettu, kelpaa);
}

// Values are converted here and not while loading, so a bad value is reported only when its own
// parcel is asked for. The index i must be below the number of rows loaded, and lohko is left
// unchanged on failure.
bool ParcelListRows::parcel(std::size_t i, tLohko& lohko) const {
  // A copy of an empty record shares its texts: thousands are made on an open.
  static const tLohko kTyhja;
  try {
    tLohko l = kTyhja;
    readColumns(values_.row(i), l, std::span<const PlanColumn<R>>(columns_));
    lohko = std::move(l);
    return true;
  } catch (const Error& e) {
    setCurrentError(e);
    FailureReport::errorReport(QStringLiteral("Lohkon tietojen lukeminen")).show();
    return false;
  }
}

bool LueLohko(const QString& dbPolku, std::int32_t avain) {
  return readParcel(dbPolku, avain, gLohko);
}

// Needs a row opened with edit() or addNew(). On a no, some fields may already be set, so the
// caller must call cancelUpdate() and show the box itself.
bool writeParcelRow(db::Recordset& rs, const tLohko& l) {
  try {
    writePlanColumns(rs, l, lohkoSarakkeet());
    return true;
  } catch (const Error& e) {
    setCurrentError(e);  // kept for the caller's box
    return false;
  }
}

bool TallennaLohkorivi(db::Recordset& rs) {
  return writeParcelRow(rs, gLohko);
}

namespace {

// Adds the parcel's row and its bookkeeping row; the new key, or 0 after the box.
std::int32_t lisaaLohkorivit(db::Database& d, tLohko& lohko) {
  const std::int32_t uusi = SeuraavaAvain(d, kLohkot, QStringLiteral("keyLohko"));
  db::Recordset rs = d.openTable(kLohkot);
  rs.addNew();
  // The key goes into the record before the write because keyLohko is one of the written columns.
  // lisaa() puts the former key back if anything later fails.
  lohko.keyLohko = uusi;
  if (!writeParcelRow(rs, lohko)) {
    // Drops the half-filled new row before the box is shown; the 0 then makes the caller's lambda
    // answer no.
    rs.cancelUpdate();
    NaytaLevyvirhe();
    return 0;
  }
  rs.update();
  rs.close();
  // Nested: shares this connection and joins this transaction.
  return LisaaKirjanpitorivi(d.path(), uusi) ? uusi : 0;
}

// Runs an add, giving back the key on success; on failure the out key is 0
// and the parcel keeps the key it had, since nothing of the add was stored.
bool lisaa(const QString& dbPolku, tLohko& lohko, std::int32_t& uusiAvain,
           const std::function<bool(db::Database&, std::int32_t&)>& lisays) {
  const std::int32_t entinen = lohko.keyLohko;
  std::int32_t avain = 0;
  const bool ok = runPlanOperation(dbPolku, FailureReport::diskError(),
                                   [&](db::Database& d) { return lisays(d, avain); });
  // The lambda may have set avain and still failed. If key 41 was given and the samples could not
  // be stored, uusiAvain becomes 0 and not 41, and the parcel gets its old key back.
  uusiAvain = ok ? avain : 0;
  if (!ok) lohko.keyLohko = entinen;
  return ok;
}

}  // namespace

bool addParcel(const QString& dbPolku, tLohko& lohko, std::int32_t& uusiAvain) {
  return lisaa(dbPolku, lohko, uusiAvain, [&](db::Database& d, std::int32_t& avain) {
    avain = lisaaLohkorivit(d, lohko);
    return avain != 0;
  });
}

bool LisaaLohko(const QString& dbPolku, std::int32_t& uusiAvain) {
  return addParcel(dbPolku, gLohko, uusiAvain);
}

// The samples need the new parcel's key, so they are stored after the row, and not at all when
// adding the row gave 0.
bool addParcelWithSamples(const QString& dbPolku, tLohko& lohko, clsColLohkonNaytteet& naytteet,
                          std::int32_t& uusiAvain) {
  return lisaa(dbPolku, lohko, uusiAvain, [&](db::Database& d, std::int32_t& avain) {
    avain = lisaaLohkorivit(d, lohko);
    // The nested store shares this connection and joins this transaction.
    return avain != 0 && saveParcelSamples(dbPolku, avain, naytteet);
  });
}

bool LisaaLohkoNaytteineen(const QString& dbPolku, std::int32_t& uusiAvain) {
  return addParcelWithSamples(dbPolku, gLohko, gLohkonNaytteet, uusiAvain);
}

// The row is sought by avain, while the samples are replaced under lohko.keyLohko, which is also
// written to the row; the caller must pass the same key in both.
bool updateParcel(const QString& dbPolku, std::int32_t avain, const tLohko& lohko,
                  clsColLohkonNaytteet& naytteet) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = haeLohko(d, avain);
    if (rs.noMatch()) return false;
    rs.edit();
    if (!writeParcelRow(rs, lohko)) {
      // The opened edit is cancelled before leaving, so no partly written fields are stored and
      // the old samples are not yet touched.
      rs.cancelUpdate();
      NaytaLevyvirhe();
      return false;
    }
    rs.update();
    rs.close();
    // The samples are replaced inside this transaction: a failed store
    // leaves the old samples and the old row.
    return PoistaLohkonNaytteet(dbPolku, lohko.keyLohko) &&
           saveParcelSamples(dbPolku, lohko.keyLohko, naytteet);
  });
}

bool PaivitaLohko(const QString& dbPolku, std::int32_t avain) {
  return updateParcel(dbPolku, avain, gLohko, gLohkonNaytteet);
}

// Deletes the plan row first, then the dependent rows, and the parcel's own row last. A no on the
// way ends the operation before the later deletes are run.
bool PoistaLohko(const QString& dbPolku, std::int32_t avain) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = haeLohko(d, avain);
    if (rs.noMatch()) {
      return reportMissingRow();
    }
    // The link to the plan exists only in this row, so both parts of it are read before the record
    // set is closed and the row deleted.
    const QString taulu = teksti(rs, "tauluTamaVuosi");
    const std::int32_t suunnitelma = rs.field(QStringLiteral("fKeyTamaVuosi")).toInt32();
    rs.close();
    if (taulu != kEiSuunnitelmaa) {
      // The stored text is about to serve as a table name, so it must be a known crop group;
      // anything else is refused before a single row is deleted.
      if (!cropGroup(taulu)) return reportMissingRow();
      // Reports a missing row itself.
      if (!PoistaSuunnitelmarivi(dbPolku, taulu, suunnitelma)) return false;
    }
    for (const Riippuva& r : kRiippuvat) {
      const QString t = QString::fromLatin1(r.taulu);
      const QString s = QString::fromLatin1(r.sarake);
      // A table or column that an older plan lacks is passed over; without the test the delete
      // would fail and stop the whole removal.
      if (d.tableExists(t) && d.fieldExists(t, s))
        d.execute(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(t, s), {avain});
    }
    d.execute(QStringLiteral("DELETE FROM KIRJANPITO WHERE fKeyLohko=?"), {avain});
    d.execute(QStringLiteral("DELETE FROM NAYTTEET WHERE fKeyLohko=?"), {avain});
    d.execute(QStringLiteral("DELETE FROM LOHKOT WHERE keyLohko=?"), {avain});
    return true;
  });
}

bool LueLohkonTunnukset(const QString& dbPolku, std::int32_t avain, QString& nimi,
                        QString& perLohTunnus, QString& kasvuLohTunnus, bool* suunniteltu) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = haeLohkonKentat(
        d, avain,
        {QStringLiteral("Lohko"), QStringLiteral("kasvuLohTunnus"), QStringLiteral("perLohTunnus"),
         QStringLiteral("tauluTamaVuosi"), QStringLiteral("fKeyTamaVuosi")});
    if (rs.noMatch()) {
      return reportMissingRow();
    }
    nimi = teksti(rs, "Lohko");
    kasvuLohTunnus = teksti(rs, "kasvuLohTunnus");
    perLohTunnus = teksti(rs, "perLohTunnus");
    // The pointer may be null when the caller does not need the answer. Both halves of the link
    // count: "VILJA" with key 0 is still not planned.
    if (suunniteltu)
      *suunniteltu = teksti(rs, "tauluTamaVuosi") != kEiSuunnitelmaa &&
                     rs.field(QStringLiteral("fKeyTamaVuosi")).toInt32() != 0;
    return true;
  });
}

bool TaytaPeruslohkolista(const QString& dbPolku, RowSink& lista, bool peruslohkotunnuksin) {
  // Clearing comes before the operation, so after a failure the list is empty or holds only the
  // rows added so far, not its former content.
  lista.clear();
  return runPlanOperation(
      dbPolku, FailureReport::errorReport(QStringLiteral("Lue peruslohkojen tunnukset")),
      [&](db::Database& d) {
        db::Recordset rs = d.openTable(kLohkot);
        const auto osa = [&](const char* sarake) {
          const db::Field f = rs.field(QString::fromLatin1(sarake));
          // A null gives an empty part but the separator stays: "Pelto" with "12" shows as "Pelto
          // - 12", and with a null second part as "Pelto - ".
          return f.isNull() ? QString() : f.toText().trimmed();
        };
        for (; !rs.eof(); rs.moveNext()) {
          const QString alku = peruslohkotunnuksin ? osa("perLohTunnus") : osa("Lohko");
          lista.addRow(alku + QStringLiteral(" - ") + osa("kasvuLohTunnus"),
                       rs.field(QStringLiteral("keyLohko")).toInt32());
        }
        return true;
      });
}

bool LueLohkoJaSuunnitelma(const QString& /*vuosi*/, const QString& polku, std::int32_t keyLohko) {
  // The plan read is always the parcel's this-year plan, whatever the year code.
  clearCurrentError();
  // The order matters: the parcel is loaded into gLohko first, because the plan's table and key
  // are then taken from it. A parcel whose table is kUusi has no plan to read and ends in a no
  // with the disk-error box, yet gLohko already holds that parcel.
  if (LueLohko(polku, keyLohko) && gLohko.tauluTamaVuosi != kUusi &&
      readCropPlan(polku, gLohko.tauluTamaVuosi, gLohko.fKeyTamaVuosi))
    return true;
  NaytaLevyvirhe();
  return false;
}

void LueEdVuodenRavinteet(bool& onnistui, const QString& dbPolku, std::int32_t avain, double& ala,
                          std::int32_t& n, std::int32_t& p, std::int32_t& k, std::int32_t& ympN,
                          std::int32_t& ympP) {
  onnistui = runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs =
        haeLohkonKentat(d, avain,
                        {QStringLiteral("Pala"), QStringLiteral("edVuodenN"),
                         QStringLiteral("edVuodenP"), QStringLiteral("edVuodenK"),
                         QStringLiteral("edVuodenYmpN"), QStringLiteral("edVuodenYmpP")});
    if (rs.noMatch()) {
      return reportMissingRow();
    }
    // Stored with the opposite sign: minus the amount carried over.
    const auto maara = [&](const char* s) {
      // The 16-bit value is widened before the sign is turned, so even -32768 becomes 32768
      // without overflow. A stored -15 gives 15.
      return -std::int32_t(rs.field(QString::fromLatin1(s)).toInt16());
    };
    ala = double(rs.field(QStringLiteral("Pala")).toFloat());
    n = maara("edVuodenN");
    p = maara("edVuodenP");
    k = maara("edVuodenK");
    ympN = maara("edVuodenYmpN");
    ympP = maara("edVuodenYmpP");
    return true;
  });
}

QHash<std::int32_t, tLohkonTaseTiedot> LueLohkojenTaseTiedot(const QString& dbPolku,
                                                             bool edellinenVuosi, bool pala) {
  // The previous-year fields already include the area, so the separate area request is dropped
  // when both are asked for.
  pala = pala && !edellinenVuosi;
  QHash<std::int32_t, tLohkonTaseTiedot> tiedot;
  // The callback reads values by their place in this list: 0 to 5 are fixed, and 6 onward depend
  // on the branch below. A name inserted here shifts every v[...] index after it.
  QStringList kentat{QStringLiteral("keyLohko"),       QStringLiteral("Lohko"),
                     QStringLiteral("kasvuLohTunnus"), QStringLiteral("perLohTunnus"),
                     QStringLiteral("tauluTamaVuosi"), QStringLiteral("fKeyTamaVuosi")};
  if (edellinenVuosi)
    kentat << QStringLiteral("Pala") << QStringLiteral("edVuodenN") << QStringLiteral("edVuodenP")
           << QStringLiteral("edVuodenK") << QStringLiteral("edVuodenYmpN")
           << QStringLiteral("edVuodenYmpP");
  else if (pala)
    kentat << QStringLiteral("Pala");
  const bool luettu = runPlanOperation(dbPolku, FailureReport::silent(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kLohkot);
    // In the index's order, the first row of a key kept, as a seek finds it.
    rs.setIndex(QStringLiteral("LohkoInd"));
    tiedot.reserve(rs.recordCount());
    // A row that does not convert is read on its own later, which reports
    // the value as it always has.
    forEachKeysFirstRow(rs, kentat, [&](std::int32_t avain, std::vector<db::Value>& v) {
      tLohkonTaseTiedot t;
      t.nimi = v[1].toText();
      t.kasvuLohTunnus = v[2].toText();
      t.perLohTunnus = v[3].toText();
      // The same test of both halves of the plan link as in LueLohkonTunnukset; the two must stay
      // alike for a parcel to count as planned in both.
      t.suunniteltu = v[4].toText() != kEiSuunnitelmaa && v[5].toInt32() != 0;
      if (edellinenVuosi) {
        // Stored with the opposite sign: minus the amount carried over.
        t.ala = double(v[6].toFloat());
        t.n = -std::int32_t(v[7].toInt16());
        t.p = -std::int32_t(v[8].toInt16());
        t.k = -std::int32_t(v[9].toInt16());
        t.ympN = -std::int32_t(v[10].toInt16());
        t.ympP = -std::int32_t(v[11].toInt16());
        // Marks which values were loaded: n, p, k, ympN and ympP are filled only in this branch,
        // whereas ala is filled in the other one too.
        t.edVuosi = true;
      } else if (pala) {
        // The area is taken straight as a double here, while the previous-year branch goes through
        // float as LueEdVuodenRavinteet does; merging the two could change the last decimals.
        t.ala = v[6].toDouble();
        t.pala = true;
      }
      tiedot.insert(avain, std::move(t));
    });
    return true;
  });
  // After a failure the rows already gathered are dropped, so the caller gets either the whole
  // table's data or an empty hash, without a box.
  if (!luettu) tiedot.clear();
  return tiedot;
}

bool LueLohkonNimet(const QString& dbPolku, std::int32_t avain, QString& nimi,
                    QString& perLohTunnus, QString& kasvuLohTunnus) {
  return runPlanOperation(dbPolku,
                          FailureReport::errorReport(QStringLiteral("Lohkon nimen lukeminen")),
                          [&](db::Database& d) {
                            db::Recordset rs = haeLohko(d, avain);
                            // A missing parcel leaves the three texts as the caller passed them.
                            // Unlike LueLohkonTunnukset, this reader trims what it finds.
                            if (rs.noMatch()) return false;
                            nimi = teksti(rs, "Lohko").trimmed();
                            perLohTunnus = teksti(rs, "perLohTunnus").trimmed();
                            kasvuLohTunnus = teksti(rs, "kasvuLohTunnus").trimmed();
                            return true;
                          });
}

bool LisaaPeruslohkotunnukset(const QString& dbPolku, QStringList& tunnukset) {
  return runPlanOperation(dbPolku,
                          FailureReport::errorReport(QStringLiteral("Lue peruslohkojen tunnukset")),
                          [&](db::Database& d) {
                            db::Recordset rs = d.openTable(kLohkot);
                            for (; !rs.eof(); rs.moveNext()) {
                              const QString tunnus = teksti(rs, "perLohTunnus").trimmed();
                              // Adds to what the caller already has and skips repeats: a list with
                              // "A" and rows "A ", "B", "B" ends as "A", "B". Trimming comes first
                              // so that padding does not make a second entry; an empty code is
                              // added once as well.
                              if (!tunnukset.contains(tunnus)) tunnukset.append(tunnus);
                            }
                            return true;
                          });
}

// Copies the names, area and soil values but not the key, the plan links or the previous year's
// nutrients, which belong to the source plan. The caller opens the target row, sets its key and
// calls update().
void KopioiLohkorivi(db::Recordset& lahde, db::Recordset& kohde) {
  static const char* const kSarakkeet[] = {
      "Lohko",   "perLohTunnus", "kasvuLohTunnus", "Pala",     "MKerPaks", "Multavuus",
      "Maalaji", "MaalEtuliite", "JankonMaalaji",  "JankonpH", "pHarvo",   "pH",
      "CaPit",   "Ca",           "PPit",           "p",        "KPit",     "k",
      "MgPit",   "Mg",           "CuPit",          "Cu",       "BPit",     "B",
      "MnPit",   "Mn",           "ZnPit",          "Zn",       "vara1",    "vara2",
      "vara3",   "vara4",        "vara5",          "vara6"};
  for (const char* s : kSarakkeet) {
    const QString sarake = QString::fromLatin1(s);
    if (!lahde.hasField(sarake)) continue;  // spare columns of an older plan
    db::Value arvo = lahde.field(sarake).value();
    db::Field kohdekentta = kohde.field(sarake);
    // Text longer than the target field is cut to fit: 25 characters going into a field of 20 keep
    // the first 20. A size of 0 is taken as no limit.
    if (arvo.type() == db::Type::Text && kohdekentta.size() > 0)
      arvo = arvo.toText().left(kohdekentta.size());
    kohdekentta = arvo;
  }
}

// Runs on the caller's open database instead of starting an operation, and shows no box: the error
// is kept as the current one. Rows stored before an error are not taken back here.
bool LisaaLohkotTaulusta(db::Recordset& lahde, db::Database& kohdeDb) {
  try {
    // One is subtracted because the loop raises the number before use: if the next free key is 8,
    // suurin starts at 7 and the first copied row gets 8.
    std::int32_t suurin = SeuraavaAvain(kohdeDb, kLohkot, QStringLiteral("keyLohko")) - 1;
    // A source without rows is a success with nothing to copy.
    if (!EnsimmainenRivi(lahde)) return true;
    db::Recordset kohde = kohdeDb.openTable(kLohkot);
    for (; !lahde.eof(); lahde.moveNext()) {
      kohde.addNew();
      aseta(kohde, "keyLohko", ++suurin);
      KopioiLohkorivi(lahde, kohde);
      kohde.update();
    }
    return true;
  } catch (const Error& e) {
    setCurrentError(e);
    return false;
  }
}

// Codes are appended to the caller's list without clearing it or skipping repeats, so pass an
// empty list to get just the stored ones.
bool LueTarkennetutLohkot(const QString& dbPolku, QStringList& tunnukset) {
  return runPlanOperation(
      dbPolku, FailureReport::errorReport(QStringLiteral("Lue tarkennettujen lohkojen tunnukset")),
      [&](db::Database& d) {
        db::Recordset rs = d.openTable(QStringLiteral("TARKENNETUT"));
        for (; !rs.eof(); rs.moveNext())
          tunnukset.append(teksti(rs, "sPeruslohkonTunnus").trimmed());
        return true;
      });
}

bool TallennaTarkennetutLohkot(const QString& dbPolku, const QStringList& tunnukset) {
  return runPlanOperation(
      dbPolku,
      FailureReport::errorReport(QStringLiteral("Tallenna tarkennettujen lohkojen tunnukset")),
      [&](db::Database& d) {
        // The old codes are deleted in the same operation that writes the new ones, so the list
        // given replaces the table's content; an empty list leaves the table empty.
        d.execute(QStringLiteral("DELETE FROM TARKENNETUT"));
        db::Recordset rs = d.openTable(QStringLiteral("TARKENNETUT"));
        for (const QString& tunnus : tunnukset) {
          rs.addNew();
          // Codes are cut to 30 characters, so a longer one reads back shorter than it was given.
          aseta(rs, "sPeruslohkonTunnus", tunnus.left(30));
          rs.update();
        }
        return true;
      });
}

}  // namespace ralvo
