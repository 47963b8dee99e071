/*
 * Collects four-column text rows in the shared list gTulosterivit and stores them as the whole
 * contents of the yhteenveto table, replacing what was there.
 */
#include "records/Tulosterivit.h"

#include "plandb/basTIEDOSTOT.h"

namespace ralvo {

std::vector<tTulosterivi> gTulosterivit;

void LisaaTulosterivi(const QString& s1, const QString& s2, const QString& s3, const QString& s4) {
  gTulosterivit.push_back({s1, s2, s3, s4});
}

bool TallennaYhteenveto(const QString& dbPolku) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [](db::Database& d) {
    d.execute(QStringLiteral("DELETE FROM yhteenveto"));
    for (const tTulosterivi& r : gTulosterivit) {
      // Column texts are cut to 45 and 25 characters; the rows in memory stay whole.
      d.execute(QStringLiteral("INSERT INTO YHTEENVETO (sarake1, sarake2, sarake3, sarake4) "
                               "VALUES (?, ?, ?, ?)"),
                {r.sarake1.left(45), r.sarake2.left(25), r.sarake3.left(25), r.sarake4.left(25)});
    }
    return true;
  });
}

}  // namespace ralvo
