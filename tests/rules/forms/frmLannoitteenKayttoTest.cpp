// SPDX-License-Identifier: MIT
// The fertilizer-use window on an open plan: its rows, a heading's click
// selecting exactly its parcels, a parcel row's click, the refresh while on
// screen, and closing with the plan.
#include <QCheckBox>
#include <QPushButton>
#include <algorithm>

#include "frame/forms/PERUS_ikkunat.h"
#include "plandb/tLannoite.h"
#include "planwindow/PlanWindowState.h"
#include "rules/forms/StockPlanFixture.h"
#include "rules/forms/frmLannoitteenKaytto.h"
#include "support/TempPlan.h"

using namespace ralvo;

using Lannoitteidenkaytto = test::StockPlan;

namespace {

QList<int> valitut(const QListWidget* lista) {
  QList<int> r;
  for (int i = 0; i < lista->count(); ++i)
    if (lista->item(i)->isSelected()) r << lista->item(i)->data(Qt::UserRole).toInt();
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace

TEST_F(Lannoitteidenkaytto, ListsTheUseAndAHeadingSelectsItsParcels) {
  ASSERT_TRUE(
      ikkuna()->findChild<QPushButton*>(QStringLiteral("cmdLannoitteidenKaytto"))->isEnabled());
  ASSERT_TRUE(ikkuna()->valikko(QStringLiteral("mnuLannoiteikkunaRuudulle"))->isEnabled());
  ikkuna()->findChild<QPushButton*>(QStringLiteral("cmdLannoitteidenKaytto"))->click();
  frmLannoitteenKaytto* w = frmLannoitteenKaytto::ikkuna(false);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->mbOnRuudulla, -1);
  EXPECT_EQ(w->windowTitle(), "Lannoitteiden käyttö ");
  const tLannoite& l = gLannoitteet[1];
  EXPECT_EQ(listanRivit(w->lstLista),
            (QStringList{l.nimi.trimmed() + "  " + l.NPK.trimmed() + "\t1550 kg (I= 1550 kg)",
                         "   Kotipelto, 12\t750 kg", "   Alapelto, 7\t800 kg", ""}));

  QListWidget* vapaat = ikkuna()->lista();
  ValitseItemDataYksin(vapaat, 3);
  w->lstLista_Click(0);
  EXPECT_EQ(valitut(vapaat), (QList<int>{1, 2}));
  EXPECT_EQ(gSuunnitelmaikkuna.pubTabOhjaintaEiPaiviteta, 0);
  w->lstLista_Click(2);
  EXPECT_EQ(valitut(vapaat), QList<int>{2});
  w->lstLista_Click(3);
  EXPECT_EQ(valitut(vapaat), QList<int>{2}) << "the empty row does nothing";

  // Refreshed through the plan window's hook while on screen.
  test::rawSql(polku, QStringLiteral("UPDATE VILJA SET lanKg = 100 WHERE keyVilja = 2"));
  frmLannoitus::kytkennat().paivitaKaytto();
  EXPECT_EQ(w->lstLista->item(2)->text(), "   Alapelto, 7\t400 kg");

  w->close();
  EXPECT_EQ(w->mbOnRuudulla, 0);
}

TEST_F(Lannoitteidenkaytto, APlanWithoutFertilizersGivesAnEmptyListAndGoesWithThePlanWindow) {
  test::rawSql(polku, QStringLiteral("UPDATE VILJA SET lanInd = 0"));
  komento("mnuLannoiteikkunaRuudulle");
  frmLannoitteenKaytto* w = frmLannoitteenKaytto::ikkuna(false);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->lstLista->count(), 0);
  // Unticked, the window has no owner; the plan window's own unloading (as
  // when the program quits) still takes it.
  w->chkPaalimmaisena->click();
  EXPECT_EQ(w->parentWidget(), nullptr);
  ikkuna()->parentWidget()->close();
  EXPECT_EQ(frmLannoitteenKaytto::ikkuna(false), nullptr);
}
