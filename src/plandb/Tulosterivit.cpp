// SPDX-License-Identifier: MIT
#include "plandb/Tulosterivit.h"

#include "plandb/basTIEDOSTOT.h"

namespace ralvo {

// Gathers report lines in two independent buffers, of four and of five columns, and writes either
// one to the same table. Each save first deletes whatever rows are there, so the later save wins
// whichever buffer it came from, and an empty buffer leaves an empty table.
std::vector<tTulosterivi> gTulosterivit;
std::vector<tTulosterivi5> gTulosterivit5;

void LisaaTulosterivi(const QString& s1, const QString& s2, const QString& s3, const QString& s4) {
  gTulosterivit.push_back({s1, s2, s3, s4});
}

void LisaaTulosterivi5(const QString& s1, const QString& s2, const QString& s3, const QString& s4,
                       const QString& s5) {
  gTulosterivit5.push_back({s1, s2, s3, s4, s5});
}

namespace {

// Replaces the table's rows with the lines, all or nothing.
template <typename Rivi>
bool tallennaRivit(const QString& dbPolku, const std::vector<Rivi>& rivit) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    d.execute(QStringLiteral("DELETE FROM yhteenveto"));
    for (const Rivi& r : rivit) {
      // Decided at compile time, since tTulosterivi has no sarake5 to name. The four-column insert
      // does not mention that column either, so it also works on a table that lacks it.
      if constexpr (requires { r.sarake5; }) {
        d.execute(QStringLiteral("INSERT INTO YHTEENVETO (sarake1, sarake2, sarake3, sarake4, "
                                 "sarake5) VALUES (?, ?, ?, ?, ?)"),
                  {r.sarake1.left(45), r.sarake2.left(25), r.sarake3.left(25), r.sarake4.left(25),
                   r.sarake5.left(25)});
      } else {
        d.execute(QStringLiteral("INSERT INTO YHTEENVETO (sarake1, sarake2, sarake3, sarake4) "
                                 "VALUES (?, ?, ?, ?)"),
                  {r.sarake1.left(45), r.sarake2.left(25), r.sarake3.left(25), r.sarake4.left(25)});
      }
    }
    return true;
  });
}

}  // namespace

bool TallennaYhteenveto(const QString& dbPolku) {
  return tallennaRivit(dbPolku, gTulosterivit);
}

bool TallennaYhteenveto5(const QString& dbPolku) {
  return tallennaRivit(dbPolku, gTulosterivit5);
}

}  // namespace ralvo
