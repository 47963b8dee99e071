// SPDX-License-Identifier: MIT
// The plan window's "Tase" on the selected rows of its parcel list.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "app/PlanWindowCommands.h"
#include "app/TaseHooks.h"
#include "planwindow/forms/frmLannoitus.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/forms/PlanWindowFixture.h"

namespace {

// Checks the nutrient balance that "Tase" shows for the parcels selected in the plan window. Joki
// and Kotipelto share basic parcel 123, while Metsä lies on 999, which gives one pair to average
// and one to refuse. The fixture writes these rows, connects the hooks and then opens the plan;
// the test selects rows by the start of their text, clicks and reads the message box.
const char* const kTasePlan =
    "INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, Pala, edVuodenYmpN, "
    "edVuodenYmpP, edVuodenK) VALUES (1, 'Kotipelto', 'A', '123', 1, -20, 10, 0),"
    "(2, 'Joki', 'B', '123', 3, 0, -10, 5), (3, 'Metsä', 'A', '999', 2, 0, 0, 0);"
    "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES (1, 1, -1), (2, 1, -1), "
    "(3, 1, -1);"
    "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1), (2), (3);"
    "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke) VALUES ('Koetila', '2026', 1);";

class TaseKomento : public ralvo::test::PlanWindowFixture {
 protected:
  void SetUp() override {
    PlanWindowFixture::SetUp();
    ralvo::test::rawSql(polku, QString::fromUtf8(kTasePlan));
    ralvo::kytkeSuunnitelmanKomennot();
    ralvo::kytkeTase();
    ASSERT_TRUE(ralvo::frmLannoitus::VanhaLannoituslomake(polku));
  }
  void valitseRivit(const QStringList& alut) {
    QListWidget* l = ikkuna()->lista();
    for (int i = 0; i < l->count(); ++i) {
      bool valittu = false;
      for (const QString& a : alut) valittu = valittu || l->item(i)->text().startsWith(a);
      // Sets the state of each row both ways, so the selection of an earlier call does not linger.
      l->item(i)->setSelected(valittu);
    }
  }
  void tase() { ikkuna()->findChild<QPushButton*>(QStringLiteral("cmdTase"))->click(); }
};

}  // namespace

TEST_F(TaseKomento, TwoParcelsOfOneBasicParcelShowTheirWeightedBalance) {
  ASSERT_TRUE(ikkuna()->findChild<QPushButton*>(QStringLiteral("cmdTase"))->isEnabled());
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  valitseRivit({QStringLiteral("Joki"), QStringLiteral("Kotipelto")});
  tase();
  ASSERT_EQ(boxes.count(), 1);
  const QString t = boxes.lastText();
  // The stored previous-year figures are shown with their sign turned: P -10 becomes +10 and K 5
  // becomes -5. Zero is written as +0.
  EXPECT_TRUE(t.contains(QStringLiteral("123 B / Joki; 3,00 ha / N= +0,  P= +10,  K= -5\n")))
      << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("123 A / Kotipelto; 1,00 ha / N= +20,  P= -10,  K= +0\n")));
  // Weighted by area over 3 + 1 ha: N is (3 x 0 + 1 x 20) / 4 = 5,0, P is (3 x 10 - 1 x 10) / 4 =
  // 5,0 and K is 3 x -5 / 4 = -3,75, shown as -3,8.
  EXPECT_TRUE(
      t.contains(QStringLiteral("Tase kg/ha (painotettu keskiarvo): N= +5,0  P= +5,0  K= -3,8")));
  boxes.clear();
  valitseRivit({QStringLiteral("Joki"), QStringLiteral("Metsä")});
  tase();
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Valitut lohkot ovat eri peruslohkolta. Lohkojen "
                                             "ravinnetasetta ei lasketa."));
}
