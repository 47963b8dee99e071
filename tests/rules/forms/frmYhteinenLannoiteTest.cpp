// SPDX-License-Identifier: MIT
// The quick plan driven as a user would: moving parcels, the refusals of
// "Hae lannoite", a choice planned for two parcels with its total, taking a
// row back, printing and the close question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "app/CommonFertilizerHooks.h"
#include "frame/forms/Ohjelma.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/text/Number.h"
#include "rules/Luettelo.h"
#include "rules/forms/LannoitteenValinta.h"
#include "rules/forms/frmYhteinenLannoite.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

namespace {

void pikaLohko(QListWidget* lista, const QString& teksti, int avain) {
  auto* rivi = new QListWidgetItem(teksti);
  rivi->setData(Qt::UserRole, avain);
  lista->addItem(rivi);
}

QStringList pikaTekstit(const QListWidget* lista) {
  QStringList t;
  for (int i = 0; i < lista->count(); ++i) t << lista->item(i)->text();
  return t;
}

class YhteinenLannoite : public ::testing::Test {
 protected:
  void SetUp() override {
    ralvo::gSuunnitelmaikkuna.pubDBPolku = plan.path();
    ralvo::gLohko.keyLohko = 1;
    ralvo::gLohko.Lohko = QStringLiteral("Kotipelto");
    ralvo::gLohko.Pala = 2;
    ralvo::gLohko.p = QStringLiteral("-");
    ralvo::gLohko.k = QStringLiteral("-");
    ralvo::gLannoitteet = ralvo::test::luettelo({{"Y-lannos", 20, 4, 8}});
    // The areas the plan holds; the rows' texts only show them.
    ralvo::test::rawSql(plan.path(), QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, Pala) "
                                                    "VALUES (1, 'Kotipelto', 2.5), "
                                                    "(2, 'Alapelto', 1.3)"));
    pikaLohko(w.lstKaikkiLohkot, QStringLiteral("1 Kotipelto; 2.5ha  [Ohra]"), 1);
    pikaLohko(w.lstKaikkiLohkot, QStringLiteral("2 Alapelto; 1.3ha  "), 2);
  }
  // Every listed parcel into the plan, for wheat with an N need of 100.
  void lisaaKaikkiVehnalle() {
    w.lstKaikkiLohkot->selectAll();
    w.Lisaa();
    w.cmbKasvilaji->setCurrentText(QStringLiteral("Vehnä"));
    w.txtNTarve->setText(QStringLiteral("100"));
  }
  // "Hae lannoite", the first fertilizer of the choice taken.
  void haeEnsimmainenLannoite() {
    ralvo::test::onNextModal([&](QWidget* d) {
      auto* f = qobject_cast<ralvo::LannoitteenValinta*>(d);
      ASSERT_NE(f, nullptr);
      f->btn_valinta_Click(0);
      f->OK_Click();
    });
    w.Hae();
  }
  void TearDown() override {
    ralvo::LannoitteenValinta::pura();
    ralvo::gSuunnitelmaikkuna.pubDBPolku.clear();
  }
  ralvo::test::TempPlan plan;
  ralvo::frmYhteinenLannoite w;
};

}  // namespace

TEST_F(YhteinenLannoite, MovingParcelsAndTheRepeatQuestion) {
  ralvo::test::MessageScript boxes;
  boxes.then(ralvo::ui::Ok);
  w.Lisaa();
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Valitse lohkolistasta lohko(t)"));
  w.lstKaikkiLohkot->item(0)->setSelected(true);
  w.Lisaa();
  EXPECT_EQ(pikaTekstit(w.lstSuunniteltavatLohkot).size(), 1);
  EXPECT_EQ(pikaTekstit(w.lstKaikkiLohkot), QStringList{"2 Alapelto; 1.3ha  "});
  EXPECT_TRUE(w.lstKaikkiLohkot->item(0)->isSelected());

  // The same parcel again: No keeps it out, Yes lists it twice.
  pikaLohko(w.lstKaikkiLohkot, QStringLiteral("1 Kotipelto; 2.5ha  [Ohra]"), 1);
  w.lstKaikkiLohkot->clearSelection();
  w.lstKaikkiLohkot->item(1)->setSelected(true);
  boxes.then(ralvo::ui::No);
  w.Lisaa();
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Lohko 1 Kotipelto; 2.5ha  [Ohra] on jo ennestään "
                                             "listassa. Siirrätkö sen silti?"));
  EXPECT_EQ(boxes.shown().back().defaultButton, 1);
  EXPECT_EQ(w.lstSuunniteltavatLohkot->count(), 1);
  boxes.then(ralvo::ui::Yes);
  w.Lisaa();
  EXPECT_EQ(w.lstSuunniteltavatLohkot->count(), 2);

  // "<" takes every row of the parcel back, once.
  w.lstSuunniteltavatLohkot->setCurrentRow(0);
  w.Poista();
  EXPECT_EQ(w.lstSuunniteltavatLohkot->count(), 0);
  EXPECT_EQ(pikaTekstit(w.lstKaikkiLohkot).count(QStringLiteral("1 Kotipelto; 2.5ha  [Ohra]")), 1);
}

TEST_F(YhteinenLannoite, RefusalsAndNoSamples) {
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  w.Hae();
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Listassa ei ole suunniteltavia lohkoja"));
  w.lstKaikkiLohkot->selectAll();
  w.Lisaa();
  w.Hae();
  EXPECT_EQ(boxes.lastText(),
            QStringLiteral("Valitse ensin pudotuslistasta suunniteltavien lohkojen viljelykasvi."));
  w.cmbKasvilaji->setCurrentText(QStringLiteral("Ohra"));
  EXPECT_EQ(w.txtKasvi->text(), QStringLiteral("Ohra"));
  w.Hae();
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Anna ensin keskimääräinen typen tarve."));
  ralvo::test::typeText(&w, QStringLiteral("txtNTarve"), QStringLiteral("x0"));
  EXPECT_EQ(w.txtNTarve->text(), QStringLiteral("0"));
  // "0" is a need; the parcels have no samples: the error report, no dialog.
  boxes.clear();
  w.Hae();
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("Hae lannoite")));
  EXPECT_TRUE(w.lblLannoite->text().isEmpty());
  w.SiirraValmiisiin(false);
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Hae ensin lannoite."));
}

TEST_F(YhteinenLannoite, PlannedRowsTotalsAndTheCloseQuestion) {
  ralvo::test::rawSql(plan.path(),
                      QStringLiteral("INSERT INTO NAYTTEET (fKeyLohko, p, k) VALUES "
                                     "(1, 'Välttävä', 'Välttävä'), (2, 'Tyydyttävä', 'Hyvä')"));
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  lisaaKaikkiVehnalle();
  ralvo::test::onNextModal([&](QWidget* d) {
    auto* f = qobject_cast<ralvo::LannoitteenValinta*>(d);
    ASSERT_NE(f, nullptr);
    // (2.5 x 20 + 1.3 x 12) / 3.8 = 17.3; (2.5 x 70 + 1.3 x 30) / 3.8 = 56.3
    EXPECT_EQ(ralvo::gLannoitevalinta.N, 100);
    EXPECT_EQ(ralvo::gLannoitevalinta.P, 17);
    EXPECT_EQ(ralvo::gLannoitevalinta.K, 56);
    f->btn_valinta_Click(0);
    boxes.then(ralvo::ui::Ok);
    f->OK_Click();
  });
  w.Hae();
  ASSERT_FALSE(w.lblLannoite->text().isEmpty());
  EXPECT_TRUE(w.lblLannoite->text().startsWith(QStringLiteral("Y-lannos  ")));
  const std::int32_t kg = ralvo::text::clng(ralvo::gLannoitevalinta.P);

  w.SiirraValmiisiin(true);
  EXPECT_EQ(w.lstSuunniteltavatLohkot->count(), 0);
  EXPECT_EQ(pikaTekstit(w.lstSuunnitellutLohkot),
            (QStringList{"1 Kotipelto; 2.5ha [Vehnä]", "2 Alapelto; 1.3ha [Vehnä]"}));
  ASSERT_EQ(w.lstLannoitteet->count(), 1);
  EXPECT_EQ(w.lstLannoitteet->item(0)->text(),
            ralvo::SummanTeksti(w.suunnitelmat().summat().front()));
  EXPECT_EQ(w.suunnitelmat().summat().front().dLannoitettaKgHa,
            ralvo::text::clng(ralvo::text::clng(kg * 2.5) + kg * 1.3));

  // Taken back: the parcel is to plan again, the total shrinks.
  w.lstSuunnitellutLohkot->setCurrentRow(0);
  w.PoistaSuunnitelluista();
  EXPECT_EQ(pikaTekstit(w.lstSuunniteltavatLohkot), QStringList{"1 Kotipelto; 2.5ha"});
  EXPECT_EQ(w.suunnitelmat().summat().front().dLannoitettaKgHa, ralvo::text::clng(kg * 1.3));

  // Closing with unprinted rows asks; Cancel keeps the window.
  w.show();
  boxes.then(ralvo::ui::Cancel);
  w.close();
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral("Pikasuunnitelmaa ei voida tallentaa")));
  boxes.then(ralvo::ui::No);
  w.close();
  EXPECT_FALSE(w.isVisible());
}

TEST_F(YhteinenLannoite, KiertoOpensTheRotationOfTheSelectedParcel) {
  QStringList avatut;
  auto& avaa = ralvo::frmLannoitus::kytkennat().ikkunat.avaaKiertoikkuna;
  avaa = [&avatut](const QString& polku, const QString& tunnus) {
    avatut << polku + u'|' + tunnus;
  };
  ralvo::gLohko.perLohTunnus = QStringLiteral("426-1");
  ralvo::test::MessageScript boxes;
  boxes.then(ralvo::ui::Ok);
  w.Kierto();
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Valitse lohko listasta"));
  EXPECT_TRUE(avatut.isEmpty());
  w.lstKaikkiLohkot->item(1)->setSelected(true);
  w.Kierto();
  EXPECT_EQ(avatut, QStringList{plan.path() + QStringLiteral("|426-1")});
  avaa = nullptr;
}

// Long parcel names and a long fertilizer line are shown whole in the
// planned lists: each list is as wide as its widest row, no bar under it.
TEST_F(YhteinenLannoite, PlannedListsAreAsWideAsTheirRows) {
  ralvo::test::rawSql(plan.path(), QStringLiteral("INSERT INTO NAYTTEET (fKeyLohko, p, k) "
                                                  "VALUES (1, 'Välttävä', 'Välttävä')"));
  w.lstKaikkiLohkot->clear();
  pikaLohko(w.lstKaikkiLohkot, QStringLiteral("12 Pohjois-Savon iso pelto; 12.25ha  [Kevätvehnä]"),
            1);
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  lisaaKaikkiVehnalle();
  haeEnsimmainenLannoite();
  w.SiirraValmiisiin(true);
  w.show();
  QApplication::processEvents();
  for (QListWidget* l : {w.lstSuunnitellutLohkot, w.lstLannoitteet}) {
    SCOPED_TRACE(l->objectName().toStdString());
    ASSERT_GT(l->count(), 0);
    // Whole on its line, or wrapped where the screen leaves no room for it.
    EXPECT_TRUE(l->wordWrap() || l->viewport()->width() >= l->sizeHintForColumn(0));
    EXPECT_EQ(l->horizontalScrollBar()->maximum(), 0);
  }
  boxes.then(ralvo::ui::No);
  w.close();
}

// The window takes its width once, before the user clicks: a long
// fertilizer line and the planned rows move no button and widen nothing.
// A parcel taken back goes to its place in the list, not to its end.
TEST_F(YhteinenLannoite, ButtonsHoldStillAndAParcelGoesBackToItsPlace) {
  ralvo::test::rawSql(plan.path(), QStringLiteral("INSERT INTO NAYTTEET (fKeyLohko, p, k) VALUES "
                                                  "(1, 'Välttävä', 'Välttävä'), "
                                                  "(2, 'Tyydyttävä', 'Hyvä')"));
  ralvo::gLannoitteet = ralvo::test::luettelo({{"Pohjois-Savon nurmil", 20, 4, 8}});
  ralvo::gLannoitteet[1].NPK = QStringLiteral("20-4-8 (Se) Mg");
  pikaLohko(w.lstKaikkiLohkot, QStringLiteral("3 Yläpelto; 0.8ha  "), 3);
  const QStringList luettu = pikaTekstit(w.lstKaikkiLohkot);
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  w.show();
  QApplication::processEvents();
  const QWidget* jaX = w.findChild<QPushButton*>(QStringLiteral("cmdSiirraValmiisiin1"));
  ASSERT_NE(jaX, nullptr);
  const QRect alussa = QRect(jaX->mapTo(&w, QPoint(0, 0)), jaX->size());
  const int leveys = w.width();

  w.lstKaikkiLohkot->item(0)->setSelected(true);
  w.Lisaa();
  w.lstSuunniteltavatLohkot->setCurrentRow(0);
  w.Poista();
  EXPECT_EQ(pikaTekstit(w.lstKaikkiLohkot), luettu);

  const auto paikallaan = [&](const char* vaihe) {
    QApplication::processEvents();
    EXPECT_EQ(QRect(jaX->mapTo(&w, QPoint(0, 0)), jaX->size()), alussa) << vaihe;
    EXPECT_EQ(w.width(), leveys) << vaihe;
  };
  lisaaKaikkiVehnalle();
  paikallaan("parcels listed");
  haeEnsimmainenLannoite();
  ASSERT_FALSE(w.lblLannoite->text().isEmpty());
  paikallaan("fertilizer chosen");
  w.SiirraValmiisiin(true);
  paikallaan("planned");
  boxes.then(ralvo::ui::No);
  w.close();
}

namespace {

// The quick plan as the user reaches it: the plan window's "Pikasuun.." on a
// plan whose parcels have areas with decimals.
class PikasuunnitelmaIkkunasta : public ralvo::test::PlanWindowFixture {
 protected:
  void SetUp() override {
    ralvo::test::PlanWindowFixture::SetUp();
    kirjoitaKotipelto();
    ralvo::test::rawSql(polku, QStringLiteral("UPDATE LOHKOT SET Pala = 2.5;"
                                              "INSERT INTO LOHKOT (keyLohko, Lohko, Pala, "
                                              "tauluTamaVuosi, fKeyTamaVuosi, sNumeroListassa) "
                                              "VALUES (2, 'Alapelto', 1.25, 'UUSI ', 0, '');"
                                              "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, "
                                              "onPaanayte, p, k) VALUES "
                                              "(2, 1, -1, 'Hyvä', 'Tyydyttävä');"
                                              "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (2);"));
    ralvo::kytkeYhteinenLannoite();
    ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  }
  void TearDown() override {
    ralvo::LannoitteenValinta::pura();
    ralvo::test::PlanWindowFixture::TearDown();
  }
};

}  // namespace

// Parcels of 2,5 and 1,25 ha take 3,75 ha of fertilizer: at 420 kg/ha the
// total is 1575 kg, shown to tens, whatever the list row writes of the areas.
TEST_F(PikasuunnitelmaIkkunasta, TheTotalTakesEachParcelsWholeArea) {
  ralvo::gLannoitteet = ralvo::test::luettelo({{"Y-lannos", 20, 4, 8}});
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  QStringList summat;
  std::vector<double> kgHa;
  ralvo::test::onNextModal([&](QWidget* d) {
    auto* w = dynamic_cast<ralvo::frmYhteinenLannoite*>(d);
    ASSERT_NE(w, nullptr);
    w->lstKaikkiLohkot->selectAll();
    ralvo::test::click(w, QStringLiteral("cmdLisaa"));
    ASSERT_EQ(w->lstSuunniteltavatLohkot->count(), 2);
    w->cmbKasvilaji->setCurrentText(QStringLiteral("Ohra"));
    w->txtNTarve->setText(QStringLiteral("84"));
    ralvo::test::onNextModal([&](QWidget* valinta) {
      auto* f = qobject_cast<ralvo::LannoitteenValinta*>(valinta);
      ASSERT_NE(f, nullptr);
      f->btn_valinta_Click(0);
      f->OK_Click();
    });
    ralvo::test::click(w, QStringLiteral("cmdHae"));
    ralvo::test::click(w, QStringLiteral("cmdSiirraValmiisiin1"));
    for (const ralvo::clsYhteinenLannoite& r : w->suunnitelmat().rivit())
      kgHa.push_back(r.dLannoitettaKgHa);
    summat = pikaTekstit(w->lstLannoitteet);
    boxes.then(ralvo::ui::No);
    w->close();
  });
  ralvo::test::click(ikkuna(), QStringLiteral("cmdYhteinenLannoite"));
  EXPECT_EQ(kgHa, (std::vector<double>{420, 420}));
  ASSERT_EQ(summat.size(), 1);
  EXPECT_TRUE(summat[0].endsWith(QStringLiteral(", 1580 kg"))) << summat[0].toStdString();
}
