// SPDX-License-Identifier: MIT
// Plan-file readers filling a list box.
#include <gtest/gtest.h>

#include <QListWidget>

#include "frame/forms/PERUS_ikkunat.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/forms/ListWidgetRows.h"
#include "plandb/tLohko.h"
#include "support/TempPlan.h"

using namespace ralvo;

TEST(Lohkot, BasicParcelListRowsInAListBox) {
  test::TempPlan plan;
  gLohko = tLohko{};
  gLohko.Lohko = QStringLiteral("Kotipelto");
  gLohko.kasvuLohTunnus = QStringLiteral(" A ");
  std::int32_t avain = 0;
  ASSERT_TRUE(LisaaLohko(plan.path(), avain));
  gLohko.Lohko = QStringLiteral("Mäki");
  gLohko.kasvuLohTunnus = QStringLiteral("B");
  ASSERT_TRUE(LisaaLohko(plan.path(), avain));

  // The plan window's list box gets the rows, keys as item data.
  QListWidget lista;
  lista.addItem(QStringLiteral("vanha"));
  ListWidgetRows listaan(&lista);
  ASSERT_TRUE(TaytaPeruslohkolista(plan.path(), listaan, false));
  ASSERT_EQ(lista.count(), 2);
  EXPECT_EQ(lista.item(1)->text(), QStringLiteral("Mäki - B"));
  EXPECT_EQ(EtsiItemData(&lista, 2), 1);
}
