// SPDX-License-Identifier: MIT
// What every plan-file operation shares: the disk-error box, the open lock,
// the version row, key allocation and the all-or-nothing operation.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "plandb/basTIEDOSTOT.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "support/FileSizeLimit.h"
#include "support/LockHolder.h"
#include "support/MessageScript.h"
#include "support/QtPrinters.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

// The message is checked as plain text first, then as the box that NaytaLevyvirhe shows. A number
// that is not negative gets a blank where the minus sign would stand, so 3022 follows "nro." after
// two blanks and -5 after one. The error text is closed with a full stop inside the quotes, and
// one blank ends the message.
TEST(DiskErrorBox, TextToTheBlank) {
  EXPECT_EQ(levyvirheenTeksti(3022, QStringLiteral("Kaksoisarvo")),
            QStringLiteral("Levyvirhe. Tiedostoa ei pystytä lukemaan tai tallentamaan.\r"
                           "Virhe nro.  3022. \"Kaksoisarvo.\" "));
  EXPECT_EQ(levyvirheenTeksti(-5, QStringLiteral("x")),
            QStringLiteral("Levyvirhe. Tiedostoa ei pystytä lukemaan tai tallentamaan.\r"
                           "Virhe nro. -5. \"x.\" "));
  // A row not found: no error number, the first line only.
  EXPECT_EQ(levyvirheenTeksti(0, QString()),
            QStringLiteral("Levyvirhe. Tiedostoa ei pystytä lukemaan tai tallentamaan."));

  test::MessageScript script;
  script.then(ui::Ok);
  // NaytaLevyvirhe takes no arguments: the number and the text in the box are those of the current
  // error, so that has to be set before the call.
  setCurrentError(3021, QStringLiteral("Ei nykyistä tietuetta"));
  NaytaLevyvirhe();
  ASSERT_EQ(script.count(), 1);
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Information);
  EXPECT_EQ(script.shown()[0].buttons, ui::Buttons::Ok);
  EXPECT_TRUE(
      script.lastText().endsWith(QStringLiteral("Virhe nro.  3021. \"Ei nykyistä tietuetta.\" ")));
}

// NaN and the infinities are tried on two column types. Although the operation asks for the
// disk-error report, the user must see only "Virheellinen luku", and the file must stay the same
// byte for byte.
TEST(DiskErrorBox, AValueThatIsNoNumberIsRefusedAsAWrongNumber) {
  test::TempPlan plan;
  // Idle connections are closed before the file is read, here and after each operation, so that
  // the bytes compared are not those of a file still held open by a kept connection.
  db::closeIdleConnections();
  const QByteArray before = test::readFile(plan.path());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const double v : {nan, inf, -inf}) {
    for (const char* column : {"Pala", "edVuodenN"}) {  // a Single and an Integer
      SCOPED_TRACE(std::string(column) + " " + std::to_string(v));
      test::MessageScript script;
      // A script for each round keeps the rounds apart: texts() below then holds the boxes of this
      // value and column alone.
      script.then(ui::Ok);
      EXPECT_FALSE(runPlanOperation(plan.path(), FailureReport::diskError(), [&](db::Database& d) {
        db::Recordset rs = d.openTable(QStringLiteral("LOHKOT"));
        rs.addNew();
        rs.field(QStringLiteral("keyLohko")) = 9;
        // Either this assignment or the update after it has to fail. If both let the value
        // through, the lambda would answer true and the row with key 9 would be stored.
        rs.field(QLatin1String(column)) = v;
        rs.update();
        return true;
      }));
      // The whole list is compared, not just the last text, so a disk-error box shown in addition
      // would fail the test too.
      EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Virheellinen luku")});
      db::closeIdleConnections();
      EXPECT_EQ(test::readFile(plan.path()), before);
    }
  }
}

// The second argument only decides whether a box is shown; the answer is the same with and without
// it. A plan whose lock state cannot be found out is answered as locked, so a caller that goes by
// the answer leaves it unopened.
TEST(OpenLockCheck, FreePlanHeldPlanAndPlanWithoutLockTable) {
  test::TempPlan plan;
  EXPECT_FALSE(OnkoSuunnitelmaLukittu(plan.path(), true));

  // The lock is held by a child process, which plays the other program that the message speaks of.
  const pid_t child = test::holdPlanLockInChild(plan.path());
  {
    // This script ends with its block, before the silent one below begins, so each call is judged
    // by its own script.
    test::MessageScript script;
    script.then(ui::Ok);
    EXPECT_TRUE(OnkoSuunnitelmaLukittu(plan.path(), true));
    EXPECT_EQ(script.lastText(),
              "Suunnitelma on jo avattu toiseen ohjelmaan, sitä ei voi avata uudelleen.");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::Information);
  }
  {
    test::MessageScript silent;  // no box at all
    EXPECT_TRUE(OnkoSuunnitelmaLukittu(plan.path(), false));
  }
  test::killChild(child);
  // Nothing here releases the lock: it has to be gone once the process that held it is gone.
  EXPECT_FALSE(OnkoSuunnitelmaLukittu(plan.path(), true));

  // Without the lock table the check fails otherwise and still says locked.
  test::rawSql(plan.path(), QStringLiteral("DROP TABLE KIRJOITUSSUOJA"));
  test::MessageScript script;
  script.then(ui::Ok);
  // The box is now the general error report with the operation's name, not the message about
  // another program. Only its beginning is compared.
  EXPECT_TRUE(OnkoSuunnitelmaLukittu(plan.path(), true));
  EXPECT_TRUE(script.lastText().startsWith(
      QStringLiteral("Virhe ohjelman toiminnassa lomakkeella 'Avaa suunnitelma'. ")));
}

// A text file with a plan's extension is answered as locked, like a plan in use, but with a
// message of its own. That message gives the file name without its folder.
TEST(OpenLockCheck, FileThatIsNoPlanCountsAsLocked) {
  test::TempPlan plan;
  const QString notPlan = plan.folder() + QStringLiteral("/muistio.s90");
  test::writeFile(notPlan, "tämä ei ole tietokanta\n");
  test::MessageScript script;
  script.then(ui::Ok);
  EXPECT_TRUE(OnkoSuunnitelmaLukittu(notPlan, true));
  // Named as no plan, not as a fault of the program.
  EXPECT_EQ(script.lastText(),
            "Suunnitelmatiedosto muistio.s90 on vioittunut tai se ei ole suunnitelma, eikä sitä "
            "voida lukea. Palauta suunnitelma varmuuskopiosta tai valitse toinen tiedosto.");
}

// An empty answer means that the version is NULL or that there is no row, and neither shows a box.
// A failed read is different: it shows the disk-error box and answers the text "False".
TEST(VersionRow, ReadAsStoredTrimmedOrEmpty) {
  struct Case {
    const char* sql;
    const char* expected;
  } cases[] = {
      {"UPDATE VERSIONUMERO SET versionumero = '  8.0 '", "8.0"},
      {"UPDATE VERSIONUMERO SET versionumero = NULL", ""},
      {"DELETE FROM VERSIONUMERO", ""},
  };
  for (const Case& c : cases) {
    // Each case changes the version table for good, so each starts from a new plan.
    test::TempPlan plan;
    test::rawSql(plan.path(), QString::fromUtf8(c.sql));
    EXPECT_EQ(LueVersionumero(plan.path()), QString::fromUtf8(c.expected)) << c.sql;
  }
  test::TempPlan plan;
  EXPECT_GE(LueVersionumero(plan.path()).toDouble(), 5.0);

  test::rawSql(plan.path(), QStringLiteral("DROP TABLE VERSIONUMERO"));
  test::MessageScript script;
  script.then(ui::Ok);
  // A caller that tests only for an empty text would take this answer for a version.
  EXPECT_EQ(LueVersionumero(plan.path()), QStringLiteral("False"));
  EXPECT_TRUE(script.lastText().startsWith(QStringLiteral("Levyvirhe.")));
}

// The next key is worked out from the rows present at the time, as the highest key plus one, and
// is 1 for an empty table.
TEST(KeyAllocation, HighestPlusOneByFullScan) {
  test::TempPlan plan;
  db::Database d(plan.path());
  EXPECT_EQ(SeuraavaAvain(d, QStringLiteral("LOHKOT"), QStringLiteral("keyLohko")), 1);
  // The highest key is not the last one inserted, so 8 can come neither from the last row (2 + 1)
  // nor from the number of rows (3 + 1).
  for (int key : {1, 7, 2})
    d.execute(QStringLiteral("INSERT INTO LOHKOT (keyLohko) VALUES (?)"), {key});
  EXPECT_EQ(SeuraavaAvain(d, QStringLiteral("LOHKOT"), QStringLiteral("keyLohko")), 8);
  // The highest key is given again once its row is gone.
  d.execute(QStringLiteral("DELETE FROM LOHKOT WHERE keyLohko = 7"));
  // Keys 1 and 2 are left, so the answer is 3. No trace of the deleted 7 is kept, and a key stored
  // elsewhere could come to mean a new row.
  EXPECT_EQ(SeuraavaAvain(d, QStringLiteral("LOHKOT"), QStringLiteral("keyLohko")), 3);
}

// The largest key as SQLite finds it, against converting every row's key:
// the same answer, or the same error, whatever an odd file holds.
TEST(KeyAllocation, LargestKeyAsConvertingEveryRow) {
  struct Case {
    const char* keys;  // VALUES rows of LANTA.keyLanta, "" for none
    int next;          // 0: the error below
    int error;
    const char* column = "keyLanta";
  };
  // Fractions are rounded before one is added: 3.6 becomes 4 and gives 5. Negative keys do not
  // pull the start below zero, so -5 and -1 give 1, not 0. One key that cannot be converted fails
  // the whole call even when it is not the highest: -3000000000 beside 5 is an overflow, error 6.
  // The same error comes when 2147483647 is taken, as a 32-bit key has no room for one more.
  const Case cases[] = {
      {"", 1, 0},
      {"(1), (7), (2)", 8, 0},
      {"(-5), (-1)", 1, 0},
      {"(2.5), (3)", 4, 0},
      {"(3.6)", 5, 0},
      {"(50), ('1,5')", 51, 0},  // a text sorts above every number
      {"(NULL), (3)", 0, 94},
      {"(3), ('x')", 0, 13},
      {"(5), (3000000000.0)", 0, 6},
      {"(-3000000000.0), (5)", 0, 6},
      {"(3), (2147483646)", 2147483647, 0},
      {"(3), (2147483647)", 0, 6},  // no key after the largest
      {"(5), ('2147483647')", 0, 6},
      // a table without the key column: the first key while it is empty
      {"", 1, 0, "eiOle"},
      {"(3)", 0, 3265, "eiOle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " " + c.column);
    test::TempPlan plan;
    // An INSERT with nothing after VALUES is not valid SQL, so a case without rows leaves the
    // table as the new plan has it.
    if (*c.keys)
      test::rawSql(plan.path(),
                   QStringLiteral("INSERT INTO LANTA (keyLanta) VALUES %1").arg(c.keys));
    db::Database d(plan.path());
    try {
      EXPECT_EQ(SeuraavaAvain(d, QStringLiteral("LANTA"), QString::fromLatin1(c.column)), c.next);
      // Reached only when nothing was thrown, so a case that expects an error fails here.
      EXPECT_EQ(c.error, 0);
    } catch (const Error& e) {
      // A case that expects a key has error 0, so an error thrown there fails this comparison.
      EXPECT_EQ(e.number(), c.error);
    }
  }
}

// For an indexed key the answer must come without stepping through the rows, however many there
// are.
TEST(KeyAllocation, IndexedKeyReadsNoRows) {
  test::TempPlan plan;
  // The keys are 3, 6, up to 900. With gaps between them the highest key (900) differs from the
  // number of rows (300), so only the true maximum gives 901.
  test::rawSql(plan.path(),
               QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < 300) INSERT INTO LOHKOT (keyLohko) SELECT i * 3 FROM n"));
  db::Database d(plan.path());
  // The counter may already have moved during earlier work, so only its growth over the one call
  // is compared.
  const std::int64_t before = db::testing::fullScanSteps();
  EXPECT_EQ(SeuraavaAvain(d, QStringLiteral("LOHKOT"), QStringLiteral("keyLohko")), 901);
  EXPECT_EQ(db::testing::fullScanSteps() - before, 0);
}

// An operation is stored only when its function answers true. An error or an answer of false
// undoes every write made in it; the FailureReport chooses what the user sees for an error.
TEST(PlanOperation, FailureRollsBackEveryWriteAndReports) {
  test::TempPlan plan;
  const QByteArray before = test::readFile(plan.path());
  test::MessageScript script;
  script.then(ui::Ok);
  const bool ok = runPlanOperation(plan.path(), FailureReport::diskError(), [](db::Database& d) {
    // This insert succeeds before the missing table raises the error, so an unchanged file shows
    // that a finished write was taken back.
    d.execute(QStringLiteral("INSERT INTO LOHKOT (keyLohko) VALUES (1)"));
    d.openTable(QStringLiteral("EIOLE"));  // 3078
    return true;
  });
  EXPECT_FALSE(ok);
  EXPECT_TRUE(script.lastText().contains(QStringLiteral("3078")));
  db::closeIdleConnections();
  EXPECT_EQ(test::readFile(plan.path()), before);

  // An answer of no also leaves the file as it was, without a report.
  EXPECT_FALSE(runPlanOperation(plan.path(), FailureReport::diskError(), [](db::Database& d) {
    d.execute(QStringLiteral("INSERT INTO LOHKOT (keyLohko) VALUES (1)"));
    // Answering false is the way to give up without an error: the insert is undone, and no box is
    // shown although the disk-error report was asked for.
    return false;
  }));
  db::closeIdleConnections();
  EXPECT_EQ(test::readFile(plan.path()), before);

  // A silent failure shows nothing; the error report names the operation.
  EXPECT_FALSE(runPlanOperation(plan.path(), FailureReport::silent(),
                                [](db::Database& d) { return d.openTable("EIOLE").eof(); }));
  script.then(ui::Ok);
  EXPECT_FALSE(runPlanOperation(plan.path(), FailureReport::errorReport("Lue satotiedot"),
                                [](db::Database& d) { return d.openTable("EIOLE").eof(); }));
  EXPECT_TRUE(script.lastText().startsWith(
      QStringLiteral("Virhe ohjelman toiminnassa lomakkeella 'Lue satotiedot'. ")));
}

TEST(PlanReadSession, OperationsJoinItAndAFailedOneUndoesOnlyItsOwnPart) {
  test::TempPlan plan;
  {
    // The session lasts as long as this object, so it needs a name: an unnamed temporary would end
    // at the semicolon, before the operations could join it.
    const PlanReadSession session(plan.path());
    EXPECT_TRUE(runPlanOperation(plan.path(), FailureReport::silent(), [](db::Database& d) {
      d.execute(QStringLiteral("INSERT INTO LOHKOT (keyLohko) VALUES (1)"));
      return true;
    }));
    EXPECT_FALSE(runPlanOperation(plan.path(), FailureReport::silent(), [](db::Database& d) {
      d.execute(QStringLiteral("INSERT INTO LOHKOT (keyLohko) VALUES (2)"));
      return false;
    }));
  }
  db::closeIdleConnections();
  db::Database d(plan.path());
  // The one row is key 1. Key 2 went with its own operation, and that left the earlier write of
  // the same session in place.
  EXPECT_EQ(d.openQuery(QStringLiteral("SELECT keyLohko FROM LOHKOT")).recordCount(), 1);
}

// A write that joined the session is stored only at its end: an end that
// fails then (the disk full meanwhile) shows the disk box, never nothing.
TEST(PlanReadSession, AnEndThatLosesAJoinedWriteShowsTheDiskBox) {
  test::TempPlan plan;
  // The function's result comes back as tulos: 0 for one disk-error box, 1 for a wrong number or
  // kind of boxes, 2 when the write failed too early. The limit starts at 1 GiB, far more than the
  // insert needs.
  const int tulos = test::runWithFileSizeLimit(1L << 30, [&] {
    test::MessageScript script;
    script.acceptAll();
    {
      const PlanReadSession session(plan.path());
      if (!runPlanOperation(plan.path(), FailureReport::diskError(), [](db::Database& d) {
            d.execute(QStringLiteral("INSERT INTO LOHKOT (keyLohko) VALUES (1)"));
            return true;
          }))
        return 2;
      // The limit drops to one byte only after the operation has answered true, and before the
      // closing brace ends the session. The failure thus falls on the session's end and not on the
      // insert.
      test::setFileSizeLimit(1);
    }
    // Checked after the block, because the box appears while the session object is being
    // destroyed. A destructor has no return value, so the box is the only sign that the write was
    // lost.
    return script.count() == 1 && script.lastText().startsWith(QStringLiteral("Levyvirhe.")) ? 0
                                                                                             : 1;
  });
  EXPECT_EQ(tulos, 0) << "1: not told once, 2: the write itself failed";
}

TEST(PlanReadSession, WithoutTheFileTheOperationsReportAsBefore) {
  test::TempPlan plan;
  const QString gone = plan.path() + QStringLiteral(".ei");
  // Starting a session on a file that does not exist neither throws nor stops the test. The
  // failure is told by the operation that follows, with its own report.
  const PlanReadSession session(gone);
  test::MessageScript script;
  script.then(ui::Ok);
  EXPECT_FALSE(
      runPlanOperation(gone, FailureReport::diskError(), [](db::Database&) { return true; }));
  EXPECT_TRUE(script.lastText().startsWith(QStringLiteral("Levyvirhe.")));
}
