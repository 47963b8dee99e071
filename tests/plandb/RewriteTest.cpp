// SPDX-License-Identifier: MIT
// Every rewrite that deletes rows and adds them again is all or nothing: a
// failure at any write leaves the file as it was.
#include <gtest/gtest.h>

#include <functional>

#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_kirjanpito.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

clsKirjausAlkio entry(const QString& name) {
  clsKirjausAlkio a;
  a.sNimi = name;
  a.dKayttomaara = 200;
  a.bOnkoLannoite(true);
  return a;
}

clsKartanAvaimet link(int parcel) {
  clsKartanAvaimet l;
  l.lFKeyLohko = parcel;
  l.sKartanPolkunimi = QStringLiteral("pellot.dbf");
  l.sFKeyPolygon = QStringLiteral("F%1").arg(parcel);
  return l;
}

// With prepare left null, the rewrite replaces the rows that the new plan already has.
struct Rewrite {
  const char* name;
  std::function<bool(const QString&)> prepare;  // rows for the rewrite to replace
  std::function<bool(const QString&)> rewrite;
};

}  // namespace

// Runs each rewrite again and again, failing its first write, then its second and so on, until one
// run gets through. After each failed run the file must match the earlier copy byte for byte,
// which is stricter than comparing rows.
TEST(Rewrites, FailureAtAnyWriteLeavesTheTableUnchanged) {
  const Rewrite rewrites[] = {
      {"TallennaKirjaukset",
       [](const QString& p) {
         return TallennaKirjaukset(p, 1, {entry("Vanha 1"), entry("Vanha 2")});
       },
       [](const QString& p) {
         return TallennaKirjaukset(p, 1, {entry("Uusi 1"), entry("Uusi 2"), entry("Uusi 3")});
       }},
      {"TallennaKartanAvaimet",
       [](const QString& p) {
         return TallennaKartanAvaimet(p, {link(1), link(2)});
       },
       [](const QString& p) {
         return TallennaKartanAvaimet(p, {link(3), link(4), link(5)});
       }},
      {"TallennaLannoitteet", nullptr,
       [](const QString& p) {
         std::vector<tLannoite> catalogue(3);
         catalogue[1].nimi = QStringLiteral("Uusi");
         return TallennaLannoitteet(p, catalogue);
       }},
      {"TallennaLantalajit", nullptr,
       [](const QString& p) {
         gLantalajit.assign(2, tLantalaji());
         gLantalajit[0].keyLantalaji = 120;
         gLantalajit[1].keyLantalaji = 110;
         return TallennaLantalajit(p);
       }},
  };
  for (const Rewrite& r : rewrites) {
    test::TempPlan plan;
    if (r.prepare) {
      ASSERT_TRUE(r.prepare(plan.path())) << r.name;
    }
    // Idle connections are closed before the file's bytes are read, here and after each run, so
    // that none still holds it open.
    db::closeIdleConnections();
    const QByteArray before = test::readFile(plan.path());

    test::MessageScript script;
    script.acceptAll();
    int failAt = 1;
    // The loop ends when failAt passes the number of writes the rewrite makes, so the limit need
    // not be known in advance.
    for (;; ++failAt) {
      db::testing::failAtWrite(failAt);
      const bool ok = r.rewrite(plan.path());
      // Switched off before anything else touches the database, or the armed failure could hit a
      // later write.
      db::testing::failAtWrite(0);
      db::closeIdleConnections();
      if (ok) break;
      EXPECT_TRUE(script.lastText().contains(QStringLiteral("Virhe nro.  3043.")))
          << r.name << " at write " << failAt;
      // Stops at the first difference, since later runs would start from a file that is already
      // changed.
      ASSERT_EQ(test::readFile(plan.path()), before) << r.name << " failed at write " << failAt;
    }
    // Every delete and add was a write that could fail.
    EXPECT_GE(failAt, 3) << r.name;
    // One message for each failed run and none for the good one: success at failAt 6 means five
    // messages.
    EXPECT_EQ(script.count(), failAt - 1) << r.name;
    // Guards against a rewrite that reports success without having written.
    EXPECT_NE(test::readFile(plan.path()), before) << r.name;
  }
}
