// Whether a parcel has a plan this year, by kind, with its warnings.
#include <gtest/gtest.h>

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
