// SPDX-License-Identifier: MIT
// The split dialog's rules: the two areas, the growing-identifier offers, the
// moving of samples and the checks of acceptance.
#include <gtest/gtest.h>

#include <numeric>

#include "inputs/ParcelSplit.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "support/MessageScript.h"

using namespace ralvo;

namespace {

// Runs the rules of splitting a parcel in two through tables of cases, without the dialog.
// jakojoukko builds a sample set from pairs of number and main-sample flag, the function under
// test fills or changes a set, and jaonNumerot reads the numbers back in set order. Where a rule
// may raise a message box, a test::MessageScript is created before the call, so that it answers
// the box and keeps the text for checking.
NayteRef jakonayte(int nro, bool paa = false) {
  auto n = std::make_shared<clsViljavuusnayte>();
  n->naytNroLohkolla = nro;
  n->naytOnPaanayte = paa;
  n->naytNumero = QString::number(nro * 10);
  return n;
}

clsColLohkonNaytteet jakojoukko(std::initializer_list<std::pair<int, bool>> naytteet) {
  clsColLohkonNaytteet c;
  for (auto [nro, paa] : naytteet) c.LisaaNayte(jakonayte(nro, paa));
  return c;
}

// Set indexes start at 1, so the loop includes the count itself.
std::vector<int> jaonNumerot(const clsColLohkonNaytteet& c) {
  std::vector<int> v;
  for (int i = 1; i <= c.naytteidenLkm(); ++i)
    v.push_back(c.LueNayteIndeksilla(i)->naytNroLohkolla);
  return v;
}

}  // namespace

TEST(ParcelSplitTest, AreasKeepTheTwoPartsInStep) {
  struct Tapaus {
    const char* mika;
    tJaonAlat tulos;
    bool hylatty;
    const char *osa1, *osa2;
  };
  // The part not typed gets the rest: 2.35 with part 1 at 1,2 leaves 1,15. Part 1 may take the
  // whole area and leave 0, but part 2 may not: at 2,35 or above it is rejected, part 1 falls back
  // to the whole area and part 2 is emptied. Accepted text stays as typed, so 0.35 keeps its
  // point.
  const Tapaus tapaukset[] = {
      {"part 1 given", osa1Jatetty(2.35f, "1,2"), false, "1,2", "1,15"},
      {"part 1 the whole area", osa1Jatetty(2.35f, "2,35"), false, "2,35", "0"},
      {"part 1 above the area", osa1Jatetty(2.35f, "2,36"), true, "2,35", ""},
      {"part 1 with a point", osa1Jatetty(2.35f, "0.35"), false, "0.35", "2"},
      {"part 2 given", osa2Jatetty(2.35f, "0,5"), false, "1,85", "0,5"},
      {"part 2 the whole area", osa2Jatetty(2.35f, "2,35"), true, "2,35", ""},
      {"part 2 above", osa2Jatetty(2.35f, "3"), true, "2,35", ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    EXPECT_EQ(t.tulos.hylatty, t.hylatty);
    EXPECT_EQ(t.tulos.osa1, QString::fromUtf8(t.osa1));
    EXPECT_EQ(t.tulos.osa2, QString::fromUtf8(t.osa2));
  }
}

TEST(ParcelSplitTest, AreasAreRoundedToThreeDecimalsAndShownWithTheComma) {
  EXPECT_FLOAT_EQ(jaonAla(1.23456), 1.235f);
  EXPECT_FLOAT_EQ(jaonAla(1.2344), 1.234f);
  EXPECT_FLOAT_EQ(jaonAla(2.0), 2.0f);
  EXPECT_EQ(jaonAlaTekstina(2.35f), QStringLiteral("2,35"));
  EXPECT_EQ(jaonAlaTekstina(2.0f), QStringLiteral("2,0"));
  EXPECT_EQ(jaonAlaTekstina(1.23456f), QStringLiteral("1,235"));
}

TEST(ParcelSplitTest, GrowingIdentifierOffersStayOutOfTheListsMarks) {
  // An empty offer means no successor: Z, z and 9 end their ranges, and two characters, a dash or
  // nothing at all cannot be continued.
  const std::pair<const char*, const char*> avaus[] = {
      {"A", "B"}, {"Y", "Z"}, {"Z", ""},  {"a", "b"}, {"z", ""}, {"0", "1"},
      {"8", "9"}, {"9", ""},  {"AB", ""}, {"", ""},   {"-", ""},
  };
  for (auto [tunnus, tarjous] : avaus)
    EXPECT_EQ(seuraavaKasvulohko(QString::fromUtf8(tunnus)), QString::fromUtf8(tarjous)) << tunnus;

  // With 1 the offer is the following letter and ends at I; with 2 it is the preceding letter, so
  // A has none.
  EXPECT_EQ(kasvulohkoTarjous(1, u'A'), QChar(u'B'));
  EXPECT_EQ(kasvulohkoTarjous(1, u'H'), QChar(u'I'));
  EXPECT_EQ(kasvulohkoTarjous(1, u'I'), std::nullopt);
  EXPECT_EQ(kasvulohkoTarjous(1, u'a'), std::nullopt);
  EXPECT_EQ(kasvulohkoTarjous(2, u'A'), std::nullopt);
  EXPECT_EQ(kasvulohkoTarjous(2, u'B'), QChar(u'A'));
  EXPECT_EQ(kasvulohkoTarjous(2, u'H'), QChar(u'G'));
}

TEST(ParcelSplitTest, MovingCopiesSamplesOnceWithTheirMainFlag) {
  test::MessageScript viestit;
  viestit.acceptAll();
  const clsColLohkonNaytteet kaikki = jakojoukko({{1, true}, {2, false}});
  clsColLohkonNaytteet osa;
  ASSERT_TRUE(SiirraNaytteet(kaikki, {1}, osa));
  // Number 1 is already in the part: it is reported and skipped, yet 2 is still added and the call
  // returns true.
  ASSERT_TRUE(SiirraNaytteet(kaikki, {1, 2}, osa));
  EXPECT_EQ(jaonNumerot(osa), (std::vector<int>{1, 2}));
  EXPECT_EQ(viestit.texts(),
            QStringList{"Listassa on jo ennestään näyte 1. Sitä ei voida lisätä uudelleen."});
  EXPECT_TRUE(osa.LueNayteIndeksilla(1)->naytOnPaanayte);
  // A copy: making another main sample in the part leaves the parcel's alone.
  osa.TeePaanayteNayteestaNroX(2);
  EXPECT_TRUE(kaikki.LueNayteIndeksilla(1)->naytOnPaanayte);
}

TEST(ParcelSplitTest, AcceptanceChecksInTheirOrder) {
  const QString nimi = QStringLiteral("Pelto");
  const QString paanayte = QStringLiteral(
      "Suunnitelmissa lohkon typentarve määritellään VAIN yhden näytteen maalajin perusteella "
      "(päänäyte).\n\n");
  struct Tapaus {
    const char* mika;
    QString nimi1, nimi2;
    float ala1, ala2;
    clsColLohkonNaytteet osa1, osa2;
    std::vector<int> vastaukset;
    bool hyvaksytty;
    QString viesti;
    // 0 when the name of part 1 is missing, 1 when the name or area of part 2 is, and -1 when the
    // samples are at fault or nothing is.
    int kohdistus;
  };
  const QString nimeton =
      QStringLiteral("Molemmilla uusilla lohkoilla on oltava nimi ja pinta-ala.");
  const QString kysymys =
      QStringLiteral("Kaikkia alkuperäisiä näytteitä ei ole siirretty osalohkoille. Onko oikein?");
  // Not const, because acceptance renumbers the parts and sets main flags in them. The rows also
  // show which check wins: a blank name is reported although sample 3 is left out too. Two samples
  // without a main one are refused, while a lone sample is made main: in the last row part 2 holds
  // only sample 3, unflagged, and ends as number 1 with the flag.
  Tapaus tapaukset[] = {
      {"name 1 blank",
       " ",
       nimi,
       1,
       1,
       jakojoukko({{1, true}}),
       jakojoukko({{2, true}}),
       {},
       false,
       nimeton,
       0},
      {"name 2 empty",
       nimi,
       "",
       1,
       1,
       jakojoukko({{1, true}}),
       jakojoukko({{2, true}}),
       {},
       false,
       nimeton,
       1},
      {"area 2 zero",
       nimi,
       nimi,
       1,
       0,
       jakojoukko({{1, true}}),
       jakojoukko({{2, true}}),
       {},
       false,
       nimeton,
       1},
      {"part 2 without samples",
       nimi,
       nimi,
       1,
       1,
       jakojoukko({{1, true}}),
       jakojoukko({}),
       {},
       false,
       "Kummallekin osalohkolle on siirrettävä vähintään yksi näyte.",
       -1},
      {"sample 3 left out, No",
       nimi,
       nimi,
       1,
       1,
       jakojoukko({{1, true}}),
       jakojoukko({{2, true}}),
       {ui::No},
       false,
       kysymys,
       -1},
      {"sample 3 left out, Yes",
       nimi,
       nimi,
       1,
       1,
       jakojoukko({{1, true}}),
       jakojoukko({{2, true}}),
       {ui::Yes},
       true,
       kysymys,
       -1},
      {"single samples become main",
       nimi,
       nimi,
       1,
       1,
       jakojoukko({{1, false}, {3, false}}),
       jakojoukko({{2, false}}),
       {},
       false,
       paanayte + "Määrittele listasta  1. mikä näytteistä on päänäyte.",
       -1},
      {"part 2 two mains",
       nimi,
       nimi,
       1,
       1,
       jakojoukko({{1, true}, {3, false}}),
       jakojoukko({{2, true}, {3, true}}),
       {},
       false,
       paanayte + "Listassa  2. on määritelty useampia päänäytteitä. Määrittele vain yksi.",
       -1},
      {"one sample to both parts",
       nimi,
       nimi,
       1,
       1,
       jakojoukko({{1, false}, {2, true}, {3, false}}),
       jakojoukko({{3, false}}),
       {},
       true,
       "",
       -1},
  };
  // These are separate objects from those in the parts, so a left-out sample can only be
  // recognised by its contents, not by its pointer.
  const clsColLohkonNaytteet kaikki = jakojoukko({{1, true}, {2, false}, {3, false}});
  for (Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    test::MessageScript viestit;
    for (int v : t.vastaukset) viestit.then(v);
    viestit.acceptAll();
    // No row expects 9, so a call that leaves the argument untouched fails the check below.
    int kohdistus = 9;
    EXPECT_EQ(JaonHyvaksynta(t.nimi1, t.nimi2, t.ala1, t.ala2, kaikki, t.osa1, t.osa2, kohdistus),
              t.hyvaksytty);
    EXPECT_EQ(viestit.lastText(), t.viesti);
    EXPECT_EQ(kohdistus, t.kohdistus);
    if (!t.hyvaksytty) continue;
    // Accepted: each part numbered 1..n with one main sample.
    for (const clsColLohkonNaytteet* osa : {&t.osa1, &t.osa2}) {
      // Samples 1 and 3 in a part must have become 1 and 2: gaps are closed.
      std::vector<int> odotettu(std::size_t(osa->naytteidenLkm()));
      std::iota(odotettu.begin(), odotettu.end(), 1);
      EXPECT_EQ(jaonNumerot(*osa), odotettu);
      EXPECT_EQ(osa->MontakoPaanaytetta(), 1);
    }
  }
}
