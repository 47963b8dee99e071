// SPDX-License-Identifier: MIT
#include "plandb/LookupIndexes.h"

#include "plandb/basTIEDOSTOT.h"
#include "platform/db/Database.h"

namespace ralvo {

namespace {
constexpr LookupIndex kIndexes[] = {
    {"NAYTTEET", "fKeyLohkoInd", "fKeyLohko"},
    {"LANTA", "fKeyLohkoInd", "fKeyLohko"},
    {"KARTANAVAIMET", "fKeyLohkoInd", "fKeyLohko"},
    {"KIRJAUKSET", "lFKeyLohkoInd", "lFKeyLohko"},
    {"KIERROT", "lFKeyPeruslohkoInd", "lFKeyPeruslohko"},
    // The next key of a table without a unique key index (SeuraavaAvain).
    {"LANTA", "keyLantaInd", "keyLanta"},
    {"KALKKI", "keyKalkkiInd", "keyKalkki"},
};
}  // namespace

std::span<const LookupIndex> lookupIndexes() {
  return kIndexes;
}

void createLookupIndexes(db::Database& d, const QString& table) {
  for (const LookupIndex& ix : kIndexes) {
    const QString t = QString::fromLatin1(ix.table);
    if (!table.isEmpty() && t.compare(table, Qt::CaseInsensitive) != 0) continue;
    const QString name = QString::fromLatin1(ix.name);
    const QString column = QString::fromLatin1(ix.column);
    // An older plan may lack the table; one made before the index lacks only it.
    if (!d.tableExists(t) || !d.fieldExists(t, column) || d.indexExists(t, name)) continue;
    d.createIndex(t, {name, {column}});
  }
}

bool addLookupIndexes(const QString& dbPolku) {
  return runPlanOperation(dbPolku, FailureReport::silent(), [](db::Database& d) {
    createLookupIndexes(d);
    return true;
  });
}

}  // namespace ralvo
