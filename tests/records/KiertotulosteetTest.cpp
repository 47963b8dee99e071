// SPDX-License-Identifier: MIT
// The rotation print chooser's offer and its results.
#include <gtest/gtest.h>

#include "records/Kiertotulosteet.h"

using namespace ralvo;

namespace {

// The parcels stand in the order 5, 7, the reverse of their first entries below, and have blanks
// around the texts to be trimmed.
const std::vector<tTulostettavaPeruslohko> kPeruslohkot = {
    {5, QStringLiteral(" Alanko "), QStringLiteral("123-45 ")},
    {7, QStringLiteral("Mäki"), QStringLiteral("678")},
};

}  // namespace

TEST(Kiertotulosteet, OfferParcelsInEntryOrderAndDistinctYears) {
  // The type is compared without regard to case or outer blanks, so "s" and " S " count as "S".
  // The 2001 entry is of type T and must stay out of the offer.
  const std::vector<tTulostettavaAlkio> alkiot = {
      {7, QStringLiteral("s"), QStringLiteral("2005")},
      {5, QStringLiteral(" S "), QStringLiteral(" 2003")},
      {7, QStringLiteral("T"), QStringLiteral("2001")},
      {7, QStringLiteral("S"), QStringLiteral("2003")},
      {5, QStringLiteral("S"), QStringLiteral("2004")},
  };
  const tKiertotarjous t = KiertojenTarjous(kPeruslohkot, alkiot, QStringLiteral("S"));
  // Parcel 7 comes first because the first matching entry is its own; its later entries do not
  // repeat it.
  EXPECT_EQ(t.avaimet, (QList<qint64>{7, 5}));
  EXPECT_EQ(t.rivit,
            (QStringList{QStringLiteral("Mäki ,    678"), QStringLiteral("Alanko ,    123-45")}));
  // The choice without a limit comes first, then the years trimmed, sorted and without repeats:
  // 2005, 2003, 2003, 2004 become 2003, 2004, 2005.
  EXPECT_EQ(t.vuodet, (QStringList{QStringLiteral("- ei rajaa"), QStringLiteral("2003"),
                                   QStringLiteral("2004"), QStringLiteral("2005")}));
  EXPECT_TRUE(t.huomautus.isEmpty());
  EXPECT_TRUE(t.tyhja.isEmpty());

  // start to end, both included; "- ei rajaa" on either side: no limit
  EXPECT_EQ(ValitutVuodet(t.vuodet, QStringLiteral("2003"), QStringLiteral("2005")),
            (QStringList{QStringLiteral("2003"), QStringLiteral("2004"), QStringLiteral("2005")}));
  // An empty list stands for no limit, so the end year 2005 is not applied either when the start
  // is left open.
  EXPECT_TRUE(
      ValitutVuodet(t.vuodet, QStringLiteral("- ei rajaa"), QStringLiteral("2005")).isEmpty());
  EXPECT_EQ(VuosivalinVirhe(QStringLiteral("2005"), QStringLiteral("2003")),
            QStringLiteral("Aseta tulostusvuodet niin, että aloitus on pienempi kuin lopetus."));
  // Equal years make a valid range of one year, and an open side skips the comparison.
  EXPECT_TRUE(VuosivalinVirhe(QStringLiteral("2004"), QStringLiteral("2004")).isEmpty());
  EXPECT_TRUE(VuosivalinVirhe(QStringLiteral("- ei rajaa"), QStringLiteral("2003")).isEmpty());

  // a planned 2001 does not exist: nothing to print for that choice
  EXPECT_TRUE(OnTulostettavaa(alkiot, QStringLiteral("S"), {5}, {QStringLiteral("2003")}));
  EXPECT_FALSE(OnTulostettavaa(alkiot, QStringLiteral("S"), {5, 7}, {QStringLiteral("2001")}));
  // The parcel and the year must meet in the same entry: 2004 exists with type S, but for parcel
  // 5, not 7.
  EXPECT_FALSE(OnTulostettavaa(alkiot, QStringLiteral("S"), {7}, {QStringLiteral("2004")}));
}

TEST(Kiertotulosteet, EmptyOffersAndYearNotices) {
  // With no entries at all even the "- ei rajaa" row is missing; entries of another type, as
  // below, still bring it.
  EXPECT_TRUE(KiertojenTarjous(kPeruslohkot, {}, QStringLiteral("S")).vuodet.isEmpty());

  // only realised entries and a print of planned rotations
  const std::vector<tTulostettavaAlkio> toteutuneet = {
      {5, QStringLiteral("T"), QStringLiteral("2004")}};
  const tKiertotarjous s = KiertojenTarjous(kPeruslohkot, toteutuneet, QStringLiteral("S"));
  EXPECT_TRUE(s.avaimet.isEmpty());
  EXPECT_TRUE(s.huomautus.isEmpty());
  EXPECT_EQ(s.vuodet, QStringList{QStringLiteral("- ei rajaa")});
  // The text for an empty offer follows the type asked for: rotations for "S", cropping events for
  // "T".
  EXPECT_EQ(s.tyhja, QStringLiteral("Millekään lohkolle ei ole kirjattu viljelykiertoja."));
  EXPECT_EQ(KiertojenTarjous(kPeruslohkot, {}, QStringLiteral("T")).tyhja,
            QStringLiteral("Millekään lohkolle ei ole kirjattu viljelytapahtumia."));

  const QString loppu =
      QStringLiteral("\nTulosteen rajaaminen tietylle aikavälille voi epäonnistua.");
  // A two-digit year beside a four-digit one is uneven, "200x" alone is wrong, and "ens" beside
  // "2004" is both, giving the two sentences in that order. "2004 " differs by a blank and gives
  // no notice.
  struct Case {
    QStringList vuodet;
    QString huomautus;
  } cases[] = {
      {{QStringLiteral("2004"), QStringLiteral("04")},
       QStringLiteral("Vuosia merkitttäessä on käytetty vaihtelevaa esitystapaa. ") + loppu},
      {{QStringLiteral("200x")}, QStringLiteral("Vuosia on merkitty väärin. ") + loppu},
      {{QStringLiteral("2004"), QStringLiteral("ens")},
       QStringLiteral("Vuosia merkitttäessä on käytetty vaihtelevaa esitystapaa. \nVuosia on "
                      "merkitty väärin. ") +
           loppu},
      {{QStringLiteral("2004"), QStringLiteral("2004 ")}, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vuodet.join(u',').toStdString());
    std::vector<tTulostettavaAlkio> alkiot;
    // Parcel and type stay the same, so the notice depends on the years alone.
    for (const QString& v : c.vuodet) alkiot.push_back({5, QStringLiteral("T"), v});
    EXPECT_EQ(KiertojenTarjous(kPeruslohkot, alkiot, QStringLiteral("T")).huomautus, c.huomautus);
  }
}
