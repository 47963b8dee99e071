// SPDX-License-Identifier: MIT
// "Valitse tulostettavat": what it offers from the rotation store, its
// refusals, and the basic parcels and years it hands back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <functional>

#include "records/forms/frmTulostettavatKierrot.h"
#include "support/MessageScript.h"
#include "support/ReportPlan.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"

namespace {

using ralvo::frmTulostettavatKierrot;
using ralvo::tKiertorajaus;

// Selects the rows that start with the names and the years by text.
void kierrotValitse(QWidget* d, const QStringList& nimet, const QString& alku,
                    const QString& loppu) {
  auto* l = ralvo::test::control<QListWidget>(d, QStringLiteral("lstLohkot"));
  for (int i = 0; l && i < l->count(); ++i) {
    bool valittu = false;
    for (const QString& n : nimet) valittu = valittu || l->item(i)->text().startsWith(n);
    l->item(i)->setSelected(valittu);
  }
  ralvo::test::control<QComboBox>(d, QStringLiteral("cmbAloitusVuodet"))->setCurrentText(alku);
  ralvo::test::control<QComboBox>(d, QStringLiteral("cmbLopetusVuodet"))->setCurrentText(loppu);
}

QStringList kierrotRivit(QWidget* d, const char* nimi) {
  QStringList r;
  if (auto* l = qobject_cast<QListWidget*>(ralvo::test::findControl(d, QLatin1String(nimi)))) {
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
  } else if (auto* c = qobject_cast<QComboBox*>(ralvo::test::findControl(d, QLatin1String(nimi)))) {
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
  }
  return r;
}

const QString kEiRajaaTesti = QStringLiteral("- ei rajaa");

}  // namespace

TEST(TulostettavatKierrot, EmptyStoreOffersNothing) {
  ralvo::test::TempPlan plan;
  ralvo::test::MessageScript boxes;
  frmTulostettavatKierrot dialogi;
  tKiertorajaus rajaus;
  rajaus.vuodet << QStringLiteral("ennallaan");
  EXPECT_EQ(dialogi.ValitseTulostettavatKierrot(plan.path(), QStringLiteral("S"), rajaus), 0);
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_EQ(rajaus.vuodet, QStringList{QStringLiteral("ennallaan")});
}

TEST(TulostettavatKierrot, OnlyRealisedEntriesForARotationPrint) {
  ralvo::test::ReportPlan plan;
  ralvo::test::rawSql(plan.path(), QStringLiteral("DELETE FROM KIERROT WHERE "
                                                  "UPPER(sAlkionTyyppi)='S'"));
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  frmTulostettavatKierrot dialogi;
  QStringList lohkot, vuodet;
  ralvo::test::onNextModal([&](QWidget* d) {
    lohkot = kierrotRivit(d, "lstLohkot");
    vuodet = kierrotRivit(d, "cmbAloitusVuodet");
    ralvo::test::click(d, QStringLiteral("cmdPeruuta"));
  });
  tKiertorajaus rajaus;
  EXPECT_EQ(dialogi.ValitseTulostettavatKierrot(plan.path(), QStringLiteral("S"), rajaus), 0);
  EXPECT_EQ(boxes.texts(),
            QStringList{QStringLiteral("Millekään lohkolle ei ole kirjattu viljelykiertoja.")});
  EXPECT_TRUE(lohkot.isEmpty());
  EXPECT_EQ(vuodet, QStringList{kEiRajaaTesti});
  EXPECT_TRUE(dialogi.isHidden());
}

TEST(TulostettavatKierrot, YearsWrittenTwoWaysGiveTheNoticeFirst) {
  ralvo::test::ReportPlan plan;
  ralvo::test::rawSql(plan.path(), QStringLiteral("INSERT INTO KIERROT (lFKeyPeruslohko, "
                                                  "sAlkionTyyppi, sVuosi) VALUES (2, 'T', '04')"));
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  frmTulostettavatKierrot dialogi;
  int laatikoitaEnnen = -1;
  QStringList vuodet;
  ralvo::test::onNextModal([&](QWidget* d) {
    laatikoitaEnnen = boxes.count();
    vuodet = kierrotRivit(d, "cmbLopetusVuodet");
    ralvo::test::reject(d);
  });
  tKiertorajaus rajaus;
  dialogi.ValitseTulostettavatKierrot(plan.path(), QStringLiteral("t"), rajaus);
  EXPECT_EQ(laatikoitaEnnen, 1);
  EXPECT_EQ(boxes.lastText(),
            QStringLiteral("Vuosia merkitttäessä on käytetty vaihtelevaa esitystapaa. \n"
                           "Tulosteen rajaaminen tietylle aikavälille voi epäonnistua."));
  EXPECT_EQ(vuodet, (QStringList{kEiRajaaTesti, "04", "2002", "2003", "2004"}));
}

// The choice handed back, each case with the dialog reused.
TEST(TulostettavatKierrot, ChoicesAndRefusals) {
  ralvo::test::ReportPlan plan;
  ralvo::test::rawSql(plan.path(),
                      QStringLiteral("INSERT INTO KIERROT (lFKeyPeruslohko, "
                                     "sAlkionTyyppi, sVuosi) VALUES (5, 'T', '2005')"));
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  frmTulostettavatKierrot dialogi;
  struct Case {
    const char* tyyppi;
    std::function<void(QWidget*)> toimi;
    int tulos;
    QList<qint64> avaimet;
    QStringList vuodet;
    QStringList laatikot;
  } cases[] = {
      {"T",
       [](QWidget* d) {
         kierrotValitse(d, {"Ölkkylä", "Perunamaa"}, kEiRajaaTesti, QStringLiteral("2005"));
         ralvo::test::click(d, QStringLiteral("cmdHyvaksy"));
       },
       2,
       {1, 5},
       {},
       {}},
      {"T",
       [](QWidget* d) {
         kierrotValitse(d, {"Perunamaa"}, QStringLiteral("2005"), QStringLiteral("2003"));
         ralvo::test::click(d, QStringLiteral("cmdHyvaksy"));
         EXPECT_TRUE(d->isVisible());
         kierrotValitse(d, {}, QStringLiteral("2003"), QStringLiteral("2005"));
         ralvo::test::click(d, QStringLiteral("cmdHyvaksy"));
         EXPECT_TRUE(d->isVisible());
         ralvo::test::click(d, QStringLiteral("cmdKaikki"));
         ralvo::test::click(d, QStringLiteral("cmdHyvaksy"));
       },
       2,
       {1, 5},
       {"2003", "2004", "2005"},
       {"Aseta tulostusvuodet niin, että aloitus on pienempi kuin lopetus.",
        "Valitse listasta tulostettavat lohkot."}},
      {"S",
       [](QWidget* d) {
         kierrotValitse(d, {"Ölkkylä", "Lähdemäki"}, QStringLiteral("2005"),
                        QStringLiteral("2005"));
         ralvo::test::click(d, QStringLiteral("cmdHyvaksy"));
       },
       2,
       {1, 2},
       {"2005"},
       {"Valituilta lohkoilta ja vuosilta ei ole tulostettavaa."}},
      {"S",
       [](QWidget* d) {
         ralvo::test::click(d, QStringLiteral("cmdKaikki"));
         ralvo::test::click(d, QStringLiteral("cmdPeruuta"));
       },
       0,
       {99},
       {"ennallaan"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.laatikot.join(u'|').toStdString());
    boxes.clear();
    ralvo::test::onNextModal(c.toimi);
    tKiertorajaus rajaus;
    rajaus.perusLohkot = {99};
    rajaus.vuodet = {QStringLiteral("ennallaan")};
    EXPECT_EQ(dialogi.ValitseTulostettavatKierrot(plan.path(), QLatin1String(c.tyyppi), rajaus),
              c.tulos);
    EXPECT_EQ(rajaus.perusLohkot, c.avaimet);
    EXPECT_EQ(rajaus.vuodet, c.vuodet);
    EXPECT_EQ(boxes.texts(), c.laatikot);
    EXPECT_TRUE(dialogi.isHidden());
  }
}
