// SPDX-License-Identifier: MIT
#include "plandb/CropTextWidths.h"

#include <algorithm>
#include <span>

#include "plandb/PlanRow.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/db/Database.h"

namespace ralvo {

namespace {

// Goes through one table's column list and hands each column with a positive textWidth to
// widenText. A table or a column that the plan file lacks is passed over, so nothing is created
// here.
template <class R>
void levenna(db::Database& d, const QString& taulu, std::span<const PlanColumn<R>> sarakkeet) {
  if (!d.tableExists(taulu)) return;
  for (const PlanColumn<R>& c : sarakkeet) {
    const int leveys = textWidth(c);
    const QString nimi = QLatin1String(c.name);
    if (leveys > 0 && d.fieldExists(taulu, nimi)) d.widenText(taulu, nimi, leveys);
  }
}

// What the user changes for a text of the column.
QString mitaMuuttaa(const QString& sarake) {
  // Whole names are compared, without regard to case: "LANNIMI" matches "lanNimi", but "lanNimi2"
  // matches nothing.
  const auto on = [&](std::initializer_list<const char*> nimet) {
    for (const char* n : nimet)
      if (sarake.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  // Only the column's name is known here, not its table, so the names from the different crop
  // tables stand together in one list.
  if (on({"lanNimi0", "lanNimi1", "lanNimi", "lan2Nimi", "lan1Nimi", "lan3Nimi", "lan4Nimi"}))
    return QStringLiteral(
        "Lyhennä lannoitteen nimeä lannoiteluettelossa tai valitse toinen "
        "lannoite.");
  if (on({"BLanNimi", "CuLanNimi", "ZnLanNimi", "MnLanNimi", "MgLanNimi"}))
    return QStringLiteral("Valitse toinen hivenlannoite.");
  if (on({"txtMuistilappu", "lblLanta"}))
    return QStringLiteral("Lyhennä muistilappua tai vähennä lannan levityskertoja.");
  if (on({"sKasvinsuojelu"})) return QStringLiteral("Lyhennä kasvinsuojelumerkintää.");
  if (on({"lajikenimi", "txtLajike"})) return QStringLiteral("Lyhennä lajikkeen nimeä.");
  if (on({"sNAnalyysinSelite", "sNAnalyysinSeliteKesa"}))
    return QStringLiteral("Lyhennä N-tarkennuksen selitettä.");
  // A text column named in none of the lists above ends here, with the general advice.
  return QStringLiteral("Lyhennä tekstiä.");
}

}  // namespace

void widenCropTextColumns(db::Database& d) {
  // The record type R follows from the list, so each list must be the one that belongs to the
  // table named beside it.
  levenna(d, QStringLiteral("VILJA"), viljaSarakkeet());
  levenna(d, QStringLiteral("NURMI"), nurmiSarakkeet());
  levenna(d, QStringLiteral("MUUT"), muutSarakkeet());
  levenna(d, QStringLiteral("MARJA"), marjaSarakkeet());
}

bool addWiderCropTextColumns(const QString& dbPolku) {
  return runPlanOperation(dbPolku, FailureReport::silent(), [](db::Database& d) {
    widenCropTextColumns(d);
    return true;
  });
}

QString cropTextThatDoesNotFit(const QString& dbPolku, const QString& ryhma) {
  const CropGroup* g = cropGroup(ryhma);
  // An unknown group code, or a group without a plan record, gives "" and so does not hold back
  // the store.
  if (!g || !g->record) return {};
  QString viesti;
  // The operation's result is not used: if reading fails before a misfit is found, viesti is still
  // empty, which is the answer promised for an unreadable file.
  runPlanOperation(dbPolku, FailureReport::silent(), [&](db::Database& d) {
    if (!d.tableExists(g->table)) return true;
    // The widths come from the file itself and not from the column list, since a plan that could
    // not be widened still has its narrower columns.
    std::vector<db::FieldInfo> kentat = d.fields(g->table);
    for (const auto& [sarake, teksti] : g->record()->texts()) {
      // The binding by name: clang 14, which scripts/check-decimals reads the code
      // with, takes no structured binding into a lambda.
      const auto k =
          std::find_if(kentat.begin(), kentat.end(), [&s = sarake](const db::FieldInfo& f) {
            return f.name.compare(s, Qt::CaseInsensitive) == 0;
          });
      // A column the table lacks and a column of size 0 set no limit. A text may fill its column
      // exactly: with size 30, 30 characters pass and 31 are reported.
      if (k == kentat.end() || k->size == 0 || teksti.size() <= k->size) continue;
      viesti = QStringLiteral(
                   "Suunnitelmaa ei voida tallentaa: teksti \"%1\" on %2 merkkiä, mutta "
                   "suunnitelmatiedoston kenttään %3 mahtuu %4 merkkiä. %5 Ikkunan valinnat "
                   "säilyvät.")
                   .arg(teksti)
                   .arg(teksti.size())
                   .arg(sarake)
                   .arg(k->size)
                   .arg(mitaMuuttaa(sarake));
      // The first misfit ends the search, so the user is told of one text at a time.
      return true;
    }
    return true;
  });
  return viesti;
}

}  // namespace ralvo
