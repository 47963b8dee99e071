// SPDX-License-Identifier: MIT
// The soil samples of one parcel: references, running numbers, the main
// sample, copies and the texts cut to their widths.
#include <gtest/gtest.h>

#include "plandb/clsColLohkonNaytteet.h"
#include "support/MessageScript.h"

using namespace ralvo;

namespace {

// Returns a shared reference, so a test can keep its own handle to a sample, change it after
// adding, and compare identity with what the collection gives back.
NayteRef nayte(int nro, const char* maalaji = "HtS, hietasavi") {
  auto n = std::make_shared<clsViljavuusnayte>();
  n->naytNroLohkolla = nro;
  n->naytMaalaji = QString::fromUtf8(maalaji);
  return n;
}

}  // namespace

// The counting and searching calls answer 0 on an empty list, and copying it succeeds without
// adding anything. Fetching a sample is different: it reports the miss in a message box.
TEST(LohkonNaytteet, EmptyCollection) {
  clsColLohkonNaytteet c;
  EXPECT_EQ(c.naytteidenLkm(), 0);
  EXPECT_EQ(c.MikaOnPaanayte(), 0);
  EXPECT_EQ(c.SuurinNaytteenNro(), 0);
  EXPECT_EQ(c.MontakoPaanaytetta(), 0);
  clsColLohkonNaytteet kohde;
  EXPECT_TRUE(c.KopioJoukostaJoukkoon(kohde));
  EXPECT_EQ(kohde.naytteidenLkm(), 0);

  test::MessageScript script;
  // One answer for each of the three failing fetches below, as each of them opens its own box.
  script.then(ui::Ok).then(ui::Ok).then(ui::Ok);
  EXPECT_EQ(c.LueNayteJarjestysNrolla(1), nullptr);
  EXPECT_EQ(c.LueNayteIndeksilla(0), nullptr);
  EXPECT_EQ(c.LueNayteIndeksilla(1), nullptr);
  ASSERT_EQ(script.count(), 3);
  EXPECT_EQ(script.shown()[0].text, QStringLiteral("Virhe: Ei näytteitä."));
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
  EXPECT_TRUE(script.shown()[1].text.startsWith(QStringLiteral("Virhe: ")));
  EXPECT_TRUE(script.shown()[2].text.startsWith(QStringLiteral("Virhe: ")));
  // Clearing a list that is already empty counts as success.
  EXPECT_TRUE(c.PoistaKaikkiNaytteet());
}

TEST(LohkonNaytteet, HoldsReferencesAndRefusesNone) {
  clsColLohkonNaytteet c;
  const NayteRef n = nayte(1);
  ASSERT_TRUE(c.LisaaNayte(n));
  // The same sample may be added twice; there is no check for duplicates. Both positions then
  // refer to one object, so the text set through n is also read at position 2.
  ASSERT_TRUE(c.LisaaNayte(n));
  n->naytP = QStringLiteral("Hyvä");
  EXPECT_EQ(c.naytteidenLkm(), 2);
  EXPECT_EQ(c.LueNayteIndeksilla(1), n);
  EXPECT_EQ(c.LueNayteIndeksilla(2)->naytP, QStringLiteral("Hyvä"));

  test::MessageScript script;
  script.then(ui::Ok);
  // A null reference is refused with a message and a false result, and the list stays as it was.
  EXPECT_FALSE(c.LisaaNayte(nullptr));
  EXPECT_TRUE(script.lastText().startsWith(QStringLiteral("Virhe: ")));
  EXPECT_EQ(c.naytteidenLkm(), 2);

  // Out of range: the "Virhe: " box, nothing returned.
  script.then(ui::Ok);
  EXPECT_EQ(c.LueNayteIndeksilla(3), nullptr);
  EXPECT_EQ(script.count(), 2);
}

// Running numbers need not be unique, and the calls differ on duplicates: fetching returns the
// last match, removing takes the first. Fetching number 2 and then removing number 2 therefore
// concerns two different samples.
TEST(LohkonNaytteet, LookupsByRunningNumberOnDuplicatesAndMisses) {
  clsColLohkonNaytteet c;
  const NayteRef a = nayte(1), b = nayte(2), b2 = nayte(2), d = nayte(3);
  for (const NayteRef& n : {a, b, b2, d}) c.LisaaNayte(n);

  EXPECT_EQ(c.LueNayteJarjestysNrolla(2), b2);  // fetch takes the last match
  EXPECT_TRUE(c.OnkoJoukossaNaytettaNro(3));
  EXPECT_FALSE(c.OnkoJoukossaNaytettaNro(4));
  EXPECT_EQ(c.SuurinNaytteenNro(), 3);

  // No answers are queued, because neither the failed removal nor the successful one may open a
  // box.
  test::MessageScript script;  // removal misses quietly
  EXPECT_FALSE(c.PoistaNayte(9));
  EXPECT_TRUE(c.PoistaNayte(2));  // removal takes the first match
  ASSERT_EQ(c.naytteidenLkm(), 3);
  // b is gone and b2 has moved up from position 3 to 2.
  EXPECT_EQ(c.LueNayteIndeksilla(2), b2);
  EXPECT_EQ(script.count(), 0);
}

TEST(LohkonNaytteet, MainSampleMarksAllMatchesAndClearsOthers) {
  clsColLohkonNaytteet c;
  const NayteRef a = nayte(1), b = nayte(2), b2 = nayte(2);
  // Sample 1 starts as the main one so that the clearing of the others can be seen.
  a->naytOnPaanayte = true;
  for (const NayteRef& n : {a, b, b2}) c.LisaaNayte(n);
  EXPECT_EQ(c.MikaOnPaanayte(), 1);

  // Goes through the whole list, setting the flag on each sample with the number and clearing it
  // on the rest. With two samples numbered 2, both become main samples.
  EXPECT_TRUE(c.TeePaanayteNayteestaNroX(2));
  EXPECT_FALSE(a->naytOnPaanayte);
  EXPECT_TRUE(b->naytOnPaanayte);
  EXPECT_TRUE(b2->naytOnPaanayte);
  EXPECT_EQ(c.MontakoPaanaytetta(), 2);
  // The answer is a running number, not a position, and 0 stands for no main sample.
  EXPECT_EQ(c.MikaOnPaanayte(), 2);

  // A number no sample has: the warning, and no main sample is left.
  test::MessageScript script;
  script.then(ui::Ok);
  // The old flags are cleared even though nothing matches, so a failed call does not keep the
  // previous choice: the count goes from 2 to 0.
  EXPECT_FALSE(c.TeePaanayteNayteestaNroX(7));
  EXPECT_EQ(script.lastText(), QStringLiteral("Virhe päänäytettä määrättäessä."));
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
  EXPECT_EQ(c.MontakoPaanaytetta(), 0);
  EXPECT_EQ(c.MikaOnPaanayte(), 0);
}

TEST(LohkonNaytteet, RenumberAfterRemovingTheSecondOfThree) {
  clsColLohkonNaytteet c;
  for (int i = 1; i <= 3; ++i) c.LisaaNayte(nayte(i));
  ASSERT_TRUE(c.PoistaNayte(2));
  // Numbers are given again by position from 1. The samples left after the removal are 1 and 3,
  // and the latter becomes 2, which closes the gap and lowers the largest number.
  c.NumeroiNaytteet();
  EXPECT_EQ(c.LueNayteIndeksilla(1)->naytNroLohkolla, 1);
  EXPECT_EQ(c.LueNayteIndeksilla(2)->naytNroLohkolla, 2);
  EXPECT_EQ(c.SuurinNaytteenNro(), 2);
}

TEST(LohkonNaytteet, AddByValuesCutsEveryTextToItsWidth) {
  clsColLohkonNaytteet c;
  // Longer than the widest field, 25, so every text field given this value has to be cut.
  const QString pitka = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÅÄÖ0");  // 30 characters
  // The two shorter texts are for fields four characters wide. They show that the cut simply keeps
  // the first characters: 6,25xx becomes 6,25 and 123456 becomes 1234.
  ASSERT_TRUE(c.LisaaNayteArvoina(5, 2, true, pitka, pitka, 25, pitka, pitka, pitka, pitka, 6.25,
                                  QStringLiteral("6,25xx"), pitka, QStringLiteral("123456"), pitka,
                                  pitka, pitka, pitka, pitka, pitka, pitka, pitka, pitka, pitka,
                                  pitka, pitka, pitka, pitka, pitka));
  const NayteRef n = c.LueNayteIndeksilla(1);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->naytFkeyLohko, 5);
  EXPECT_EQ(n->naytNroLohkolla, 2);
  EXPECT_TRUE(n->naytOnPaanayte);
  EXPECT_EQ(n->naytmKerPaks, 25);
  EXPECT_EQ(n->naytJankonpH, 6.25);
  const struct {
    // A reference to the sample's own field; n keeps the sample alive while the table is in use.
    const QString& kentta;
    int leveys;
  } leveydet[] = {
      {n->naytNumero, 10},  {n->naytTunniste, 20},     {n->naytMultavuus, 19},
      {n->naytMaalaji, 25}, {n->naytMaalEtuliite, 14}, {n->naytJankonMaalaji, 25},
      {n->naytpH, 12},      {n->naytCa, 12},           {n->naytPPit, 4},
      {n->naytZn, 12},      {n->naytZnPit, 4},         {n->naytMgPit, 4},
  };
  for (const auto& l : leveydet) EXPECT_EQ(l.kentta, pitka.left(l.leveys));
  EXPECT_EQ(n->naytpHarvo, QStringLiteral("6,25"));
  EXPECT_EQ(n->naytCaPit, QStringLiteral("1234"));

  // Values read back by running number; a missing number shows the box.
  std::int16_t kerros = 0;
  // One slot for each text that LueNayteArvoina writes. They are filled in parameter order, with
  // the layer depth and the subsoil pH passed as numbers between them.
  QString t[22];
  double jpH = 0;
  // The argument 2 is the running number given when adding; the sample is at position 1.
  ASSERT_TRUE(c.LueNayteArvoina(2, kerros, t[0], t[1], t[2], t[3], jpH, t[4], t[5], t[6], t[7],
                                t[8], t[9], t[10], t[11], t[12], t[13], t[14], t[15], t[16], t[17],
                                t[18], t[19], t[20], t[21]));
  EXPECT_EQ(kerros, 25);
  EXPECT_EQ(t[1], pitka.left(25));  // the soil type
  EXPECT_EQ(t[4], QStringLiteral("6,25"));
  test::MessageScript script;
  script.then(ui::Ok);
  // The list holds one sample, yet a number that is not found gives the same text as an empty
  // list.
  EXPECT_FALSE(c.LueNayteArvoina(3, kerros, t[0], t[1], t[2], t[3], jpH, t[4], t[5], t[6], t[7],
                                 t[8], t[9], t[10], t[11], t[12], t[13], t[14], t[15], t[16], t[17],
                                 t[18], t[19], t[20], t[21]));
  EXPECT_EQ(script.lastText(), QStringLiteral("Virhe: Ei näytteitä."));
}

// Copying a list makes new sample objects, unlike LisaaNayte, which stores the reference it is
// given. Later changes to a source sample must not reach the copy.
TEST(LohkonNaytteet, CopiesAreNewObjects) {
  clsColLohkonNaytteet c;
  const NayteRef a = nayte(1, "AS, aitosavi"), b = nayte(2, "St, rahkaturve");
  c.LisaaNayte(a);
  c.LisaaNayte(b);

  clsColLohkonNaytteet kohde;
  // The target already holds a sample, so the copies start at position 2.
  kohde.LisaaNayte(nayte(9));
  ASSERT_TRUE(c.KopioJoukostaJoukkoon(kohde));
  ASSERT_EQ(kohde.naytteidenLkm(), 3);  // appended after what it held
  // Compares references, not contents: the copy has to be another object.
  EXPECT_NE(kohde.LueNayteIndeksilla(2), a);
  EXPECT_EQ(kohde.LueNayteIndeksilla(3)->naytMaalaji, QStringLiteral("St, rahkaturve"));
  a->naytMaalaji = QStringLiteral("muutettu");
  EXPECT_EQ(kohde.LueNayteIndeksilla(2)->naytMaalaji, QStringLiteral("AS, aitosavi"));

  // Copying a list into itself copies each sample once.
  ASSERT_TRUE(c.KopioJoukostaJoukkoon(c));
  EXPECT_EQ(c.naytteidenLkm(), 4);

  clsViljavuusnayte kopio;
  test::MessageScript script;  // a position out of range fails without a box
  // Positions run from 1 to 4 here, so 0 and 5 are the nearest misses on each side.
  // LueNayteIndeksilla would open a box for these; this call only returns false.
  EXPECT_FALSE(c.KopioiJoukosta(0, kopio));
  EXPECT_FALSE(c.KopioiJoukosta(5, kopio));
  // Copies the values into the caller's own object. Position 2 holds b, whose running number is
  // also 2.
  ASSERT_TRUE(c.KopioiJoukosta(2, kopio));
  EXPECT_EQ(kopio.naytNroLohkolla, 2);
}
