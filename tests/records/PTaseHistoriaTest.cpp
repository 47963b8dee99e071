// SPDX-License-Identifier: MIT
// The phosphorus history of a basic parcel: the order of its entries, the
// history rows with year totals, the start-year search and a year's
// weighted balance.
#include <gtest/gtest.h>

#include "plandb/clsKiertoAlkio.h"
#include "records/PTase_historia.h"

using namespace ralvo;

namespace {

// One parcel entry in short form, so that a test can list entries as brace literals. The pointers
// are turned into QStrings in alkiot(), so the texts need to live no longer than that call.
struct tRivi {
  const char* tyyppi;
  const char* vuosi;
  const char* kasvulohko;
  double ala;
  double pTase;
  const char* merkinta;
};

// Builds the collection in the order written and numbers the keys from 1. A key thus tells an
// entry's original place, which lets the order test see where the sort has moved it.
colKiertoAlkiot alkiot(std::initializer_list<tRivi> rivit) {
  colKiertoAlkiot t;
  int avain = 0;
  for (const tRivi& r : rivit) {
    auto a = std::make_shared<clsKiertoAlkio>();
    a->sAlkionTyyppi = QString::fromUtf8(r.tyyppi);
    a->sVuosi = QString::fromUtf8(r.vuosi);
    a->sKasvulohkonTunnus = QString::fromUtf8(r.kasvulohko);
    a->dKasvulohkonAla = r.ala;
    a->dPTase = r.pTase;
    // The N and K balances are derived from P with other values, so that reading the wrong
    // nutrient shows: a P balance of 10 gives N 20 and K -10.
    a->dNTase = 2 * r.pTase;
    a->dKTase = -r.pTase;
    a->sPTausausmerkinta = QString::fromUtf8(r.merkinta);
    a->sAvainLevylla = QString::number(++avain);
    t.add(a->sAvainLevylla, a);
  }
  return t;
}

// Joins the keys in the collection's own order, with the last blank trimmed off, so that a whole
// order can be compared as one text.
QString avaimet(const colKiertoAlkiot& t) {
  QString s;
  for (const auto& a : t) s += a->sAvainLevylla + u' ';
  return s.trimmed();
}

QString u8(const char* s) {
  return QString::fromUtf8(s);
}

}  // namespace

TEST(PTaseHistoria, OrdersLatestYearFirstThenByGrowingParcel) {
  // Keys 2, 3, 5 and 6 are of 2004. "A" and " a" count as the same parcel, since blanks and case
  // do not matter, so 5 stays before 6; then come "b " and "C". The 2003 entry follows, and "abc"
  // goes last as year 0.
  colKiertoAlkiot t = alkiot({{"T", "2003", "A", 1, 0, ""},
                              {"T", "2004", "b ", 1, 0, ""},
                              {"S", "2004", "C", 1, 0, ""},
                              {"T", "abc", "A", 1, 0, ""},
                              {"T", "2004", "A", 1, 0, ""},
                              {"T", "2004", " a", 1, 0, ""}});
  const colKiertoAlkiot j = JarjestaTapahtumat(t);
  // The sort takes the entries over and leaves the collection it was given empty, so a caller must
  // go on with the returned one.
  EXPECT_EQ(t.count(), 0);
  // A year that is no number orders as 0; equal ones keep their order.
  EXPECT_EQ(avaimet(j), QStringLiteral("5 6 2 3 1 4"));
}

TEST(PTaseHistoria, RowsWithTheTotalsOfYearsOfSeveralParcels) {
  // The 2004 total is weighted by area: (1 * 10 + 3 * 2.5) / 4 = 4.375, shown as 4,4. The "S"
  // entry with its 9 ha gets no row and does not count in the total, and the blank marker is
  // replaced by a text of its own.
  colKiertoAlkiot t = alkiot({{"T", "2003", "A", 2, 5, "P-tasaus alkaa"},
                              {"T", "2004", "B", 1, 10, " "},
                              {"S", "2004", "C", 9, 99, ""},
                              {"T", "2004", "A ", 3, 2.5, "Kesken"}});
  // The row function is given sorted entries. 2003 has a single parcel and so gets no total row.
  const QStringList rivit = PTasehistorianRivit(JarjestaTapahtumat(t));
  EXPECT_EQ(rivit, (QStringList{u8("2004, A\t3,00 ha\tP= 2,5\tKesken"),
                                u8("2004, B\t1,00 ha\tP= 10\tTasausmerkintää ei ole tallennettu"),
                                u8("Kaikki 2004:\t4,00 ha\tP= 4,4"),
                                u8("2003, A\t2,00 ha\tP= 5\tP-tasaus alkaa")}));

  colKiertoAlkiot ilmanAlaa =
      alkiot({{"T", "2005", "A", 0, 5, "x"}, {"T", "2005", "B", 0, 1, "x"}});
  // With a total area of 0 there is nothing to divide by, and the year's total row becomes the
  // error text.
  EXPECT_EQ(PTasehistorianRivit(ilmanAlaa).last(), QStringLiteral("Virhe, ei pinta-alaa"));
}

// The search goes back year by year from the one before the given year. "kesken" lets it go on,
// "alkaa" ends it with a start year, and another marker, another area or a missing year ends it
// without one.
TEST(PTaseHistoria, StartYearSearch) {
  using I = tAloitushaku::Ilmoitus;
  const tRivi kesken5{"T", "2005", "A", 2.5, 0, "P-tasaus kesken"};
  const tRivi kesken4{"T", "2004", "A", 2.5, 0, "P-tasaus kesken"};
  const tRivi alkaa3{"T", "2003", "A", 2.5, 0, "P-tasaus alkaa"};
  const QString kesken2005 = u8("2005 merkintä on \"kesken\"\n");
  const QString kesken2004 = u8("2004 merkintä on \"kesken\"\n");
  // One search and its expected result. A vuosi of 0 means that no start year was found, and
  // ilmoitus then tells why; it is Ei when a year was found.
  struct Tapaus {
    const char* nimi;
    colKiertoAlkiot t;
    const char* kasvulohko;
    // The parcel's present area in hectares, compared with some tolerance: 2.505 passes for 2.5,
    // while 2.40 and 2.60 count as a changed area.
    double ala;
    int vuosi;
    I ilmoitus;
    // The markers met on the way, latest first. A marker that belongs to the period ends in a
    // newline; the one that breaks it does not.
    QString rivit;
  } tapaukset[] = {
      {"start found", alkiot({kesken5, kesken4, alkaa3}), "A", 2.5, 2003, I::Ei,
       kesken2005 + kesken2004 + u8("2003 merkintä on \"alkaa\"\n")},
      {"2004 missing", alkiot({kesken5, alkaa3}), "A", 2.5, 0, I::Kesken, kesken2005},
      {"nothing at all", alkiot({}), "A", 2.5, 0, I::Puuttuu, {}},
      {"2.505 is the same area", alkiot({{"T", "2005", "A", 2.505, 0, "Alkaa"}}), "A", 2.5, 2005,
       I::Ei, u8("2005 merkintä on \"alkaa\"\n")},
      {"2.40 is another",
       alkiot({{"T", "2005", "A", 2.40, 0, "Alkaa"}}),
       "A",
       2.5,
       0,
       I::AlaMuuttunut,
       {}},
      {"2.60 is another",
       alkiot({{"T", "2005", "A", 2.60, 0, "Alkaa"}}),
       "A",
       2.5,
       0,
       I::AlaMuuttunut,
       {}},
      {"Loppuu breaks", alkiot({{"T", "2005", "A", 2.5, 0, "Loppuu"}}), "A", 2.5, 0, I::Katkennut,
       u8("2005 tasausjaksoon kuulumaton merkintä: \"loppuu\"")},
      {"empty marker breaks", alkiot({kesken5, {"T", "2004", "A", 2.5, 0, " "}}), "A", 2.5, 0,
       I::Katkennut, kesken2005 + u8("2004 tasausjaksoon kuulumaton merkintä: \" ei merkintää\"")},
      {"a matches A ", alkiot({{"T", "2005", "A ", 2.5, 0, "P-tasaus alkaa"}}), " a", 2.5, 2005,
       I::Ei, u8("2005 merkintä on \"alkaa\"\n")},
      {"planned entries do not count",
       alkiot({{"S", "2005", "A", 2.5, 0, "Alkaa"}}),
       "A",
       2.5,
       0,
       I::Puuttuu,
       {}},
      {"four kesken",
       alkiot({kesken5,
               kesken4,
               {"T", "2003", "A", 2.5, 0, "kesken"},
               {"T", "2002", "A", 2.5, 0, "KESKEN"},
               alkaa3}),
       "A", 2.5, 0, I::Kesken,
       kesken2005 + kesken2004 + u8("2003 merkintä on \"kesken\"\n2002 merkintä on \"kesken\"\n")},
  };
  // The reference is not const because the sort empties the case's collection, so a case can be
  // run once.
  for (Tapaus& c : tapaukset) {
    // With 2006 given, 2005 is the first year looked at. In "2004 missing" the search stops at the
    // gap with Kesken, although 2003 does hold a start marker.
    const tAloitushaku h = EtsiAloitusvuosi(JarjestaTapahtumat(c.t), u8(c.kasvulohko), c.ala, 2006);
    EXPECT_EQ(h.vuosi, c.vuosi) << c.nimi;
    EXPECT_EQ(h.ilmoitus, c.ilmoitus) << c.nimi;
    EXPECT_EQ(h.rivit, c.rivit) << c.nimi;
  }
}

TEST(PTaseHistoria, NoticesAndQuestion) {
  using I = tAloitushaku::Ilmoitus;
  bool info = false;
  // The result is filled by hand, so the texts are tested without a search. It is changed step by
  // step, and the lines set first are still there for the question at the end.
  tAloitushaku h;
  h.rivit = u8("2005 merkintä on \"kesken\"\n");
  h.ilmoitus = I::Kesken;
  EXPECT_EQ(AloitushaunIlmoitus(h, info),
            u8("Aloitusmerkintää ei löydy. Löytyneet merkinnät ovat:\n2005 merkintä on "
               "\"kesken\"\n"));
  EXPECT_FALSE(info);
  h.ilmoitus = I::Puuttuu;
  h.puuttuvaVuosi = 2004;
  EXPECT_EQ(AloitushaunIlmoitus(h, info),
            u8("Aloitusmerkintaa ei löydy, sillä historiatiedoista puuttuu vuosi  2004"));
  // The flag is an output: a missing year sets it, an unfinished period leaves it false.
  EXPECT_TRUE(info);
  h.vuosi = 2003;
  EXPECT_EQ(AloitusvuodenKysymys(h),
            u8("Historiatietojen tasausmerkinnät ovat: \n2005 merkintä on \"kesken\"\n"
               "Hyväksytkö aloitusvuodeksi vuoden  2003?"));
}

TEST(PTaseHistoria, WeightedBalanceOfAYear) {
  // Weighted by area the P balance is (2 * 10 - 3 * 5) / 5 = +1,0 kg/ha; a plain mean of 10 and -5
  // would give 2,5.
  const colKiertoAlkiot t = alkiot({{"T", "2005", "A", 2, 10, ""}, {"T", "2005", "B", 3, -5, ""}});
  // The second argument chooses the nutrient: 0 is N, 1 is P and 2 is K. N is twice P in these
  // entries, hence +2,0 below, and K has the opposite sign.
  const tPeruslohkonTase p = LaskePeruslohkonTase(t, 1);
  EXPECT_EQ(p.rivit, (QStringList{u8("A\t+10 kg\t2,00 ha"), u8("B\t-5 kg\t3,00 ha")}));
  EXPECT_EQ(p.ala, u8("Peruslohkon ala: 5,00 ha"));
  EXPECT_EQ(p.tase, u8("Peruslohkon P -tase: +1,0 kg/ha"));
  EXPECT_EQ(LaskePeruslohkonTase(t, 0).tase, u8("Peruslohkon N -tase: +2,0 kg/ha"));
  EXPECT_EQ(LaskePeruslohkonTase(t, 2).rivit.first(), u8("A\t-10 kg\t2,00 ha"));

  // Without area the balance line carries an error text in place of a figure, and an empty
  // collection still gives an area line of 0,00 ha.
  const colKiertoAlkiot ilman = alkiot({{"T", "2005", "A", 0, 10, ""}});
  EXPECT_EQ(LaskePeruslohkonTase(ilman, 1).tase, u8("Peruslohkon P -tase: Virhe, ei pinta-alaa"));
  EXPECT_EQ(LaskePeruslohkonTase(colKiertoAlkiot(), 1).ala, u8("Peruslohkon ala: 0,00 ha"));
}
