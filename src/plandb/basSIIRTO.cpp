// SPDX-License-Identifier: MIT
#include "plandb/basSIIRTO.h"

#include <type_traits>
#include <vector>

#include "plandb/CropRowLimits.h"
#include "plandb/LookupIndexes.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

using db::FieldDef;
using db::FieldType;

// Column definitions as the template declares them: texts of variable
// length that allow the empty text and default to it; numbers default to 0.
FieldDef teksti(const char* nimi, int leveys) {
  FieldDef f = FieldDef::text(QString::fromLatin1(nimi), leveys);
  f.defaultValue = QString();
  return f;
}

FieldDef kyllaEi(const char* nimi) {
  FieldDef f = FieldDef::of(QString::fromLatin1(nimi), FieldType::Boolean);
  f.defaultValue = false;
  return f;
}

FieldDef luku16(const char* nimi) {
  FieldDef f = FieldDef::of(QString::fromLatin1(nimi), FieldType::Integer);
  // The cast gives the default the column's own 16 bits; a bare 0 would be an int.
  f.defaultValue = std::int16_t(0);
  return f;
}

FieldDef luku32(const char* nimi) {
  FieldDef f = FieldDef::of(QString::fromLatin1(nimi), FieldType::Long);
  f.defaultValue = 0;
  return f;
}

FieldDef kaksoistarkka(const char* nimi) {
  FieldDef f = FieldDef::of(QString::fromLatin1(nimi), FieldType::Double);
  f.defaultValue = 0.0;
  return f;
}

FieldDef laskuri(const char* nimi) {
  // No default here, unlike the other builders: a counter column numbers its rows itself.
  return FieldDef::of(QString::fromLatin1(nimi), FieldType::Counter);
}

// A stored row's limit and next-year lines, the row read from the recordset.
template <class R>
CropRowLimits rivinRajat(db::Recordset& rs, std::span<const PlanColumn<R>> sarakkeet,
                         const std::vector<tLannoite>& luettelo) {
  R rivi;
  readColumns(rs, rivi, sarakkeet);
  // The overload for tMarjaSuunnitelma takes no fertilizer catalogue, so the choice is made at
  // compile time and luettelo goes unused for that type.
  if constexpr (std::is_same_v<R, tMarjaSuunnitelma>)
    return cropRowLimits(rivi);
  else
    return cropRowLimits(rivi, luettelo);
}

// A column together with its table, so that one list can span several tables. taulu is a bare
// pointer and must outlive the record; the callers pass literals.
struct UusiKentta {
  const char* taulu;
  FieldDef kentta;
};

void lisaaKentat(db::Database& d, const std::vector<UusiKentta>& kentat) {
  // Adds in list order; an error leaves the loop as an exception, and the columns after it are not
  // tried.
  for (const UusiKentta& k : kentat) d.addField(QString::fromLatin1(k.taulu), k.kentta);
}

bool luoKentat(const QString& dbPolku, const char* toiminto,
               const std::vector<UusiKentta>& kentat) {
  // toiminto is decoded as UTF-8 because the titles contain ä; the table and column names are
  // plain ASCII, for which Latin-1 is enough.
  return runPlanOperation(dbPolku, FailureReport::errorReport(QString::fromUtf8(toiminto)),
                          [&](db::Database& d) {
                            lisaaKentat(d, kentat);
                            return true;
                          });
}

}  // namespace

// The five columns stand or fall together: a file that already has one of them gets none of the
// others.
bool LuoMuistiinpanokentat(const QString& dbPolku) {
  return luoKentat(dbPolku, "Luo muistiinpanokentät",
                   {{"KIRJANPITO", teksti("sMPanoTamaVuosi", 250)},
                    {"KIRJANPITO", teksti("sMPanoEdVuosi", 250)},
                    {"TILA", teksti("fdtxtTamanVuodenMemo", 250)},
                    {"TILA", teksti("fdtxtEdVuodenMemo", 250)},
                    {"YHTEENVETO", teksti("sarake5", 25)}});
}

bool LuoTarkennetutTaulu(const QString& dbPolku) {
  return runPlanOperation(
      dbPolku, FailureReport::errorReport(QStringLiteral("Luo tarkennetun suunnittelun taulu")),
      [](db::Database& d) {
        d.createTable({QStringLiteral("TARKENNETUT"), {teksti("sPeruslohkonTunnus", 30)}});
        return true;
      });
}

bool LuoSuunnittelutapakentat(const QString& dbPolku) {
  runPlanOperation(dbPolku, FailureReport::silent(), [](db::Database& d) {
    for (const UusiKentta& k : std::vector<UusiKentta>{{"TILA", teksti("sSuunnittelutapa", 20)},
                                                       {"TILA", kyllaEi("bKotElTilanP")}}) {
      // The try is inside the loop so that each column fails alone: a file that has
      // sSuunnittelutapa still gets bKotElTilanP.
      try {
        lisaaKentat(d, {k});
      } catch (const Error&) {
        // Passed over: a column that is there already is what was wanted.
      }
    }
    return true;
  });
  // The operation's own result is dropped, so a caller cannot tell from this answer whether the
  // columns are there.
  return true;
}

bool LuoKirjanpitokentat(const QString& dbPolku) {
  return luoKentat(
      dbPolku, "Luo kirjanpitokentät",
      {{"KIRJANPITO", teksti("sPTasaus", 20)}, {"KIRJANPITO", teksti("sSuunnittelutapa", 20)}});
}

bool LuoKasvinsuojelukentat(const QString& dbPolku) {
  return luoKentat(dbPolku, "Luo kasvinsuojelukentät",
                   {{"VILJA", teksti("sKasvinsuojelu", 60)},
                    {"VILJA", kyllaEi("bLannan15kgP")},
                    {"VILJA", teksti("sLajikkeenAlue", 20)},
                    {"VILJA", teksti("sLajikkeenMaalaji", 20)},
                    {"MUUT", teksti("sKasvinsuojelu", 60)},
                    {"MUUT", kyllaEi("bLannan15kgP")},
                    {"NURMI", teksti("sKasvinsuojelu", 60)},
                    {"NURMI", kyllaEi("bLannan15kgP")}});
}

// The table and the VILJA column share one operation, so a file that already has Lan2Ruutu gets no
// NAYTTEET either.
bool LuoNaytteetTaulu(const QString& dbPolku) {
  return runPlanOperation(dbPolku, FailureReport::silent(), [](db::Database& d) {
    db::TableDef t{
        QStringLiteral("NAYTTEET"),
        {luku32("fKeyLohko"), laskuri("keyNayte"), luku32("nroLohkolla"), kyllaEi("onPaanayte"),
         teksti("numero", 10), teksti("tunniste", 20), luku16("mKerPaks"), teksti("multavuus", 19),
         teksti("maalaji", 25), teksti("maalEtuliite", 14), teksti("jankonMaalaji", 25),
         kaksoistarkka("jankonPH"), teksti("pHArvo", 4), teksti("pH", 12)}};
    // Each element adds two columns, for example CaPit of width 4 and Ca of width 12, so the eight
    // elements bring the 14 columns above to 30.
    for (const char* aine : {"Ca", "P", "K", "Mg", "Cu", "B", "Mn", "Zn"}) {
      // The joined name is a temporary that lives to the end of this statement, which is enough
      // because teksti copies it into a QString.
      t.fields.push_back(teksti((QByteArray(aine) + "Pit").constData(), 4));
      t.fields.push_back(teksti(aine, 12));
    }
    // The indexes below need the table, so it is created only once its column list is complete.
    d.createTable(t);
    d.createIndex(t.name, {QStringLiteral("indKey"), {QStringLiteral("keyNayte")}, true, true});
    createLookupIndexes(d, t.name);
    // The engine appends a column last; fields are always found by name.
    d.addField(QStringLiteral("VILJA"), luku16("Lan2Ruutu"));
    return true;
  });
}

bool LuoKartanavaimetTaulu(const QString& dbPolku) {
  const bool ok = runPlanOperation(dbPolku, FailureReport::silent(), [](db::Database& d) {
    const QString taulu = QStringLiteral("KARTANAVAIMET");
    d.createTable({taulu,
                   {laskuri("keyKartanAvaimet"), luku32("fKeyLohko"), teksti("fKeyPolygon", 15),
                    teksti("kartanPolkunimi", 250)}});
    d.createIndex(taulu,
                  {QStringLiteral("Primary"), {QStringLiteral("keyKartanAvaimet")}, true, true});
    createLookupIndexes(d, taulu);
    return true;
  });
  // The operation itself is silent because this report has its own title and line. It reads
  // currentError(), so nothing that could replace that error may come between the operation and
  // this call.
  if (!ok)
    NaytaVirhe(QStringLiteral("Uusi suunnitelma"), currentError().description,
               currentError().number, QStringLiteral("Tiedoston muuntaminen 3.1-4.0"));
  return ok;
}

QString seuraavanVuodenVaroitus() {
  return QStringLiteral(
      "Levyvirhe ed. vuoden ravinteita luettaessa. Ed. vuoden ravinteet siirretään 0:na. Korjaa "
      "arvot suunnitelmassa käsin.");
}

// Goes from the parcel to the crop table and row key of the wanted year, then to that row, and
// works out its limits with the file's own fertilizers. Every early false inside the operation
// ends in the one failure branch after it, so a missing parcel, a missing crop row and an
// unreadable catalogue look the same to the caller.
void LueSeuraavanVuodenRavinteet(const QString& dbPolku, const QString& vuosi,
                                 std::int32_t keyLohko, std::int32_t& n, std::int32_t& p,
                                 std::int32_t& k, std::int32_t& ympN, std::int32_t& ympP,
                                 bool& onnistui) {
  // The amounts are collected here and copied out at the end, so the caller's variables are not
  // touched while the reading may still fail.
  std::int32_t arvot[5] = {};
  onnistui = runPlanOperation(dbPolku, FailureReport::silent(), [&](db::Database& d) {
    db::Recordset lohko = d.openTable(QStringLiteral("LOHKOT"));
    lohko.setIndex(QStringLiteral("LohkoInd"));
    lohko.seek({keyLohko});
    if (lohko.noMatch()) return false;
    // Compared letter for letter: "Tämä vuosi" with its dots, or another case, would read last
    // year's plan.
    const bool tamaVuosi = vuosi == QStringLiteral("Tama vuosi");
    const CropGroup* ryhma = cropGroup(
        lohko.field(tamaVuosi ? QStringLiteral("tauluTamaVuosi") : QStringLiteral("tauluEdVuosi"))
            .toText());
    // Must be of the same year as the table name above, since the key is looked up in that table
    // alone.
    const std::int32_t avain =
        lohko.field(tamaVuosi ? QStringLiteral("fKeyTamaVuosi") : QStringLiteral("fKeyEdVuosi"))
            .toInt32();
    if (!ryhma) return false;  // no plan of that year
    db::Recordset rs = d.openTable(ryhma->table);
    rs.setIndex(ryhma->index);
    rs.seek({avain});
    if (rs.noMatch()) return false;
    // The row's one rule, its fertilizers' P from the file's own catalogue.
    std::vector<tLannoite> luettelo;
    // Read before the limits are worked out, because the rows of three of the four groups need it.
    if (!lueLannoitteet(d, luettelo)) return false;
    CropRowLimits r;
    // The code picks the record type and the column list that belongs to it. Whatever is not one
    // of the three named groups is read as tMarjaSuunnitelma, so a further crop group would need a
    // branch of its own.
    if (ryhma->code == kVilja)
      r = rivinRajat(rs, viljaSarakkeet(), luettelo);
    else if (ryhma->code == kNurmi)
      r = rivinRajat(rs, nurmiSarakkeet(), luettelo);
    else if (ryhma->code == kMuut)
      r = rivinRajat(rs, muutSarakkeet(), luettelo);
    else
      r = rivinRajat(rs, marjaSarakkeet(), luettelo);
    // A row whose P cannot be read fails as a whole, rather than passing on its N and K alone.
    if (!r.pReadable) return false;
    // Stored negated: the amounts are the values the planning window showed.
    const int seur[5] = {r.nextN, r.nextP, r.nextK, r.nextEuN, r.nextEuP};
    // A nextN of 12 becomes -12 in arvot[0]. The order of seur must stay that of the assignments
    // at the end: N, P, K, then the support-limit N and P.
    for (int i = 0; i < 5; ++i) arvot[i] = -std::int32_t(seur[i]);
    return true;
  });
  if (!onnistui) {
    // Matters when the operation fails after the amounts were filled, as at its commit; the
    // warning promises zeros.
    for (std::int32_t& a : arvot) a = 0;
    ui::messageBox(seuraavanVuodenVaroitus(), ui::Buttons::Ok, ui::Icon::Warning);
  }
  // Reached on success and failure alike, so the five amounts are set whatever onnistui says.
  n = arvot[0];
  p = arvot[1];
  k = arvot[2];
  ympN = arvot[3];
  ympP = arvot[4];
}

}  // namespace ralvo
