// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_kirjanpito.h"

#include "plandb/FirstRowByKey.h"
#include "plandb/LookupIndexes.h"
#include "plandb/MissingRow.h"
#include "plandb/basTIEDOSTOT.h"
#include "platform/Error.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

// Reads and writes a parcel's bookkeeping row in KIRJANPITO and its recorded applications in
// KIRJAUKSET. The functions here share no state: each opens the plan through runPlanOperation,
// works inside the lambda it passes and hands the result back as a bool or, for the bulk read of
// carried-over values, as a map. KIRJANPITO is read by seeking the parcel key on an index, so its
// row must have been added before the other functions can read or edit it. KIRJAUKSET holds
// several rows per parcel and is replaced or read as a whole list; the table has to exist first.
const QString kKirjanpito = QStringLiteral("KIRJANPITO");
const QString kKirjaukset = QStringLiteral("KIRJAUKSET");

// KIRJANPITO as a table, ready to seek parcels.
db::Recordset avaaKirjanpito(db::Database& d) {
  db::Recordset rs = d.openTable(kKirjanpito);
  // The seeks that follow compare their key with this index, so it has to be chosen before the
  // recordset is handed out.
  rs.setIndex(QStringLiteral("fKeyLohkoInd"));
  return rs;
}

// The parcel's bookkeeping row made current; no when it has none.
bool etsiKirjanpitorivi(db::Recordset& rs, std::int32_t avain) {
  // Moves the shared recordset, so fields read afterwards belong to this parcel; after a no,
  // nothing may be read or edited through it.
  rs.seek({avain});
  return !rs.noMatch();
}

// A carried-over value: its whole number when the text is numeric; a
// missing or empty value is not.
std::int32_t siirtyva(const db::Value& v, bool& numeerinen) {
  // Null is ruled out before the text is tested. The flag tells a stored "0" (0, true) from an
  // empty text (0, false), which the number alone cannot.
  numeerinen = !v.isNull() && text::isNumeric(v.toText());
  return numeerinen ? v.toInt32() : 0;
}

// Takes the value from the current row, so a seek must have matched first.
std::int32_t siirtyva(db::Recordset& rs, const QString& sarake, bool& numeerinen) {
  return siirtyva(rs.field(sarake).value(), numeerinen);
}

// One harvest's yield: the parcel total, else per hectare times the area,
// else none (-1). Only the number a text begins with counts.
double sato(db::Recordset& rs, int korjuu, double ala) {
  // The harvest number is part of the column name: harvest 2 reads sato2KgYht, then sato2KgHa.
  const QString n = QString::number(korjuu);
  // An older row may hold Null: no yield, as an empty text.
  const auto teksti = [&rs](const QString& sarake) {
    const db::Field f = rs.field(sarake);
    return f.isNull() ? QString() : f.toText();
  };
  const QString yhteensa = teksti(QStringLiteral("sato") + n + QStringLiteral("KgYht"));
  // A filled total wins even when a per-hectare yield is stored too, and the area plays no part in
  // it. Blanks alone count as empty and fall through to the next column.
  if (!yhteensa.trimmed().isEmpty()) return text::val(yhteensa);
  const QString hehtaarilta = teksti(QStringLiteral("sato") + n + QStringLiteral("KgHa"));
  // With "4000" per hectare and an area of 2.5 the yield is 10000.
  if (!hehtaarilta.trimmed().isEmpty()) return text::val(hehtaarilta) * ala;
  // Negative so that a missing yield stays distinct from a recorded yield of 0.
  return -1;
}

}  // namespace

// The save below only edits an existing row, so a parcel needs this call before its bookkeeping
// can be stored.
bool LisaaKirjanpitorivi(const QString& dbPolku, std::int32_t avain) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kKirjanpito);
    rs.addNew();
    rs.field(QStringLiteral("fKeyLohko")) = avain;
    rs.update();
    return true;
  });
}

bool LueKirjanpidonTiedot(const QString& dbPolku, std::int32_t avain, QString& kalkittuVuonna,
                          QString& hivenetViimeksi, QString& muistiinpanoTamaVuosi,
                          QString& muistiinpanoEdVuosi) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = avaaKirjanpito(d);
    // Leaves before the first assignment, so the caller's four texts keep their values when the
    // parcel has no row.
    if (!etsiKirjanpitorivi(rs, avain)) return reportMissingRow();
    kalkittuVuonna = rs.field(QStringLiteral("txtKalkittuVuonna")).toText();
    hivenetViimeksi = rs.field(QStringLiteral("txtHivViimeksi")).toText();
    muistiinpanoTamaVuosi = rs.field(QStringLiteral("sMPanoTamaVuosi")).toText();
    muistiinpanoEdVuosi = rs.field(QStringLiteral("sMPanoEdVuosi")).toText();
    return true;
  });
}

bool TallennaKirjanpidonTiedot(const QString& dbPolku, std::int32_t avain,
                               const QString& kalkittuVuonna, const QString& hivenetViimeksi,
                               const QString& muistiinpanoTamaVuosi,
                               const QString& muistiinpanoEdVuosi) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = avaaKirjanpito(d);
    if (!etsiKirjanpitorivi(rs, avain)) return reportMissingRow();
    // Field assignments change the stored row only between edit and update; the seek above has
    // made the right row current.
    rs.edit();
    rs.field(QStringLiteral("txtKalkittuVuonna")) = kalkittuVuonna;
    rs.field(QStringLiteral("txtHivViimeksi")) = hivenetViimeksi;
    rs.field(QStringLiteral("sMPanoTamaVuosi")) = muistiinpanoTamaVuosi;
    rs.field(QStringLiteral("sMPanoEdVuosi")) = muistiinpanoEdVuosi;
    rs.update();
    return true;
  });
}

bool LueSiirtyvatKirjanpidosta(const QString& dbPolku, std::int32_t avain, double& ala,
                               bool& kaikkiNumeerisia, bool& pNumeerinen, std::int32_t& ympN,
                               std::int32_t& ympP, std::int32_t& k) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    // Of the wide rows, only the fields read here.
    db::Recordset lohkot = d.openTable(QStringLiteral("LOHKOT"));
    lohkot.setIndex(QStringLiteral("LohkoInd"));
    db::Recordset lohko = lohkot.seekFields({avain}, {QStringLiteral("Pala")});
    if (lohko.noMatch()) return reportMissingRow();
    // Set before the bookkeeping row is looked up, so the area may already have changed when the
    // call goes on to fail for a missing KIRJANPITO row.
    ala = lohko.field(QStringLiteral("Pala")).toDouble();
    db::Recordset rs = avaaKirjanpito(d).seekFields(
        {avain}, {QStringLiteral("siirtyvaYmpN"), QStringLiteral("siirtyvaYmpP"),
                  QStringLiteral("siirtyvaK")});
    if (rs.noMatch()) return reportMissingRow();
    bool nOk = false;
    bool kOk = false;
    ympN = siirtyva(rs, QStringLiteral("siirtyvaYmpN"), nOk);
    // P's flag goes straight to the caller, while those of N and K are kept only for the combined
    // answer.
    ympP = siirtyva(rs, QStringLiteral("siirtyvaYmpP"), pNumeerinen);
    k = siirtyva(rs, QStringLiteral("siirtyvaK"), kOk);
    // Texts "12", "" and "30" give 12, 0 and 30 with both flags false; with N empty instead of P,
    // only kaikkiNumeerisia is false. Neither case fails the call.
    kaikkiNumeerisia = nOk && pNumeerinen && kOk;
    return true;
  });
}

QHash<std::int32_t, tKirjanpidonSiirtyvat> LueKirjanpidonSiirtyvat(const QString& dbPolku) {
  QHash<std::int32_t, tKirjanpidonSiirtyvat> siirtyvat;
  // The order matters: the callback below picks the values by position, v[1] to v[3] being N, P
  // and K after the key.
  const QStringList kentat{QStringLiteral("fKeyLohko"), QStringLiteral("siirtyvaYmpN"),
                           QStringLiteral("siirtyvaYmpP"), QStringLiteral("siirtyvaK")};
  const bool luettu = runPlanOperation(dbPolku, FailureReport::silent(), [&](db::Database& d) {
    // In the index's order, the first row of a key kept, as a seek finds it.
    db::Recordset rs = avaaKirjanpito(d);
    siirtyvat.reserve(rs.recordCount());
    forEachKeysFirstRow(rs, kentat, [&](std::int32_t avain, std::vector<db::Value>& v) {
      tKirjanpidonSiirtyvat t;
      bool nOk = false, kOk = false;
      t.ympN = siirtyva(v[1], nOk);
      t.ympP = siirtyva(v[2], t.pNumeerinen);
      t.k = siirtyva(v[3], kOk);
      // The same rule as in LueSiirtyvatKirjanpidosta; the two must change together, or a parcel's
      // values would depend on which one read them.
      t.kaikkiNumeerisia = nOk && t.pNumeerinen && kOk;
      siirtyvat.insert(avain, t);
    });
    return true;
  });
  // A pass that broke off midway may have filled part of the map. Emptying it makes every parcel
  // count as missing, so none is taken from a half-read table.
  if (!luettu) siirtyvat.clear();
  return siirtyvat;
}

bool LueSatotiedot(const QString& dbPolku, std::vector<tLohkonSadot>& sadot) {
  const FailureReport raportti = FailureReport::errorReport(QStringLiteral("Lue satotiedot"));
  return runPlanOperation(dbPolku, raportti, [&](db::Database& d) {
    // One open table serves all the rows, with a new seek for each.
    db::Recordset rs = avaaKirjanpito(d);
    for (tLohkonSadot& rivi : sadot) {
      if (!etsiKirjanpitorivi(rs, rivi.keyLohko)) continue;
      // Harvests count from 1 and the array from 0, so harvest 4 lands in sato[3].
      for (int korjuu = 1; korjuu <= 4; ++korjuu)
        rivi.sato[size_t(korjuu - 1)] = sato(rs, korjuu, rivi.ala);
    }
    return true;
  });
}

bool OnkoKirjauksetTaulu(const QString& dbPolku) {
  return runPlanOperation(dbPolku, FailureReport::silent(), [](db::Database& d) {
    // Opening the table is the test itself: a failure becomes the operation's false. A plan that
    // cannot be opened therefore answers no as well.
    d.openTable(kKirjaukset).close();
    return true;
  });
}

bool LuoKirjauksetTaulu(const QString& dbPolku) {
  // Defaults as the template's table has them, so a plan whose table was
  // made here reads and writes like a new plan.
  auto luku = [](const char* nimi, db::FieldType tyyppi) {
    // Shared by the numeric columns and the Boolean one, for which the default 0 means false.
    db::FieldDef f = db::FieldDef::of(QString::fromLatin1(nimi), tyyppi);
    f.defaultValue = 0;
    return f;
  };
  auto teksti = [](const char* nimi, int leveys) {
    db::FieldDef f = db::FieldDef::text(QString::fromLatin1(nimi), leveys);
    f.defaultValue = QString();
    return f;
  };
  // Built apart from the others since a counter numbers its own rows and takes no default.
  db::FieldDef laskuri = db::FieldDef::of(QStringLiteral("lKeyKirjaus"), db::FieldType::Counter);
  // The text widths 35, 30 and 10 are repeated as cuts in TallennaKirjaukset; change both
  // together.
  const db::TableDef taulu{
      kKirjaukset,
      {luku("lFKeyLohko", db::FieldType::Long), laskuri, luku("dNpitoisuus", db::FieldType::Double),
       luku("dPpitoisuus", db::FieldType::Double), luku("dKpitoisuus", db::FieldType::Double),
       teksti("sNimi", 35), teksti("sLevitystapa", 30), luku("dKayttomaara", db::FieldType::Double),
       luku("dLantaaTonniaHa", db::FieldType::Double), teksti("sPaivamaara", 10),
       luku("bAlkioOnLannoite", db::FieldType::Boolean),
       luku("iNHyvaksikaytto", db::FieldType::Integer),
       luku("iPHyvaksikaytto", db::FieldType::Integer)}};
  const FailureReport raportti = FailureReport::errorReport(QStringLiteral("Luo näytetaulu"));
  return runPlanOperation(dbPolku, raportti, [&](db::Database& d) {
    // The table has to exist before either index step can name it.
    d.createTable(taulu);
    db::IndexDef indeksi;
    indeksi.name = QStringLiteral("indKey");
    indeksi.fields = {QStringLiteral("lKeyKirjaus")};
    indeksi.primary = true;
    d.createIndex(kKirjaukset, indeksi);
    createLookupIndexes(d, kKirjaukset);
    return true;
  });
}

bool TallennaKirjaukset(const QString& dbPolku, std::int32_t avain,
                        const colKirjaukset& kirjaukset) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kKirjaukset);
    // The delete is skipped only when the whole table is empty. Otherwise it removes this parcel's
    // rows alone, and an empty list then leaves the parcel with none.
    if (!(rs.bof() && rs.eof()))
      d.execute(QStringLiteral("DELETE FROM kirjaukset WHERE lFKeyLohko=?"), {avain});
    for (const clsKirjausAlkio& a : kirjaukset) {
      // lKeyKirjaus is left unset in the new row, as the counter supplies it.
      rs.addNew();
      rs.field(QStringLiteral("lFKeyLohko")) = avain;
      rs.field(QStringLiteral("dNpitoisuus")) = a.dNpitoisuus;
      rs.field(QStringLiteral("dPpitoisuus")) = a.dPpitoisuus;
      rs.field(QStringLiteral("dKpitoisuus")) = a.dKpitoisuus;
      // Cut to the column's width: a name of 40 characters keeps its first 35.
      rs.field(QStringLiteral("sNimi")) = a.sNimi.left(35);
      rs.field(QStringLiteral("sLevitystapa")) = a.sLevitystapa.left(30);
      rs.field(QStringLiteral("dKayttomaara")) = a.dKayttomaara;
      rs.field(QStringLiteral("dLantaaTonniaHa")) = a.dLantaaTonniaHa;
      rs.field(QStringLiteral("bAlkioOnLannoite")) = a.bOnkoLannoite();
      rs.field(QStringLiteral("sPaivamaara")) = a.sPaivamaara.left(10);
      rs.field(QStringLiteral("iNHyvaksikaytto")) = a.iNHyvaksikaytto;
      rs.field(QStringLiteral("iPHyvaksikaytto")) = a.iPHyvaksikaytto;
      rs.update();
    }
    return true;
  });
}

bool LueKirjaukset(const QString& dbPolku, std::int32_t avain,
                   std::optional<colKirjaukset>& kirjaukset) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    // Row order follows the order of adding, so the applications come back as the saved list had
    // them.
    db::Recordset rs = d.openQuery(
        QStringLiteral("SELECT * FROM kirjaukset WHERE lFKeyLohko=? ORDER BY rowid"), {avain});
    // A false thus means either no applications or a failed read; the caller's container is
    // untouched in both cases.
    if (rs.bof() && rs.eof()) return false;
    colKirjaukset luetut;
    for (; !rs.eof(); rs.moveNext()) {
      clsKirjausAlkio a;
      a.dNpitoisuus = rs.field(QStringLiteral("dNpitoisuus")).toDouble();
      a.dPpitoisuus = rs.field(QStringLiteral("dPpitoisuus")).toDouble();
      a.dKpitoisuus = rs.field(QStringLiteral("dKpitoisuus")).toDouble();
      a.sNimi = rs.field(QStringLiteral("sNimi")).toText();
      a.sLevitystapa = rs.field(QStringLiteral("sLevitystapa")).toText();
      a.dKayttomaara = rs.field(QStringLiteral("dKayttomaara")).toDouble();
      a.dLantaaTonniaHa = rs.field(QStringLiteral("dLantaaTonniaHa")).toDouble();
      a.sPaivamaara = rs.field(QStringLiteral("sPaivamaara")).toText();
      // The call with an argument sets what the call without one returns when saving.
      a.bOnkoLannoite(rs.field(QStringLiteral("bAlkioOnLannoite")).toBool());
      a.iNHyvaksikaytto = rs.field(QStringLiteral("iNHyvaksikaytto")).toInt16();
      a.iPHyvaksikaytto = rs.field(QStringLiteral("iPHyvaksikaytto")).toInt16();
      luetut.push_back(a);
    }
    // Only a complete read replaces what the caller held.
    kirjaukset = std::move(luetut);
    return true;
  });
}

}  // namespace ralvo
