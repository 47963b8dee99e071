// SPDX-License-Identifier: MIT
#include "records/Kierto_muutokset.h"

#include "plandb/Kierto_tapahtumat.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/clsKiertoAlkio.h"
#include "platform/db/Database.h"
#include "platform/text/Number.h"

namespace ralvo {
namespace {

// Reads and changes the two rotation tables, KIERTOLOHKOT with the basic parcels and KIERROT with
// their entries. Readers walk a recordset and turn its rows into values, a null text becoming an
// empty one. Each writer opens a transaction first and commits as its last database step, so an
// early return or a raised error leaves without the commit. Parcels and entries are tied by
// lfKeyperuslohko, which holds the parcel's lAvain.
const QString kLohkot = QStringLiteral("KIERTOLOHKOT");
const QString kTunnus = QStringLiteral("sPeruslohkonTunnus");
const QString kNimi = QStringLiteral("sPeruslohkonNimi");

QString kiertoteksti(db::Recordset& rs, const QString& sarake) {
  const db::Value v = rs.field(sarake).value();
  return v.isNull() ? QString() : v.toText();
}

// The values are given by position, so their order must follow the members of tKiertolohko.
tKiertolohko kiertolohkoRivilta(db::Recordset& rs) {
  return {rs.field(QStringLiteral("lAvain")).toInt32(), kiertoteksti(rs, kTunnus),
          kiertoteksti(rs, kNimi)};
}

QString ilmanValilyonteja(QString s) {
  s.remove(u' ');
  return s;
}

}  // namespace

std::vector<tKiertolohko> LueKiertolohkorivit(db::Database& d) {
  std::vector<tKiertolohko> lohkot;
  db::Recordset rs = d.openTable(kLohkot);
  for (; !rs.eof(); rs.moveNext()) lohkot.push_back(kiertolohkoRivilta(rs));
  return lohkot;
}

std::optional<tKiertolohko> HaeKiertolohko(db::Database& d, std::int32_t avain) {
  db::Recordset rs =
      d.openQuery(QStringLiteral("SELECT * FROM KIERTOLOHKOT WHERE lAvain = ?"), {avain});
  if (rs.eof()) return std::nullopt;
  return kiertolohkoRivilta(rs);
}

// Both sides lose their blanks before the comparison, so "A 12" finds a stored "A1 2"; upper and
// lower case still differ. The table is scanned because the stored text has to be changed before
// it can be compared.
std::optional<tKiertolohko> EtsiKiertolohkoTunnuksella(db::Database& d, const QString& tunnus) {
  const QString haettu = ilmanValilyonteja(tunnus);
  db::Recordset rs = d.openTable(kLohkot);
  for (; !rs.eof(); rs.moveNext())
    if (ilmanValilyonteja(kiertoteksti(rs, kTunnus)) == haettu) return kiertolohkoRivilta(rs);
  return std::nullopt;
}

std::int32_t LisaaKiertolohko(db::Database& d, const QString& tunnus, const QString& nimi) {
  db::Transaction tx(d);
  db::Recordset rs = d.openTable(kLohkot);
  rs.addNew();
  rs.field(kTunnus) = tunnus.left(20);
  rs.field(kNimi) = nimi.left(20);
  rs.update();
  // The counter is read after update has stored the row and before the commit, while the recordset
  // that added the row is still open.
  const auto avain = std::int32_t(rs.lastCounter());
  tx.commit();
  return avain;
}

void MuutaKiertolohko(db::Database& d, std::int32_t avain, const QString& tunnus,
                      const QString& nimi) {
  db::Transaction tx(d);
  d.execute(QStringLiteral("UPDATE KIERTOLOHKOT SET sPeruslohkonTunnus = ?, sPeruslohkonNimi = ? "
                           "WHERE lAvain = ?"),
            {tunnus.left(20), nimi.left(20), avain});
  tx.commit();
}

// The entries go before the parcel they refer to, both in one transaction. The result counts the
// KIERROT rows only, so 0 also comes back for a parcel without entries.
int PoistaKiertolohko(db::Database& d, std::int32_t avain) {
  db::Transaction tx(d);
  const int poistetut =
      d.execute(QStringLiteral("DELETE * FROM KIERROT WHERE lfKeyperuslohko=?"), {avain});
  d.execute(QStringLiteral("DELETE FROM KIERTOLOHKOT WHERE lAvain = ?"), {avain});
  tx.commit();
  return poistetut;
}

QStringList Kiertovuodet(db::Database& d) {
  QStringList vuodet;
  db::Recordset rs = d.openTable(QStringLiteral("KIERROT"));
  for (; !rs.eof(); rs.moveNext()) {
    const QString v = kiertoteksti(rs, QStringLiteral("sVuosi")).trimmed();
    // A blank or null year counts as a year too and is listed once as an empty text.
    if (!vuodet.contains(v)) vuodet << v;
  }
  return vuodet;
}

// Only the stored year is trimmed here, so vuosi must come in trimmed, as Kiertovuodet gives it.
int PoistaKiertovuosi(db::Database& d, const QString& vuosi) {
  db::Transaction tx(d);
  std::vector<std::int32_t> avaimet;
  {
    // The keys are gathered first and the recordset closed by its block, so no row is deleted from
    // under the walk.
    db::Recordset rs = d.openTable(QStringLiteral("KIERROT"));
    for (; !rs.eof(); rs.moveNext())
      if (kiertoteksti(rs, QStringLiteral("sVuosi")).trimmed() == vuosi)
        avaimet.push_back(rs.field(QStringLiteral("lAvain")).toInt32());
  }
  for (std::int32_t avain : avaimet)
    d.execute(QStringLiteral("DELETE FROM KIERROT WHERE lAvain = ?"), {avain});
  tx.commit();
  return int(avaimet.size());
}

// The new row is written before the old one is deleted, so a failed write returns while the old
// row is untouched; vanhaLoytyi is not set on that path and must not be read then.
std::optional<QString> MuutaKiertotapahtuma(db::Database& d, const clsKiertoAlkio& a,
                                            std::int32_t peruslohko, const QString& tyyppi,
                                            bool& vanhaLoytyi) {
  db::Transaction tx(d);
  QString uusi;
  {
    db::Recordset rs = d.openTable(QStringLiteral("KIERROT"));
    if (!TallennaKiertotapahtuma(rs, peruslohko, tyyppi, a.sVuosi, a.sKasvulohkonTunnus,
                                 a.dKasvulohkonAla, a.sKasvi, a.dNTase, a.dPTase, a.dKTase,
                                 a.sMuistiinpano, a.sNurmenPerustVuosi, a.sSyksynLantamerkinta,
                                 a.sPTausausmerkinta, uusi))
      return std::nullopt;
  }
  db::Recordset vanha = etsiRivi(d, QStringLiteral("KIERROT"), QStringLiteral("Primary"),
                                 std::int32_t(text::val(a.sAvainLevylla)));
  vanhaLoytyi = !vanha.noMatch();
  if (vanhaLoytyi) vanha.deleteRow();
  tx.commit();
  return uusi;
}

bool PoistaKiertotapahtuma(db::Database& d, std::int32_t avain) {
  db::Transaction tx(d);
  db::Recordset rs = etsiRivi(d, QStringLiteral("KIERROT"), QStringLiteral("Primary"), avain);
  if (rs.noMatch()) return false;
  rs.deleteRow();
  tx.commit();
  return true;
}

}  // namespace ralvo
