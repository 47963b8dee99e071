// SPDX-License-Identifier: MIT
// Autumn-manure notes read from a plan's history, their list lines, the
// previous-year question and the checks of a new note.
#include <gtest/gtest.h>

#include <initializer_list>

#include "inputs/Syyslannat.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {

// Basic parcels "Ämmälä" (2), "Aho" (1) and "Öljymäki" (3), stored out of
// Finnish order, with entries of every kind.
void historia(const QString& plan) {
  test::rawSql(plan,
               "INSERT INTO KIERTOLOHKOT (lAvain, sPeruslohkonTunnus, sPeruslohkonNimi) "
               "VALUES (2, ' 426 123 ', 'Ämmälä '), (1, '426-1', ' Aho'), "
               "(3, '426-3', 'Öljymäki')");
  test::rawSql(plan,
               "INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi, sKasvulohkonTunnus, "
               "dKasvulohkonAla, sSyksynLantamerkinta) VALUES "
               "(2, 'T', '2006', 'A', 2.345, 'Liete, 20 m3/ha, 12.10.2006'), "
               "(2, 'T', '2005', 'B', 1, 'Kuivikelanta'), "
               "(2, 'S', '2006', 'A', 1, 'suunniteltu'), "
               "(2, 'T', '2006', 'C', 1, '   '), "
               "(1, 'T', '2006', 'A', 0.5, 'ensimmäinen'), "
               "(1, 'T', '2006', 'B', 0.5, 'toinen'), "
               "(3, 'T', '2004', 'A', 3, 'vanha')");
}

// The rows as text; with `tunnus`, those of that basic parcel only.
QStringList tekstit(const std::vector<clsSyyslantarivi>& rivit, const QString* tunnus) {
  QStringList out;
  for (const clsSyyslantarivi& r : rivit)
    if (!tunnus || OnkoSamaPeruslohko(r.sPeruslohkonTunnus, *tunnus))
      out << r.sPeruslohkonNimi + u'|' + r.sPeruslohkonTunnus + u'|' + r.sVuosi + u'|' +
                 r.sKasvulohkonTunnus + u'|' + r.sSyksynLantamerkinta;
  return out;
}

// For each identifier, one basic parcel's read gives `rivit` rows, those of
// the whole list with that identifier, in the same order.
struct Tunnus {
  const char* tunnus;
  int rivit;
};
void yhdenRivitOvatKaikkien(const QString& plan, std::initializer_list<Tunnus> tunnukset) {
  std::vector<clsSyyslantarivi> kaikki;
  ASSERT_TRUE(LueSyyslantarivit(plan, kaikki));
  for (const Tunnus& t : tunnukset) {
    SCOPED_TRACE(t.tunnus);
    const QString tunnus = QString::fromUtf8(t.tunnus);
    std::vector<clsSyyslantarivi> yhden;
    ASSERT_TRUE(LuePeruslohkonSyyslantarivit(plan, tunnus, yhden));
    EXPECT_EQ(int(yhden.size()), t.rivit);
    EXPECT_EQ(tekstit(yhden, nullptr), tekstit(kaikki, &tunnus));
  }
}

}  // namespace

TEST(Syyslannat, RowsInFinnishNameOrderOnlyRealisedWithANote) {
  test::TempPlan plan;
  historia(plan.path());
  std::vector<clsSyyslantarivi> rivit;
  ASSERT_TRUE(LueSyyslantarivit(plan.path(), rivit));
  ASSERT_EQ(rivit.size(), 5u);
  const char* odotetut[][4] = {{"Aho", "426-1", "2006", "ensimmäinen"},
                               {"Aho", "426-1", "2006", "toinen"},
                               {"Ämmälä", "426 123", "2006", "Liete, 20 m3/ha, 12.10.2006"},
                               {"Ämmälä", "426 123", "2005", "Kuivikelanta"},
                               {"Öljymäki", "426-3", "2004", "vanha"}};
  for (std::size_t i = 0; i < rivit.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rivit[i].sPeruslohkonNimi, QString::fromUtf8(odotetut[i][0]));
    EXPECT_EQ(rivit[i].sPeruslohkonTunnus, QString::fromUtf8(odotetut[i][1]));
    EXPECT_EQ(rivit[i].sVuosi, QString::fromUtf8(odotetut[i][2]));
    EXPECT_EQ(rivit[i].sSyksynLantamerkinta, QString::fromUtf8(odotetut[i][3]));
    EXPECT_EQ(rivit[i].sAvainJoukossa, QString::number(i + 1));
  }
  EXPECT_EQ(SyyslantarivinListarivit(rivit[2]),
            QStringList({QString::fromUtf8("Ämmälä"),
                         QStringLiteral("426 123, A, 2,35 ha\tLiete, 20 m3/ha, 12.10.2006")}));
}

// An entry belongs to the basic parcel whose key equals its lFKeyPeruslohko
// as a number, in stored order; one of no basic parcel is never read, and any
// entry of a basic parcel that cannot be read, noted or not, fails the read.
TEST(Syyslannat, EntriesOfABasicParcelAsALookupOfItsKeyFindsThem) {
  const auto historia = [](const QString& plan) {
    test::rawSql(plan,
                 "INSERT INTO KIERTOLOHKOT (lAvain, sPeruslohkonTunnus, sPeruslohkonNimi) "
                 "VALUES (5, 'B5', 'Bee'), (1, 'A1', 'Aho')");
    test::rawSql(plan,
                 "INSERT INTO KIERROT (lAvain, lFKeyPeruslohko, sAlkionTyyppi, sVuosi, "
                 "dKasvulohkonAla, sSyksynLantamerkinta) VALUES "
                 "(1, 5, 'T', '2006', 1, 'b1'), (2, 1, 'T', '2006', 1, 'a1'), "
                 "(3, 5.0, 'T', '2005', 1, 'b2'), (4, 5.5, 'T', '2004', 1, 'murto'), "
                 "(5, '5x', 'T', '2004', 1, 'teksti'), (6, NULL, 'T', '2004', 1, 'tyhja'), "
                 "(7, 99, 'T', '2004', 'x', 'orpo'), (8, 1, 'T', '2005', 1, 'a2'), "
                 "(9, 1, 'S', '2007', 1, '')");
  };
  {
    test::TempPlan plan;
    historia(plan.path());
    std::vector<clsSyyslantarivi> rivit;
    ASSERT_TRUE(LueSyyslantarivit(plan.path(), rivit));
    QStringList merkinnat;
    for (const clsSyyslantarivi& r : rivit) merkinnat << r.sSyksynLantamerkinta;
    EXPECT_EQ(merkinnat, QStringList({"a1", "a2", "b1", "b2"}));
  }
  for (const char* virhe : {"dKasvulohkonAla = 'x' WHERE lAvain = 3",
                            "dNTase = 'x' WHERE lAvain = 9", "dKTase = '' WHERE lAvain = 2"}) {
    SCOPED_TRACE(virhe);
    test::TempPlan plan;
    historia(plan.path());
    test::rawSql(plan.path(), QStringLiteral("UPDATE KIERROT SET ") + QLatin1String(virhe));
    test::MessageScript viestit;
    viestit.acceptAll();
    std::vector<clsSyyslantarivi> rivit(1);
    EXPECT_FALSE(LueSyyslantarivit(plan.path(), rivit));
    EXPECT_TRUE(rivit.empty());
    ASSERT_EQ(viestit.count(), 1);
    EXPECT_TRUE(viestit.lastText().startsWith(QStringLiteral("Levyvirhe.")))
        << viestit.lastText().toStdString();
  }
}

TEST(Syyslannat, PlanWithoutHistoryListsNothingAndAFailedReadIsReportedOnce) {
  test::TempPlan plan;
  std::vector<clsSyyslantarivi> rivit(1);
  EXPECT_TRUE(LueSyyslantarivit(plan.path(), rivit));
  EXPECT_TRUE(rivit.empty());

  test::rawSql(plan.path(), "DROP TABLE KIERTOLOHKOT");
  test::MessageScript viestit;
  viestit.acceptAll();
  EXPECT_FALSE(LueSyyslantarivit(plan.path(), rivit));
  ASSERT_EQ(viestit.count(), 1);
  EXPECT_TRUE(viestit.lastText().contains(QStringLiteral("'Lue syksyn lannat'")))
      << viestit.lastText().toStdString();
}

TEST(Syyslannat, PreviousYearNoteByIdentifierWithoutBlanks) {
  std::vector<clsSyyslantarivi> rivit(3);
  rivit[0].sPeruslohkonTunnus = QStringLiteral("426-1");
  rivit[0].sVuosi = QStringLiteral("2005");
  rivit[0].sSyksynLantamerkinta = QStringLiteral("vanha");
  rivit[1].sPeruslohkonTunnus = QStringLiteral("426-1");
  rivit[1].sVuosi = QStringLiteral("2006");
  rivit[1].sSyksynLantamerkinta = QStringLiteral("eka");
  rivit[2] = rivit[1];
  rivit[2].sSyksynLantamerkinta = QStringLiteral("toka");
  struct {
    const char* tunnus;
    const char* vuosi;
    std::optional<QString> odotettu;
  } tapaukset[] = {
      {"426-1", "2007", QStringLiteral("eka")},  // the first of two in reading order
      {" 4 2 6-1 ", "2007", QStringLiteral("eka")},
      {"426-1", "2006", QStringLiteral("vanha")},
      {"426-1", "2007.0", QStringLiteral("eka")},  // years compared as numbers
      {"426-1", "2008", std::nullopt},
      {"426-2", "2007", std::nullopt},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.tunnus);
    SCOPED_TRACE(t.vuosi);
    EXPECT_EQ(
        PeruslohkonLantamerkinta(rivit, QString::fromUtf8(t.tunnus), QString::fromUtf8(t.vuosi)),
        t.odotettu);
  }
}

TEST(Syyslannat, DatesAndTheChecksOfANote) {
  struct {
    const char* pvm;
    bool kelpaa;
  } paivat[] = {{"12.10.2006", true},  {"12,10,2006", true}, {"1.2.06", true},
                {"29.2.2004", true},   {"31.2.2006", false}, {"29.2.2006", false},
                {"12.13.2006", false}, {"12.10", false},     {"a.b.c", false},
                {"12.10.206", false},  {"", false},          {"1.1.2006.", false}};
  for (const auto& p : paivat)
    EXPECT_EQ(OnkoPaivamaara(QString::fromUtf8(p.pvm)), p.kelpaa) << p.pvm;

  struct {
    const char *maara, *yksikko, *pvm;
    SyyslannanPuute puute;
  } tarkistukset[] = {
      {"20", "m3/ha", "12,10,2006", SyyslannanPuute::Ei},
      {"", "m3/ha", "12.10.2006", SyyslannanPuute::Maara},
      {"20", "", "12.10.2006", SyyslannanPuute::Yksikko},
      {"20", "m3/lohko", "", SyyslannanPuute::Paivamaara},
      {"20", "m3/lohko", "31.2.2006", SyyslannanPuute::TodellinenPaivamaara},
  };
  for (const auto& t : tarkistukset)
    EXPECT_EQ(TarkistaSyyslanta(QString::fromUtf8(t.maara), QString::fromUtf8(t.yksikko),
                                QString::fromUtf8(t.pvm)),
              t.puute)
        << t.maara << "|" << t.yksikko << "|" << t.pvm;
  EXPECT_EQ(SyyslantaTeksti(QStringLiteral("Liete"), QStringLiteral("20"), QStringLiteral("m3/ha"),
                            QStringLiteral("12,10,2006")),
            QStringLiteral("Liete, 20 m3/ha, 12.10.2006"));
}

// One basic parcel's rows are those of the whole list whose identifier is
// the same without blanks, in the same order, whichever way it is written.
TEST(Syyslannat, OneBasicParcelsRowsAreThoseOfTheWholeList) {
  test::TempPlan plan;
  historia(plan.path());
  // A second basic parcel of the same identifier but for its blanks, named
  // so that it comes first, and another parcel's note of a lower key.
  test::rawSql(plan.path(),
               "INSERT INTO KIERTOLOHKOT (lAvain, sPeruslohkonTunnus, sPeruslohkonNimi) "
               "VALUES (4, '4261 23', 'Aapa');"
               "INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi, sKasvulohkonTunnus, "
               "dKasvulohkonAla, sSyksynLantamerkinta) VALUES (4, 'T', '2006', 'D', 1, 'aapa')");
  yhdenRivitOvatKaikkien(
      plan.path(), {{"426123", 3}, {" 426 123 ", 3}, {"426-1", 2}, {"426-3", 1}, {"426-9", 0}});
}

// Identifiers written in ways a plain comparison in SQL would miss or take:
// a tab, a line break or a no-break space at an end, letters beyond ASCII,
// one identifier the start of another. One basic parcel's read finds what
// the whole list's does, and fails where it fails (a Null, a key beyond 32
// bits in any row), with the same box.
TEST(Syyslannat, OneBasicParcelsReadTakesWhatTheWholeOneTakes) {
  const auto historia = [](const QString& plan) {
    test::rawSql(plan,
                 "INSERT INTO KIERTOLOHKOT (lAvain, sPeruslohkonTunnus, sPeruslohkonNimi) VALUES "
                 "(1, char(9) || '426-5' || char(10), 'Sarka'), (2, '426-55', 'Pelto'), "
                 "(3, ' 42 6-5', 'Aho'), (4, 'Ä-1', 'Äijälä'), (5, 'Ä - 1' || char(160), 'Ämmä'), "
                 "(6, '426-5x', 'Niitty');"
                 "INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi, sKasvulohkonTunnus, "
                 "dKasvulohkonAla, sSyksynLantamerkinta) "
                 "SELECT lAvain, 'T', '2006', 'A', 1, 'merkintä ' || lAvain FROM KIERTOLOHKOT");
  };
  {
    test::TempPlan plan;
    historia(plan.path());
    yhdenRivitOvatKaikkien(plan.path(),
                           {{"426-5", 2}, {"426-55", 1}, {"426-5x", 1}, {"Ä-1", 2}, {"426", 0}});
  }
  for (const char* virhe :
       {"sPeruslohkonNimi = NULL WHERE lAvain = 6", "sPeruslohkonTunnus = NULL WHERE lAvain = 2",
        "lAvain = 5000000000 WHERE lAvain = 3"}) {
    SCOPED_TRACE(virhe);
    test::TempPlan plan;
    historia(plan.path());
    test::rawSql(plan.path(), QStringLiteral("UPDATE KIERTOLOHKOT SET ") + QLatin1String(virhe));
    test::MessageScript viestit;
    viestit.acceptAll();
    std::vector<clsSyyslantarivi> rivit(1);
    EXPECT_FALSE(LueSyyslantarivit(plan.path(), rivit));
    EXPECT_FALSE(LuePeruslohkonSyyslantarivit(plan.path(), QStringLiteral("Ä-1"), rivit));
    EXPECT_TRUE(rivit.empty());
    ASSERT_EQ(viestit.count(), 2);
    EXPECT_EQ(viestit.texts().at(1), viestit.texts().at(0));
  }
}
