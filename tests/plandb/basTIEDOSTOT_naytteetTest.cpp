// SPDX-License-Identifier: MIT
// Soil sample rows: a parcel's samples read into the program-wide list and
// stored from it, each store numbering the rows anew.
#include <gtest/gtest.h>

#include "plandb/Levyvirhe.h"
#include "plandb/basTIEDOSTOT_naytteet.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

using test::kLevyvirhe;

// A sample with a distinct value in every field.
NayteRef taysiNayte(int nro) {
  auto n = std::make_shared<clsViljavuusnayte>();
  const QString s = QString::number(nro);
  // Left at 0 because the store fills in the parcel's key.
  n->naytFkeyLohko = 0;
  n->naytNroLohkolla = nro;
  // The main sample is number 2 and not the first, so a reader that simply took the first one as
  // the main sample would be caught.
  n->naytOnPaanayte = nro == 2;
  n->naytNumero = "N" + s;
  n->naytTunniste = "T" + s;
  n->naytmKerPaks = std::int16_t(20 + nro);
  n->naytMultavuus = "m, multava";
  n->naytMaalaji = "HtS, hietasavi";
  n->naytMaalEtuliite = "hk, hiekkainen";
  n->naytJankonMaalaji = "AS, aitosavi";
  n->naytJankonpH = 6.5 + nro;
  n->naytpHarvo = "6." + s;
  n->naytpH = "Hyvä";
  const QString pitoisuudet[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
  // Pairs each concentration field with its class field. Sample 1 gets "a1" and "luokka a1" for
  // the first pair and "b1" and "luokka b1" for the next, so two swapped columns show up in the
  // comparison.
  QString* kentat[][2] = {{&n->naytCaPit, &n->naytCa}, {&n->naytPPit, &n->naytP},
                          {&n->naytKPit, &n->naytK},   {&n->naytMgPit, &n->naytMg},
                          {&n->naytCuPit, &n->naytCu}, {&n->naytBPit, &n->naytB},
                          {&n->naytMnPit, &n->naytMn}, {&n->naytZnPit, &n->naytZn}};
  for (int i = 0; i < 8; ++i) {
    *kentat[i][0] = pitoisuudet[i] + s;
    *kentat[i][1] = "luokka " + pitoisuudet[i] + s;
  }
  return n;
}

void expectSama(const clsViljavuusnayte& a, const clsViljavuusnayte& b) {
// EXPECT lets the comparison run on after a difference, and the field name is printed with it, so
// one run lists every field that differs.
#define SAMA(f) EXPECT_EQ(a.f, b.f) << #f
  SAMA(naytFkeyLohko);
  SAMA(naytNroLohkolla);
  SAMA(naytOnPaanayte);
  SAMA(naytNumero);
  SAMA(naytTunniste);
  SAMA(naytmKerPaks);
  SAMA(naytMultavuus);
  SAMA(naytMaalaji);
  SAMA(naytMaalEtuliite);
  SAMA(naytJankonMaalaji);
  SAMA(naytJankonpH);
  SAMA(naytpHarvo);
  SAMA(naytpH);
  SAMA(naytCaPit);
  SAMA(naytCa);
  SAMA(naytPPit);
  SAMA(naytP);
  SAMA(naytKPit);
  SAMA(naytK);
  SAMA(naytMgPit);
  SAMA(naytMg);
  SAMA(naytCuPit);
  SAMA(naytCu);
  SAMA(naytBPit);
  SAMA(naytB);
  SAMA(naytMnPit);
  SAMA(naytMn);
  SAMA(naytZnPit);
  SAMA(naytZn);
#undef SAMA
}

// Reads the keys straight from the table in ascending order, so front() is the smallest and back()
// the largest. On an empty vector neither may be called.
std::vector<int> avaimet(const QString& path, int lohko) {
  db::Database d(path);
  db::Recordset rs = d.openQuery(
      QStringLiteral("SELECT keyNayte FROM NAYTTEET WHERE fKeyLohko=? ORDER BY keyNayte"), {lohko});
  std::vector<int> k;
  for (; !rs.eof(); rs.moveNext()) k.push_back(rs.field(0).toInt32());
  return k;
}

// Replaces the contents of the program-wide list, which is where the store takes its samples from.
// The list shares the objects with the caller and does not copy them.
void asetaNaytteet(std::initializer_list<NayteRef> naytteet) {
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  for (const NayteRef& n : naytteet) gLohkonNaytteet.LisaaNayte(n);
}

}  // namespace

TEST(Naytteet, StoreAndReadEveryFieldUnderTheParcelsKey) {
  test::TempPlan plan;
  test::MessageScript script;
  asetaNaytteet({taysiNayte(9)});
  ASSERT_TRUE(TallennaLohkonNaytteet(plan.path(), 3));  // another parcel's sample

  const NayteRef a = taysiNayte(1), b = taysiNayte(2), c = taysiNayte(3);
  asetaNaytteet({a, b, c});
  ASSERT_TRUE(TallennaLohkonNaytteet(plan.path(), 12));
  EXPECT_EQ(avaimet(plan.path(), 12).size(), 3u);
  // The store writes the parcel's key into the samples themselves, so the caller's objects change
  // too. The comparison further down relies on it, as the rows read back hold 12.
  for (const NayteRef& n : {a, b, c}) EXPECT_EQ(n->naytFkeyLohko, 12);

  // Emptied so that the samples checked below can only come from the file.
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  ASSERT_TRUE(LueLohkonNaytteet(plan.path(), 12));
  // Three and not four: the sample stored for parcel 3 must not come along.
  ASSERT_EQ(gLohkonNaytteet.naytteidenLkm(), 3);
  for (const NayteRef& odotettu : {a, b, c}) {
    SCOPED_TRACE(odotettu->naytNroLohkolla);
    const NayteRef luettu = gLohkonNaytteet.LueNayteJarjestysNrolla(odotettu->naytNroLohkolla);
    ASSERT_TRUE(luettu);
    expectSama(*luettu, *odotettu);
  }
  EXPECT_EQ(gLohkonNaytteet.MikaOnPaanayte(), 2);
  EXPECT_EQ(script.count(), 0);
}

TEST(Naytteet, EveryStoreGivesNewKeys) {
  test::TempPlan plan;
  asetaNaytteet({taysiNayte(1), taysiNayte(2)});
  ASSERT_TRUE(TallennaLohkonNaytteet(plan.path(), 4));
  const std::vector<int> ensin = avaimet(plan.path(), 4);
  // Two more rounds of delete and store. The delete comes first because the list is stored as new
  // rows each time.
  for (int kerta = 0; kerta < 2; ++kerta) {
    ASSERT_TRUE(PoistaLohkonNaytteet(plan.path(), 4));
    ASSERT_TRUE(TallennaLohkonNaytteet(plan.path(), 4));
  }
  const std::vector<int> lopuksi = avaimet(plan.path(), 4);
  ASSERT_EQ(lopuksi.size(), 2u);
  // If the first store gave keys 1 and 2, the second gives 3 and 4 and the third starts from 5,
  // which is greater than 2 + 2. Keys taken again from the freed ones would start from 1.
  EXPECT_GT(lopuksi.front(), ensin.back() + 2);  // the freed keys are not given again

  EXPECT_TRUE(PoistaLohkonNaytteet(plan.path(), 77));  // a key without samples
}

TEST(Naytteet, ParcelWithoutSamplesIsAReadFailure) {
  test::TempPlan plan;
  asetaNaytteet({taysiNayte(1)});
  test::MessageScript script;
  script.then(ui::Ok);
  EXPECT_FALSE(LueLohkonNaytteet(plan.path(), 5));
  EXPECT_EQ(script.lastText(), kLevyvirhe);
  // The failed read leaves the list as it was, so the sample still there belongs to whatever was
  // loaded before and not to parcel 5.
  EXPECT_EQ(gLohkonNaytteet.naytteidenLkm(), 1);
}

TEST(Naytteet, FailedRowShowsItsErrorThenTheFirstLine) {
  test::TempPlan plan;
  // A text wider than its column fails the store, which leaves nothing behind.
  const NayteRef levea = taysiNayte(2);
  // Eleven characters, one more than fits. It is in the second sample, so the failure comes after
  // a good row and the store has to undo that one too.
  levea->naytNumero = QStringLiteral("12345678901");
  asetaNaytteet({taysiNayte(1), levea});
  const QByteArray ennen = test::readFile(plan.path());
  test::MessageScript script;
  script.then(ui::Ok).then(ui::Ok);
  EXPECT_FALSE(TallennaLohkonNaytteet(plan.path(), 6));
  ASSERT_EQ(script.count(), 2);
  EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("3163")));
  EXPECT_EQ(script.shown()[1].text, kLevyvirhe);
  // Lets go of the file before its bytes are read, so the comparison sees its final state on disk.
  db::closeIdleConnections();
  EXPECT_EQ(test::readFile(plan.path()), ennen);

  // A missing value fails the read the same way.
  asetaNaytteet({taysiNayte(1)});
  ASSERT_TRUE(TallennaLohkonNaytteet(plan.path(), 6));
  test::rawSql(plan.path(), "UPDATE NAYTTEET SET tunniste = NULL");
  // Drops the boxes and answers of the first half, so the counts and positions below start from
  // zero again.
  script.clear();
  script.then(ui::Ok).then(ui::Ok);
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  EXPECT_FALSE(LueLohkonNaytteet(plan.path(), 6));
  ASSERT_EQ(script.count(), 2);
  EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("Virhe nro.  94.")));
  EXPECT_EQ(script.shown()[1].text, kLevyvirhe);
  EXPECT_EQ(gLohkonNaytteet.naytteidenLkm(), 0);
}
