// SPDX-License-Identifier: MIT
#include "plandb/Kierto_tapahtumat.h"

#include <optional>

#include "plandb/RowColumns.h"
#include "plandb/basTIEDOSTOT.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {
namespace {

const QString kKierrot = QStringLiteral("KIERROT");
// Must be defined before kKiertorivinSarakkeet, whose last element is copied from it: constants of
// one file are initialised in the order they are defined.
const QString kPTasaus = QStringLiteral("sPTasaus");

// A column the table lacks and a null value both read as an empty text, so the caller cannot tell
// them apart.
QString teksti(db::Recordset& rs, const QString& sarake) {
  if (!rs.hasField(sarake)) return {};
  const db::Value v = rs.field(sarake).value();
  return v.isNull() ? QString() : v.toText();
}

// A null reads as 0, so an entry without a stored balance looks the same as one whose balance is
// 0.
double luku(RowColumns& rs, const QString& sarake) {
  const db::Value v = rs.field(sarake).value();
  return v.isNull() ? 0 : v.toDouble();
}

}  // namespace

namespace {

// The columns an entry fills, in the order of kiertorivi's values; plans of
// older versions have no balancing marker, the last.
const QString kKiertorivinSarakkeet[] = {QStringLiteral("lFKeyPeruslohko"),
                                         QStringLiteral("sAlkionTyyppi"),
                                         QStringLiteral("sVuosi"),
                                         QStringLiteral("sKasvulohkonTunnus"),
                                         QStringLiteral("dKasvulohkonAla"),
                                         QStringLiteral("sKasvi"),
                                         QStringLiteral("dPTase"),
                                         QStringLiteral("dNTase"),
                                         QStringLiteral("dKTase"),
                                         QStringLiteral("sMuistiinpano"),
                                         QStringLiteral("sNurmenPerustVuosi"),
                                         QStringLiteral("sSyksynLantamerkinta"),
                                         kPTasaus};
// Counted from the array, so a column added there changes it by itself. kiertorivi must then give
// a value at the same position, because names and values are paired by index alone.
constexpr std::size_t kKiertorivinSarakkeita = std::size(kKiertorivinSarakkeet);

// An entry's values, every text cut to its width.
std::vector<db::Value> kiertorivi(std::int32_t avain, const QString& tyyppi, const QString& vuosi,
                                  const QString& kasvulohko, double ala, const QString& kasvi,
                                  double n, double p, double k, const QString& muistiinpano,
                                  const QString& perustVuosi, const QString& syyslanta,
                                  const QString& tasaus) {
  // The values follow the columns and not the parameters: P goes before N. With n = 12 and p = 3,
  // dPTase gets 3 and dNTase 12. Texts shorter than their width stay whole; a kasvi of 25
  // characters keeps its first 20.
  return {avain,
          tyyppi.left(1),
          vuosi.left(4),
          kasvulohko.left(1),
          ala,
          kasvi.left(20),
          p,
          n,
          k,
          muistiinpano.left(250),
          perustVuosi.left(4),
          syyslanta.left(50),
          tasaus.left(20)};
}

// Adds one row through the recordset; a failure: the disk-error box and no.
bool tallennaKiertorivi(db::Recordset& rs, const std::vector<db::Value>& arvot) {
  try {
    rs.addNew();
    // The first twelve columns are written without asking whether they exist, so a missing one
    // counts as a failure. Only the last, the balancing marker, is skipped when the table lacks
    // it.
    for (std::size_t i = 0; i < kKiertorivinSarakkeita; ++i)
      if (i + 1 < kKiertorivinSarakkeita || rs.hasField(kKiertorivinSarakkeet[i]))
        rs.field(kKiertorivinSarakkeet[i]) = arvot[i];
    rs.update();
    return true;
  } catch (const Error& e) {
    // Recorded before the clean-up below, since NaytaLevyvirhe takes no argument and the clean-up
    // can raise an error of its own.
    setCurrentError(e);
    try {
      // A failure after addNew can leave the new row open. It is cancelled so that the recordset
      // can take the next row, which flush tries on the same one. An error from the cancelling is
      // dropped, and the first one is told.
      if (rs.editMode() != db::EditMode::None) rs.cancelUpdate();
    } catch (const Error&) {
    }
    NaytaLevyvirhe();
    return false;
  }
}

// Rows a set: large enough that the statement's overhead is spread thin.
constexpr std::size_t kSarja = 64;

}  // namespace

// Stores one entry at once, where HistoryRowWriter gathers them into sets. rsDBAvain gets the new
// row's key as text, in the form lisaaKiertorivi gives to sAvainLevylla; on failure it keeps its
// old value.
bool TallennaKiertotapahtuma(db::Recordset& recsTaulu, std::int32_t vlPeruslohkonAvain,
                             const QString& vsTyyppi, const QString& vsVuosi,
                             const QString& vsKasvulohkonTunnus, double vdKasvulohkonAla,
                             const QString& vsKasvi, double vdNTase, double vdPTase, double vdKTase,
                             const QString& vsMuistiinpano, const QString& vsNurmenPerustVuosi,
                             const QString& vsSyksynLantamerkinta, const QString& vsPTasausmerkinta,
                             QString& rsDBAvain) {
  if (!tallennaKiertorivi(
          recsTaulu,
          kiertorivi(vlPeruslohkonAvain, vsTyyppi, vsVuosi, vsKasvulohkonTunnus, vdKasvulohkonAla,
                     vsKasvi, vdNTase, vdPTase, vdKTase, vsMuistiinpano, vsNurmenPerustVuosi,
                     vsSyksynLantamerkinta, vsPTasausmerkinta)))
    return false;
  // lAvain is the table's counter: the number the added row got.
  rsDBAvain = QString::number(recsTaulu.lastCounter());
  return true;
}

// What the writer holds between calls: the connection and the column list are made at the first
// flush that has rows and are then kept, while rivit is emptied at each flush.
struct HistoryRowWriter::Rows {
  QString polku;
  std::optional<db::Database> db;  // opened at the first write
  QStringList sarakkeet;           // those the table has
  // Entries not yet written, each with all thirteen values, whether or not the table has the
  // marker column.
  std::vector<std::vector<db::Value>> rivit;
};

// Only the path is kept, so a writer that gets no entries never opens the file.
HistoryRowWriter::HistoryRowWriter(const QString& polku) : d_(std::make_unique<Rows>()) {
  d_->polku = polku;
}

// Defined here, where Rows is a complete type, as std::unique_ptr needs that to delete it. It
// writes nothing: entries still waiting are lost unless flush was called.
HistoryRowWriter::~HistoryRowWriter() = default;

// Puts the entry in the waiting set, so true does not mean that it is in the file yet. After the
// last entry the caller must call flush to write a set that is not full.
bool HistoryRowWriter::add(std::int32_t vlPeruslohkonAvain, const QString& vsTyyppi,
                           const QString& vsVuosi, const QString& vsKasvulohkonTunnus,
                           double vdKasvulohkonAla, const QString& vsKasvi, double vdNTase,
                           double vdPTase, double vdKTase, const QString& vsMuistiinpano,
                           const QString& vsNurmenPerustVuosi, const QString& vsSyksynLantamerkinta,
                           const QString& vsPTasausmerkinta) {
  d_->rivit.push_back(kiertorivi(vlPeruslohkonAvain, vsTyyppi, vsVuosi, vsKasvulohkonTunnus,
                                 vdKasvulohkonAla, vsKasvi, vdNTase, vdPTase, vdKTase,
                                 vsMuistiinpano, vsNurmenPerustVuosi, vsSyksynLantamerkinta,
                                 vsPTasausmerkinta));
  // The first 63 entries only wait; the 64th writes the whole set. A false therefore tells of some
  // row in that set, not necessarily of the entry just given.
  return d_->rivit.size() < kSarja || flush();
}

bool HistoryRowWriter::flush() {
  std::vector<std::vector<db::Value>> rivit;
  // The waiting list is emptied before anything is written, so a row that fails is not tried again
  // by a later flush.
  rivit.swap(d_->rivit);
  if (rivit.empty()) return true;
  if (!d_->db) {
    d_->db.emplace(d_->polku);
    for (const QString& s : kKiertorivinSarakkeet) d_->sarakkeet << s;
    // Removing the last name is right only while kPTasaus stands last in kKiertorivinSarakkeet.
    if (!d_->db->fieldExists(kKierrot, kPTasaus)) d_->sarakkeet.removeLast();
  }
  // Each row must have as many values as there are columns: without the marker column there are
  // twelve names, so each row gives up its thirteenth value and the marker is not stored.
  if (d_->sarakkeet.size() < qsizetype(kKiertorivinSarakkeita))
    for (auto& r : rivit) r.pop_back();
  try {
    d_->db->insertRows(kKierrot, d_->sarakkeet, rivit);
    return true;
  } catch (const Error&) {
    // Nothing of the set stays: row by row, each failure is told alone.
  }
  // A row that fails does not stop the others. Each failure shows its own box, and the result is
  // false if even one row failed, though the rest are stored.
  bool ehja = true;
  db::Recordset rs = d_->db->openTable(kKierrot);
  for (std::vector<db::Value>& r : rivit) {
    // Brings a shortened row back to thirteen values, the length tallennaKiertorivi goes through.
    // The added value is an empty one and is not written, because the table lacks that column.
    r.resize(kKiertorivinSarakkeita);
    if (!tallennaKiertorivi(rs, r)) ehja = false;
  }
  return ehja;
}

// Builds an entry in memory and writes nothing to the file. The texts are taken whole; they are
// cut to width only when kiertorivi prepares a row.
void LisaaTapahtumaJoukkoon(colKiertoAlkiot& rcolTapahtumat, std::int32_t vlPeruslohkonFKey,
                            const QString& vsTyyppi, const QString& vsVuosi,
                            const QString& vsKasvulohkonTunnus, double vdKasvulohkonAla,
                            const QString& vsKasvi, double vdNTase, double vdPTase, double vdKTase,
                            const QString& vsMuistiinpano, const QString& vsNurmenPerustVuosi,
                            const QString& vsSyksynLantamerkinta, const QString& vsAvainLevylla,
                            const QString& vsPTasausmerkinta) {
  auto a = std::make_shared<clsKiertoAlkio>();
  a->lPeruslohkonFKey = vlPeruslohkonFKey;
  a->sAlkionTyyppi = vsTyyppi;
  a->sVuosi = vsVuosi;
  a->sKasvulohkonTunnus = vsKasvulohkonTunnus;
  a->dKasvulohkonAla = vdKasvulohkonAla;
  a->sKasvi = vsKasvi;
  a->dNTase = vdNTase;
  a->dPTase = vdPTase;
  a->dKTase = vdKTase;
  a->sMuistiinpano = vsMuistiinpano;
  a->sNurmenPerustVuosi = vsNurmenPerustVuosi;
  a->sSyksynLantamerkinta = vsSyksynLantamerkinta;
  a->sAvainLevylla = vsAvainLevylla;
  a->sPTausausmerkinta = vsPTasausmerkinta;
  // The entry is filed under its key on disk, which must be new to the collection: adding the same
  // key again fails.
  rcolTapahtumat.add(vsAvainLevylla, std::move(a));
}

// Adds the row the recordset stands on and does not move it. The balances are passed as N, P, K,
// the order LisaaTapahtumaJoukkoon takes, although the table's column list has P first. The
// counter lAvain becomes the entry's key as text, 17 as "17".
void lisaaKiertorivi(colKiertoAlkiot& tapahtumat, RowColumns& rs) {
  LisaaTapahtumaJoukkoon(
      tapahtumat, rs.field(QStringLiteral("lFKeyPeruslohko")).toInt32(),
      rs.text(QStringLiteral("sAlkionTyyppi")), rs.text(QStringLiteral("sVuosi")),
      rs.text(QStringLiteral("sKasvulohkonTunnus")), luku(rs, QStringLiteral("dKasvulohkonAla")),
      rs.text(QStringLiteral("sKasvi")), luku(rs, QStringLiteral("dNTase")),
      luku(rs, QStringLiteral("dPTase")), luku(rs, QStringLiteral("dKTase")),
      rs.text(QStringLiteral("sMuistiinpano")), rs.text(QStringLiteral("sNurmenPerustVuosi")),
      rs.text(QStringLiteral("sSyksynLantamerkinta")),
      QString::number(rs.field(QStringLiteral("lAvain")).toInt32()), rs.text(kPTasaus));
}

bool LuePeruslohkonKierrotDBsta(const QString& vsPolkunimi, colKiertoAlkiot& rcolTapahtumat,
                                std::int32_t vlPeruslohkonAvain) {
  ui::HourglassGuard kiire;
  // Emptied before the file is opened, so after a failure the collection can hold some of this
  // parcel's entries but none from an earlier read.
  rcolTapahtumat.clear();
  return runPlanOperation(vsPolkunimi, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = d.openQuery(
        QStringLiteral("SELECT * FROM KIERROT WHERE lFKeyPeruslohko = ?"), {vlPeruslohkonAvain});
    // Made once for the whole loop; it reads from whichever row rs stands on at the time.
    RowColumns sarakkeet(rs);
    for (; !rs.eof(); rs.moveNext()) lisaaKiertorivi(rcolTapahtumat, sarakkeet);
    return true;
  });
}

bool LuePeruslohkojoukonKierrotDBsta(const QString& vsPolkunimi, colKiertoAlkiot& rcolTapahtumat,
                                     const std::vector<QString>& rlaAvaimet) {
  rcolTapahtumat.clear();
  // The keys as numbers, read once; a key given twice adds its rows twice
  // (and so fails), as comparing each row with every text did.
  std::vector<double> avaimet;
  avaimet.reserve(rlaAvaimet.size());
  for (const QString& avain : rlaAvaimet) avaimet.push_back(text::val(avain));
  return runPlanOperation(
      vsPolkunimi, FailureReport::errorReport(QStringLiteral("Lue peruslohkojen tapahtumat")),
      [&](db::Database& d) {
        // The whole table is read in one pass and the wanted parcels are picked out below, instead
        // of one query for each key. Ordering by rowid fixes the order in which entries reach the
        // collection.
        db::Recordset rs = d.openQuery(QStringLiteral("SELECT * FROM KIERROT ORDER BY rowid"));
        RowColumns sarakkeet(rs);
        for (; !rs.eof(); rs.moveNext()) {
          const std::int32_t peruslohko =
              sarakkeet.field(QStringLiteral("lFKeyPeruslohko")).toInt32();
          // A double holds every 32-bit integer exactly, so the comparison is exact, and a key
          // with a fraction matches no row.
          for (const double avain : avaimet)
            if (avain == peruslohko) lisaaKiertorivi(rcolTapahtumat, sarakkeet);
        }
        return true;
      });
}

std::int16_t LueKiertolohkot(const QString& vsSunnitelmaDB, std::vector<QString>& rsaLohkot) {
  // Element 0 is an empty filler, so the parcels start at 1 with three elements each: name,
  // sPeruslohkonTunnus and key. Parcel i has them at 3i-2, 3i-1 and 3i, so the second parcel is at
  // 4, 5 and 6.
  std::vector<QString> lohkot(1);
  const bool ok = runPlanOperation(
      vsSunnitelmaDB, FailureReport::errorReport(QStringLiteral("Lue peruslohkot")),
      [&](db::Database& d) {
        db::Recordset rs = d.openTable(QStringLiteral("KIERTOLOHKOT"));
        for (; !rs.eof(); rs.moveNext()) {
          lohkot.push_back(teksti(rs, QStringLiteral("sPeruslohkonNimi")).trimmed());
          lohkot.push_back(teksti(rs, QStringLiteral("sPeruslohkonTunnus")).trimmed());
          lohkot.push_back(QString::number(rs.field(QStringLiteral("lAvain")).toInt32()));
        }
        return true;
      });
  // On failure rsaLohkot keeps what it had. An empty table also returns 0, but then rsaLohkot is
  // replaced and holds only the filler.
  if (!ok) return 0;
  rsaLohkot = std::move(lohkot);
  // The filler is left out of the count: two parcels make 7 elements, and (7 - 1) / 3 = 2.
  return std::int16_t((rsaLohkot.size() - 1) / 3);
}

}  // namespace ralvo
