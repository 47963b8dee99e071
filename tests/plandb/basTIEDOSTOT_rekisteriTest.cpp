// SPDX-License-Identifier: MIT
// The plan registry SUUNNITELMAT of the common database.
#include <gtest/gtest.h>

#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

// Gives each test an empty registry in a temporary program folder. The registry functions take no
// path and find the database through the program settings, so the constructor must point those at
// the folder before the first call.
struct Registry {
  test::TempProgramFolder folder;
  Registry() { asetaOhjelmakansio(gOhjelmanAsetukset, folder.path()); }
  QString kanta() const { return folder.file("yhtr9.db"); }
  std::vector<tSuunnitelmarivi> rivit() {
    std::vector<tSuunnitelmarivi> r;
    EXPECT_TRUE(LueSuunnitelmarekisteri(r));
    return r;
  }
};

// Joins the text and path of each row, so that one comparison covers the contents and the order.
QStringList tekstit(const std::vector<tSuunnitelmarivi>& rivit) {
  QStringList t;
  for (const auto& r : rivit) t << r.tunnus + "|" + r.polku;
  return t;
}

}  // namespace

TEST(Suunnitelmarekisteri, ListedText) {
  // The name is longer than the listed text allows. With a year it is cut to 21 characters and the
  // last two digits are added, so " 2025 " gives 21 + 4 = 25 characters. A blank year still cuts
  // the name but adds nothing, and with no year at all it stays whole.
  const QString pitka = "Ylä-Rautiaisen perhetila Oy";  // 27 characters
  const struct {
    QString nimi;
    std::optional<QString> vuosi;
    QString odotettu;
  } cases[] = {
      {"Kotitila", QString("2024"), "Kotitila -24"},
      {pitka, QString(" 2025 "), pitka.left(21) + " -25"},
      {pitka, QString("   "), pitka.left(21)},
      {pitka, std::nullopt, pitka},
  };
  for (const auto& c : cases) EXPECT_EQ(suunnitelmanListateksti(c.nimi, c.vuosi), c.odotettu);
}

TEST(Suunnitelmarekisteri, AddedPlansAreListedInIndexOrderWithTheirKeys) {
  Registry r;
  ASSERT_TRUE(LisaaSuunnitelmaListaan("Mäkelä", "/home/Maija/Mäkelä.s90", QString("2024")));
  ASSERT_TRUE(LisaaSuunnitelmaListaan("Aho", "/data/Aho.S90"));
  // The name is cut to 100 characters without a box, unlike a path that is too long, which is
  // refused.
  ASSERT_TRUE(LisaaSuunnitelmaListaan(QString(120, 'x'), "/x.s90"));
  const auto rivit = r.rivit();
  EXPECT_EQ(tekstit(rivit), (QStringList{"Aho|/data/Aho.S90", "Mäkelä -24|/home/Maija/Mäkelä.s90",
                                         QString(100, 'x') + "|/x.s90"}));
  // Keys follow the order of adding while the list follows the text, so the position in the list
  // must not be used as a key.
  EXPECT_EQ(rivit[0].avain, 2);
  EXPECT_EQ(rivit[1].avain, 1);
}

TEST(Suunnitelmarekisteri, NullTextIsAQuestionMarkAndARowWithoutAPathIsSkipped) {
  Registry r;
  // Written with SQL to get rows with a missing name, a missing path and an empty path. The last
  // two are left out of the list without an error.
  test::rawSql(r.kanta(),
               "INSERT INTO SUUNNITELMAT (SuunTunnus, SuunPolku) VALUES "
               "(NULL, '/a.s90'), ('Ei polkua', NULL), ('Tyhjä', ''), ('B', '/b.s90')");
  test::MessageScript script;  // no box
  EXPECT_EQ(tekstit(r.rivit()), (QStringList{"?|/a.s90", "B|/b.s90"}));
}

TEST(Suunnitelmarekisteri, TooLongPathIsRefusedWithTheDiskErrorBox) {
  Registry r;
  const QByteArray ennen = test::readFile(r.kanta());
  test::MessageScript script;
  script.then(ui::Ok);
  // The slash makes this 251 characters, one over the limit. The last check of the test adds a
  // path of exactly 250, which fits.
  EXPECT_FALSE(LisaaSuunnitelmaListaan("Pitkä", "/" + QString(250, 'p')));
  EXPECT_TRUE(script.lastText().startsWith("Levyvirhe."));
  EXPECT_TRUE(r.rivit().empty());
  EXPECT_TRUE(LisaaSuunnitelmaListaan("Mahtuu", "/" + QString(249, 'p')));
}

// Entries of one path that a registry kept from before (the program adds no
// second): a removal takes the row of the key the user chose, else the first.
TEST(Suunnitelmarekisteri, RemovalTakesTheChosenRowElseTheFirstOfExactlyThatPath) {
  Registry r;
  // The rows get keys 1 to 4 in this order. Keys 1, 3 and 4 have the same path, and key 2 differs
  // from them only in the case of one letter.
  test::rawSql(r.kanta(),
               "INSERT INTO SUUNNITELMAT (SuunTunnus, SuunPolku) VALUES "
               "('Eka.s90', '/t/Eka.s90'), ('eka.s90', '/t/eka.s90'), ('Eka.s90', '/t/Eka.s90'),"
               "('Palautettu', '/t/Eka.s90')");
  EXPECT_TRUE(PoistaSuunnitelmaListalta("/t/Eka.s90", 4));
  EXPECT_FALSE(PoistaSuunnitelmaListalta("/t/eka.s90", 3)) << "key 3 names another path";
  // With no key given the first row of the path goes, which is key 1. The blanks around the path
  // are trimmed before the comparison.
  EXPECT_TRUE(PoistaSuunnitelmaListalta("  /t/Eka.s90 "));
  // The index orders by the text; the second "Eka" (key 3) stays.
  EXPECT_EQ(tekstit(r.rivit()), (QStringList{"Eka.s90|/t/Eka.s90", "eka.s90|/t/eka.s90"}));
  EXPECT_EQ(r.rivit()[0].avain, 3);
  // Paths are compared with their case, so this matches neither of the rows that remain.
  EXPECT_FALSE(PoistaSuunnitelmaListalta("/t/EKA.S90"));
  EXPECT_EQ(r.rivit().size(), 2u);
}

// One entry per file: registering a file the registry lists, by any path
// that reaches it, keeps its entry and adds none; another file is added.
TEST(Suunnitelmarekisteri, AFileListedAlreadyKeepsItsOneEntry) {
  Registry r;
  const QString tila = r.folder.file("Savo.s90");
  test::writeFile(tila, "x");
  const QString linkki = r.folder.file("linkki");
  // The link gives a second path to the same folder, so comparing the path texts alone would not
  // recognise the file.
  ASSERT_TRUE(QFile::link(r.folder.path(), linkki));
  ASSERT_TRUE(LisaaSuunnitelmaListaan("Savon marjatila", tila, QString("2027")));
  const struct {
    const char* mika;
    QString polku;
    bool lisataan;
  } tapaukset[] = {
      {"the same path", tila, false},
      {"with blanks around", "  " + tila + " ", false},
      {"another spelling of its folder", r.folder.path() + "/./Savo.s90", false},
      {"through a link to its folder", linkki + "/Savo.s90", false},
      {"another file", r.folder.file("Muu.s90"), true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    const std::size_t ennen = r.rivit().size();
    test::MessageScript script;  // no box
    // An already listed file also counts as success, so the return value does not tell whether a
    // row was added; only the row count does.
    EXPECT_TRUE(LisaaSuunnitelmaListaan("Palautettu varmuuskopio", t.polku));
    EXPECT_EQ(r.rivit().size(), ennen + (t.lisataan ? 1 : 0));
    const std::optional<tSuunnitelmarivi> listassa = SuunnitelmaListassa(t.polku);
    ASSERT_TRUE(listassa.has_value());
    // The listed file keeps the name and year it was first added with, and the new name is
    // dropped.
    EXPECT_EQ(listassa->tunnus, t.lisataan ? "Palautettu varmuuskopio" : "Savon marjatila -27");
  }
  EXPECT_FALSE(SuunnitelmaListassa(r.folder.file("Puuttuu.s90")).has_value());
}

TEST(Suunnitelmarekisteri, FailuresShowTheDiskErrorBoxAndChangeNothing) {
  Registry r;
  ASSERT_TRUE(LisaaSuunnitelmaListaan("A", "/a.s90"));
  // Closed before the bytes are read, here and after the failures, so that both copies show the
  // file at rest.
  db::closeIdleConnections();
  const QByteArray ennen = test::readFile(r.kanta());
  {
    test::MessageScript script;
    script.then(ui::Ok).then(ui::Ok);
    db::testing::failAtWrite(1);
    EXPECT_FALSE(LisaaSuunnitelmaListaan("B", "/b.s90"));
    // Set again before the removal, so that this call too fails at its first write.
    db::testing::failAtWrite(1);
    EXPECT_FALSE(PoistaSuunnitelmaListalta("/a.s90"));
    // Turns the forced failure off, or it could hit the SQL further down or a later test.
    db::testing::failAtWrite(0);
    EXPECT_EQ(script.count(), 2);
    for (const QString& t : script.texts())
      EXPECT_TRUE(t.startsWith("Levyvirhe.")) << t.toStdString();
  }
  db::closeIdleConnections();
  EXPECT_EQ(test::readFile(r.kanta()), ennen);

  // Without the table the read fails in the engine, so the box has to carry the engine's error
  // number.
  test::rawSql(r.kanta(), "DROP TABLE SUUNNITELMAT");
  test::MessageScript script;
  script.then(ui::Ok);
  std::vector<tSuunnitelmarivi> rivit;
  EXPECT_FALSE(LueSuunnitelmarekisteri(rivit));
  EXPECT_TRUE(script.lastText().contains("3078"));
}
