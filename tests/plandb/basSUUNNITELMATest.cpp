// SPDX-License-Identifier: MIT
// Whether a parcel has a plan this year, by kind, with its warnings.
#include <gtest/gtest.h>

#include <vector>

#include "plandb/RowSink.h"
#include "plandb/basSUUNNITELMA.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

using namespace ralvo;

TEST(ParcelPlans, FoundByKindWithTheirWarnings) {
  test::TempPlan plan;
  test::rawSql(plan.path(),
               QStringLiteral("INSERT INTO LOHKOT (keyLohko, fKeyTamaVuosi, fKeyKalSu) "
                              "VALUES (1, 0, 0), (2, 3, 0), (3, 0, 4), (4, 3, 4)"));
  const QString kaikki = QStringLiteral(".\r Suunnitelma on ensin poistettava.");
  struct Tapaus {
    std::int32_t avain;
    std::int16_t laji;
    bool tulos;
    QString varoitus;
  };
  const Tapaus tapaukset[] = {
      {1, -1, false, {}},
      {2, -1, true, QStringLiteral("Lohkolla on seuraavat suunnitelmat:  lannoitus") + kaikki},
      {3, -1, true, QStringLiteral("Lohkolla on seuraavat suunnitelmat:  kalkitus") + kaikki},
      {4, -1, true,
       QStringLiteral("Lohkolla on seuraavat suunnitelmat:  lannoitus kalkitus") + kaikki},
      {2, 1, true,
       QStringLiteral("Lohkolla on  lannoitussuunnitelma. Suunnitelma on ensin poistettava.")},
      {3, 1, false, {}},
      {3, 2, true,
       QStringLiteral("Lohkolla on  kalkitussuunnitelma. Suunnitelma on ensin poistettava.")},
      {4, 7, false, {}},
  };
  for (const Tapaus& t : tapaukset) {
    test::MessageScript boxes;
    boxes.acceptAll();
    EXPECT_EQ(OnkoLohkollaSuunnitelma(plan.path(), t.avain, t.laji, false), t.tulos);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(OnkoLohkollaSuunnitelma(plan.path(), t.avain, t.laji, true), t.tulos);
    EXPECT_EQ(boxes.lastText(), t.varoitus) << t.avain << " " << t.laji;
  }
  // A parcel that cannot be checked counts as planned, after the disk-error box.
  test::MessageScript boxes;
  boxes.acceptAll();
  EXPECT_TRUE(OnkoLohkollaSuunnitelma(plan.path(), 99, 1, false));
  EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral("Levyvirhe")));
}

// The set read answers, and shows its boxes, as the check of each parcel in turn.
TEST(ParcelPlans, CountedInSetsAsEachParcelIsChecked) {
  test::TempPlan plan;
  test::rawSql(plan.path(),
               QStringLiteral("INSERT INTO LOHKOT (keyLohko, fKeyTamaVuosi, fKeyKalSu) "
                              "VALUES (1, 0, 0), (2, 3, 0), (3, 0, 4), (4, 3, 4), (5, 3, NULL)"));
  const QString puuttuva = plan.path() + QStringLiteral(".puuttuu");
  struct Tapaus {
    std::vector<std::int32_t> avaimet;
    std::int16_t laji;
    QString polku;
  };
  std::vector<Tapaus> tapaukset = {
      {{1}, 1, {}},                // no plan
      {{3}, 1, {}},                // a plan of the other kind
      {{3, 1}, 2, {}},             // one liming plan
      {{1, 2, 3, 4}, 1, {}},       // mixed
      {{4, 99, 2, 1, 3}, -1, {}},  // mixed, one parcel not found
      {{5, 2}, 1, {}},             // a value that does not convert
      {{2, 2, 1}, 1, {}},          // a parcel twice
      {{1, 2}, 7, {}},             // no such kind
      {{}, 1, {}},
      {{2, 1}, 1, puuttuva},  // the file cannot be opened
  };
  // More keys than one statement binds, the planned ones and a missing one
  // on both sides of each boundary.
  std::vector<std::int32_t> monta;
  for (std::int32_t i = 0; i < 1203; ++i) monta.push_back(i % 2 ? 4 : (i % 500 == 499 ? 98 : 1));
  tapaukset.push_back({monta, 1, {}});
  for (const Tapaus& t : tapaukset) {
    const QString polku = t.polku.isEmpty() ? plan.path() : t.polku;
    for (const bool varoita : {false, true}) {
      test::MessageScript boxes;
      boxes.acceptAll();
      int odotettu = 0;
      for (const std::int32_t a : t.avaimet)
        if (OnkoLohkollaSuunnitelma(polku, a, t.laji, varoita)) ++odotettu;
      const std::string odotetutLaatikot = boxes.texts().join(u'|').toStdString();
      boxes.clear();
      EXPECT_EQ(MontakoLohkollaSuunnitelma(polku, t.avaimet, t.laji, varoita), odotettu)
          << t.avaimet.size() << " keys, kind " << t.laji << " warning " << varoita;
      EXPECT_EQ(boxes.texts().join(u'|').toStdString(), odotetutLaatikot)
          << t.avaimet.size() << " keys, kind " << t.laji << " warning " << varoita;
    }
  }
}

// Many keys are read in one pass over the parcels: rows whose key is no
// whole number, or one beyond the keys' range, answer for no key of the list
// (7 and 8 are no parcels, so counted as planned), as a query on each key
// would find them.
TEST(ParcelPlans, ManyKeysReadInOnePassMatchOnlyWholeNumberKeys) {
  test::TempPlan plan;
  test::rawSql(plan.path(),
               QStringLiteral("INSERT INTO LOHKOT (keyLohko, fKeyTamaVuosi, fKeyKalSu) "
                              "VALUES (1, 3, 3), (2, 3, 0), ('7x', 0, 0), (4294967297, 0, 0), "
                              "(8.5, 0, 0), (9, 'ei', 0)"));
  for (const std::int32_t outo : {7, 1, 8, 9}) {
    std::vector<std::int32_t> avaimet;
    for (int i = 0; i < 1500; ++i) avaimet.push_back(i % 3 == 0 ? outo : i % 3 == 1 ? 1 : 2);
    for (const std::int16_t laji : {std::int16_t(1), std::int16_t(-1)}) {
      test::MessageScript boxes;
      boxes.acceptAll();
      int odotettu = 0;
      for (const std::int32_t a : avaimet)
        if (OnkoLohkollaSuunnitelma(plan.path(), a, laji, false)) ++odotettu;
      EXPECT_EQ(MontakoLohkollaSuunnitelma(plan.path(), avaimet, laji, false), odotettu)
          << "key " << outo << " kind " << laji;
    }
  }
}

TEST(SampleRows, ListedWithTheMainSampleMarkAndTheirNumbers) {
  struct Rivit : RowSink {
    void clear() override { tekstit.clear(), data.clear(); }
    void addRow(const QString& t, int d) override { tekstit << t, data << d; }
    QStringList tekstit;
    QList<int> data;
  } rivit;
  rivit.addRow(QStringLiteral("vanha"), 0);
  clsColLohkonNaytteet naytteet;
  const auto lisaa = [&](int nro, bool paa, const char* numero) {
    auto n = std::make_shared<clsViljavuusnayte>();
    n->naytNroLohkolla = nro;
    n->naytOnPaanayte = paa;
    n->naytNumero = QString::fromUtf8(numero);
    naytteet.LisaaNayte(n);
  };
  lisaa(3, false, " 12 ");
  lisaa(1, true, "  ");
  ListaaNaytteet(naytteet, rivit, false);
  EXPECT_EQ(rivit.tekstit,
            (QStringList{"vanha", "   3.  Kartalla nro:12", "# 1.  Kartalla nro:?"}));
  EXPECT_EQ(rivit.data, (QList<int>{0, 3, 1}));
  ListaaNaytteet(naytteet, rivit, true);
  EXPECT_EQ(rivit.tekstit.size(), 2);
}
