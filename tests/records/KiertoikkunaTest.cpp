// SPDX-License-Identifier: MIT
// The rotation window's texts and year check, and its writes to the store:
// each change or deletion is whole or not at all.
#include <gtest/gtest.h>

#include <functional>

#include "plandb/Kierto_tapahtumat.h"
#include "plandb/clsKiertoAlkio.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "records/Kierto_muutokset.h"
#include "records/Kierto_rivit.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {

QString kasvi(const char* s) {
  return QString::fromUtf8(s);
}

// Two basic parcels with entries of 2004 and 2005.
void taytaKierrot(const QString& polku) {
  // The keys are not given, and the tests count on the order of insertion: parcels 111 and 222
  // become 1 and 2, the entries 1 to 4. Entry 3 has its year stored as " 2004", with a blank in
  // front, so that reading and deleting by year meet an untrimmed value.
  test::rawSql(polku,
               "INSERT INTO KIERTOLOHKOT (sPeruslohkonTunnus, sPeruslohkonNimi) VALUES "
               "('111', 'Koti'), ('222', 'Ranta');"
               "INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi, "
               "sKasvulohkonTunnus, dKasvulohkonAla, sKasvi) VALUES "
               "(1, 'T', '2004', 'A', 2, 'Ohra'), (1, 'S', '2005', 'A', 2, 'Kaura'), "
               "(2, 'T', ' 2004', 'B', 1, 'Vehnä'), (2, 'T', '2005', 'A', 1, 'Ohra');");
}

// Joins the first column of each row with commas; no rows give an empty text. It opens the file
// itself, so the tests close their own database before calling it.
QString kysyKierrot(const QString& polku, const char* sql) {
  db::Database d(polku);
  db::Recordset rs = d.openQuery(QString::fromUtf8(sql));
  QStringList arvot;
  for (; !rs.eof(); rs.moveNext()) arvot << rs.field(0).toText();
  return arvot.join(u',');
}

// Both tables in one text.
QString kiertotaulut(const QString& polku) {
  // Each row starts with its key, so a row deleted and written again under a new key shows as a
  // difference. After taytaKierrot the text is "12004Ohra,22005Kaura,3
  // 2004Vehnä,42005Ohra|1111,2222".
  return kysyKierrot(polku, "SELECT lAvain || sVuosi || sKasvi FROM KIERROT ORDER BY lAvain") +
         u'|' +
         kysyKierrot(polku,
                     "SELECT lAvain || sPeruslohkonTunnus FROM KIERTOLOHKOT ORDER BY lAvain");
}

// Each test gets a plan of its own, filled anew, so the keys start from the same state whichever
// tests ran before.
class Kiertomuutokset : public ::testing::Test {
 protected:
  void SetUp() override { taytaKierrot(plan.path()); }
  QString kysy(const char* sql) { return kysyKierrot(plan.path(), sql); }
  QString kaikki() { return kiertotaulut(plan.path()); }
  test::TempPlan plan;
};

}  // namespace

TEST(Kiertorivit, BasicParcelRowsAndTheirIdentifierPart) {
  using J = Kiertolohkojarjestys;
  // Blanks at the outer ends of the row go, but the one after the name " Koti " stays in front of
  // the comma when the name comes first. Two empty texts still give the separator ", ".
  struct Tapaus {
    const char *nimi, *tunnus;
    J j;
    const char *rivi, *tunnusosa;
  } tapaukset[] = {
      {"Koti", " 423-1 ", J::Nimi, "Koti, 423-1", "423-1"},
      {" Koti ", "423-1", J::Nimi, "Koti , 423-1", "423-1"},
      {"Koti", "423 1", J::Nimi, "Koti, 423 1", "423 1"},
      {" Koti ", " 423-1 ", J::Tunnus, "423-1, Koti", "423-1"},
      {"", "", J::Tunnus, ", ", ""},
  };
  for (const Tapaus& t : tapaukset) {
    const QString rivi = KiertolohkonRivi(kasvi(t.nimi), kasvi(t.tunnus), t.j);
    EXPECT_EQ(rivi, kasvi(t.rivi)) << t.rivi;
    // The identifier is read back from the finished row, so the same order must be given to both
    // calls. A blank inside it, as in "423 1", has to survive.
    EXPECT_EQ(KiertolohkonTunnusosa(rivi, t.j), kasvi(t.tunnusosa)) << t.rivi;
  }
}

TEST(Kiertorivit, EntryRowsAndBalances) {
  clsKiertoAlkio a;
  a.sVuosi = QStringLiteral("2005");
  a.sKasvulohkonTunnus = QStringLiteral("A");
  a.dKasvulohkonAla = 2.5;
  a.sKasvi = QStringLiteral("Ohra");
  // The area has two decimals and a decimal comma, 2.5 becoming "2,50", and a tab parts the crop
  // from the rest.
  EXPECT_EQ(KiertotapahtumanRivi(a), QStringLiteral("2005,  A:  2,50 ha \tOhra"));
  // Balances are rounded to whole numbers and carry a sign, zero included: -3.4 gives "-3" and
  // 11.6 gives "+12".
  EXPECT_EQ(KiertotapahtumanTase(QStringLiteral("N"), 0), QStringLiteral("N= +0"));
  EXPECT_EQ(KiertotapahtumanTase(QStringLiteral("P"), -3.4), QStringLiteral("P= -3"));
  EXPECT_EQ(KiertotapahtumanTase(QStringLiteral("K"), 11.6), QStringLiteral("K= +12"));
}

TEST(Kiertorivit, YearsWithinTheRange) {
  // The limits are tried on both sides: 1981 and 2049 are in, 1980 and 2050 out. A leading blank
  // or a trailing letter does not spoil a year.
  const std::pair<const char*, bool> vuodet[] = {{"1980", false}, {"1981", true}, {"2049", true},
                                                 {"2050", false}, {"abc", false}, {"", false},
                                                 {"2005x", true}, {" 2005", true}};
  for (const auto& [vuosi, kelpaa] : vuodet)
    EXPECT_EQ(OnkoKiertovuosi(QString::fromUtf8(vuosi)), kelpaa) << vuosi;
  // Text without a number counts as year 0, which lies outside the accepted range.
  EXPECT_EQ(Kiertovuosiluku(QStringLiteral("abc")), 0);
}

TEST(Kiertoalkiot, RemovingKeepsTheOrderAndTheKeys) {
  colKiertoAlkiot t;
  for (const char* k : {"1", "2", "3"}) {
    auto a = std::make_shared<clsKiertoAlkio>();
    a->sAvainLevylla = QString::fromLatin1(k);
    t.add(a->sAvainLevylla, a);
  }
  // The second removal of the same key reports false and must not disturb the rest: "3" is then
  // found both by its key and at index 1.
  EXPECT_TRUE(t.remove(QStringLiteral("2")));
  EXPECT_FALSE(t.remove(QStringLiteral("2")));
  ASSERT_EQ(t.count(), 2);
  EXPECT_EQ(t.item(QStringLiteral("3"))->sAvainLevylla, QStringLiteral("3"));
  EXPECT_EQ(t[1].sAvainLevylla, QStringLiteral("3"));
}

TEST_F(Kiertomuutokset, BasicParcelsAddedChangedFoundAndDeleted) {
  db::Database d(plan.path());
  // The identifier is given with 25 characters and stored with 20, as the read below shows.
  const auto uusi = LisaaKiertolohko(d, QString(25, u'1'), QStringLiteral("Uusi"));
  EXPECT_EQ(uusi, 3);
  auto l = HaeKiertolohko(d, uusi);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->sPeruslohkonTunnus, QString(20, u'1'));
  MuutaKiertolohko(d, uusi, QStringLiteral("333"), QStringLiteral("Muutettu"));
  EXPECT_EQ(HaeKiertolohko(d, uusi)->sPeruslohkonNimi, QStringLiteral("Muutettu"));
  EXPECT_FALSE(HaeKiertolohko(d, 99));
  // Blanks count in neither the given nor the stored identifier.
  EXPECT_EQ(EtsiKiertolohkoTunnuksella(d, QStringLiteral(" 2 2 2"))->lAvain, 2);
  EXPECT_FALSE(EtsiKiertolohkoTunnuksella(d, QStringLiteral("444")));

  // The return value is the number of entries deleted with the parcel: entries 1 and 2 for parcel
  // 1, none for the new one, which had no entries.
  EXPECT_EQ(PoistaKiertolohko(d, 1), 2);
  EXPECT_EQ(PoistaKiertolohko(d, uusi), 0);
  d.close();
  // "3 2004Vehnä" is key 3 with its blank-led year, and "2222" is key 2 followed by identifier
  // 222.
  EXPECT_EQ(kaikki(), QStringLiteral("3 2004Vehnä,42005Ohra|2222"));
}

TEST_F(Kiertomuutokset, AYearGoesFromEveryBasicParcel) {
  db::Database d(plan.path());
  // "2004" and " 2004" make one year in the list.
  EXPECT_EQ(Kiertovuodet(d), (QStringList{"2004", "2005"}));
  // Entry 1 of the first parcel and entry 3 of the second go, although the latter's year is stored
  // with a blank.
  EXPECT_EQ(PoistaKiertovuosi(d, QStringLiteral("2004")), 2);
  EXPECT_EQ(Kiertovuodet(d), (QStringList{"2005"}));
  EXPECT_EQ(PoistaKiertovuosi(d, QStringLiteral("1999")), 0);
}

TEST_F(Kiertomuutokset, AChangeIsANewRowAndTheOldOneGone) {
  db::Database d(plan.path());
  clsKiertoAlkio a;
  // Names the row to be replaced. The four filled rows hold keys 1 to 4, so the replacement gets
  // 5.
  a.sAvainLevylla = QStringLiteral("2");
  a.sVuosi = QStringLiteral("2006");
  a.sKasvi = QStringLiteral("Rypsi");
  a.sNurmenPerustVuosi = QStringLiteral("2001");
  bool loytyi = false;
  const auto avain = MuutaKiertotapahtuma(d, a, 1, QStringLiteral("S"), loytyi);
  ASSERT_TRUE(avain);
  EXPECT_EQ(*avain, QStringLiteral("5"));
  EXPECT_TRUE(loytyi);
  EXPECT_TRUE(PoistaKiertotapahtuma(d, 1));
  EXPECT_FALSE(PoistaKiertotapahtuma(d, 1));
  d.close();
  EXPECT_EQ(kysy("SELECT lAvain || sAlkionTyyppi || sVuosi || sNurmenPerustVuosi FROM KIERROT "
                 "ORDER BY lAvain"),
            QStringLiteral("3T 2004,4T2005,5S20062001"));
}

// A write that fails at any step of a change or a deletion leaves both
// tables as they were.
TEST(Kiertomuutos, AFailureAtAnyStepChangesNothing) {
  test::MessageScript boxes;
  boxes.acceptAll();
  // Each answers whether it went through.
  const std::function<bool(db::Database&)> toimet[] = {
      [](db::Database& d) {
        clsKiertoAlkio a;
        a.sAvainLevylla = QStringLiteral("1");
        bool loytyi = false;
        return bool(MuutaKiertotapahtuma(d, a, 1, QStringLiteral("T"), loytyi));
      },
      [](db::Database& d) { return PoistaKiertolohko(d, 1) == 2; },
      [](db::Database& d) { return PoistaKiertovuosi(d, QStringLiteral("2004")) == 2; },
      [](db::Database& d) { return PoistaKiertotapahtuma(d, 1); },
  };
  for (std::size_t i = 0; i < std::size(toimet); ++i) {
    bool valmis = false;
    // Each round makes a later write fail, until the action gets through. An action of three
    // writes would fail in rounds 1 to 3 and finish in round 4.
    for (int kirjoitus = 1; !valmis && kirjoitus < 10; ++kirjoitus) {
      test::TempPlan oma;
      taytaKierrot(oma.path());
      const QString ennen = kiertotaulut(oma.path());
      // Set after the filling, so that the count starts from the action's own writes.
      db::testing::failAtWrite(kirjoitus);
      // An Error leaves valmis false, and the database object goes out of scope before the tables
      // are read again.
      try {
        db::Database d(oma.path());
        valmis = toimet[i](d);
      } catch (const Error&) {
      }
      // Switched off in both outcomes; a failure still pending would otherwise hit the filling of
      // the next round.
      db::testing::failAtWrite(0);
      // Success in round 1 would mean that the failure did not reach the action, and the test
      // would prove nothing.
      if (!valmis)
        EXPECT_EQ(kiertotaulut(oma.path()), ennen) << "action " << i << " write " << kirjoitus;
      else
        EXPECT_GT(kirjoitus, 1) << "action " << i << " never failed";
    }
    EXPECT_TRUE(valmis) << "action " << i;
  }
}
