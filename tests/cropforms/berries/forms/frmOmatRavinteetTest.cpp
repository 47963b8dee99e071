// SPDX-License-Identifier: MIT
// The own-recommendation dialog with the berry window it writes into.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "cropforms/berries/forms/frmMarjat.h"
#include "cropforms/berries/forms/frmOmatRavinteet.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/forms/KolmenKerranRuudukkoNakyma.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/ui/MessageBox.h"
#include "rules/LANNOITA_maskit.h"
#include "support/Fertilizers.h"
#include "support/MessageScript.h"
#include "support/TempProgramFolder.h"

namespace ralvo {
namespace {

// Drives the own-recommendation dialog on top of a live berry window and checks both the dialog's
// saved rows and the cells it writes into the window's grid. The fixture prepares the globals,
// then empties the window and chooses crop 1 before a dialog is built, so there are needs to
// replace. Values pass from the nine boxes either into a saved row with a description or, by
// cmdSiirra, into the window, where an empty box leaves its cell alone. The program folder is a
// temporary one during each test.
struct OmatRavinteetIkkuna : ::testing::Test {
  void SetUp() override {
    aiempi = gOhjelmanAsetukset.sOhjelmaKansio;
    // The folder is switched before the window and the dialog are made, so what they read or write
    // under it stays apart from the folder set before.
    gOhjelmanAsetukset.sOhjelmaKansio = kansio.path();
    AlustaTaulukot();
    gLohko = {};
    gLohko.Lohko = QStringLiteral("Kotipelto");
    gLohko.Pala = 1;
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    gLannat.PoistaKaikkiLannat();
    const QString e;
    gLohkonNaytteet.LisaaNayteArvoina(0, 1, true, e, e, 0, QStringLiteral("m, multava"),
                                      QStringLiteral("HHk, hieno hiekka"), e, e, 0, e, e, e, e, e,
                                      QStringLiteral("Tyydyttävä"), e, QStringLiteral("Hyvä"), e, e,
                                      e, e, e, e, e, e, e, e);
    gLannoitteet.assign(3, tLannoite{});
    gLannoitteet[1] = test::lannoite("Puutarhan NPK", 10, 5, 15, 1);
    gLannoitteet[1].kaytto = 3;
    gLannoitteet[2] = test::lannoite("Perunan NPK", 10, 5, 15, 1);
    gLannoitteet[2].kaytto = 1;
    // Two characters for the two named fertilizers; entry 0 is the blank one.
    AsetaSallitutMaskista(QStringLiteral("**"));
    frmMarjat& f = frmMarjat::lomake();
    f.nollaa();
    f.cmbKasvit_Click(1);
    f.show();
  }
  void TearDown() override {
    frmMarjat::pura();
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    gLannoitteet.assign(1, tLannoite{});
    // The path is put back while the temporary folder still exists, as members are destroyed only
    // after TearDown.
    gOhjelmanAsetukset.sOhjelmaKansio = aiempi;
  }
  test::TempProgramFolder kansio;
  QString aiempi;
};

TEST_F(OmatRavinteetIkkuna, StoredRowShowsItsBoxesAndLomakkeelleWritesOnlyTheGivenCells) {
  frmMarjat& f = frmMarjat::lomake();
  // The dialog is never run modally: its buttons are clicked directly and its outcome is read from
  // result at the end.
  frmOmatRavinteet d(f);
  {
    test::MessageScript viestit;
    viestit.acceptAll();
    // The description is checked before the needs, so with both missing the first message is about
    // the description. Once that is given, the second click gets as far as the missing needs.
    d.cmdTallenna->click();
    EXPECT_EQ(viestit.lastText(),
              QStringLiteral("Ei voida tallentaa. Tallennettavalle N-P-K-rivillä on oltava "
                             "kuvaus."));
    d.txtKuvaus->setText(QStringLiteral("Neuvojan mansikka"));
    d.cmdTallenna->click();
    EXPECT_EQ(viestit.lastText(), QStringLiteral("Ei voida tallentaa, sillä yhdellekään "
                                                 "lannoituskerralle ei ole annettu "
                                                 "ravinnetarvetta."));
  }
  // The boxes run by application and then nutrient: 0 is N and 2 is K of the first application.
  // Box 1, its P, is left empty on purpose.
  d.txtOmaArvo[0]->setText(QStringLiteral("80"));
  d.txtOmaArvo[2]->setText(QStringLiteral("120"));
  d.cmdTallenna->click();
  ASSERT_EQ(d.lstNPKrivit->count(), 1);
  d.cmdUusi->click();
  EXPECT_TRUE(d.txtOmaArvo[0]->text().isEmpty());
  d.lstNPKrivit->setCurrentRow(0);
  // The handler is called directly after the row is set, so the boxes are filled from the saved
  // row whatever signal the list gives.
  d.lstNPKrivit_Click();
  EXPECT_EQ(d.txtKuvaus->text(), QStringLiteral("Neuvojan mansikka"));
  EXPECT_EQ(d.txtOmaArvo[0]->text(), QStringLiteral("80"));
  // A need that was not given comes back as an empty box, not as 0. The difference matters,
  // because an empty box changes nothing in the window.
  EXPECT_TRUE(d.txtOmaArvo[1]->text().isEmpty());
  EXPECT_EQ(d.txtOmaArvo[2]->text(), QStringLiteral("120"));

  // Only K1 given; a fertilizer chosen in application 2 alone still asks.
  d.txtOmaArvo[0]->clear();
  const QString n1 = f.ruudukko->tarve[0][0]->text();
  f.ruudukko->cmdEiLannoitetta[1]->click();
  {
    test::MessageScript viestit;
    // No leaves the window as it was: the fertilizer mark stays and the needs are not flagged as
    // the user's own.
    viestit.then(ui::No);
    d.cmdSiirra->click();
    EXPECT_EQ(viestit.lastText(), QStringLiteral("Ravinnetarpeiden muuttaminen peruuttaa "
                                                 "lannoitevalinnat. Jatketaanko?"));
    EXPECT_TRUE(f.ruudukko->chkLannoite[1]->isChecked());
    EXPECT_FALSE(f.tila().mbKayttajanNPKTarve);
    viestit.then(ui::Yes);
    d.cmdSiirra->click();
  }
  EXPECT_FALSE(f.ruudukko->chkLannoite[1]->isChecked());
  // Only K of the first application was given, so it becomes 120 while N keeps the value noted
  // before the dialog wrote anything.
  EXPECT_EQ(f.ruudukko->tarve[0][2]->text(), QStringLiteral("120"));
  EXPECT_EQ(f.ruudukko->tarve[0][0]->text(), n1);
  EXPECT_TRUE(f.tila().mbKayttajanNPKTarve);
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(OmatRavinteetIkkuna, EmptyBoxesChangeNothingAndTheOnlyRowCanBeDeleted) {
  frmMarjat& f = frmMarjat::lomake();
  frmOmatRavinteet d(f);
  // A copy, not a reference, so it still holds the needs from before the click.
  const auto ennen = f.tila().ruudukko.tarve;
  {
    test::MessageScript viestit;
    viestit.acceptAll();
    // A lone 0 does not count as a need: the dialog answers with the message and writes nothing,
    // and the needs stay equal to the copy.
    d.txtOmaArvo[4]->setText(QStringLiteral("0"));
    d.cmdSiirra->click();
    EXPECT_EQ(viestit.lastText(), QStringLiteral("Kaikkien ravinteiden tarve on 0.\rValitse "
                                                 "oikea malli listasta tai luo uusi malli."));
  }
  EXPECT_EQ(f.tila().ruudukko.tarve, ennen);
  d.txtKuvaus->setText(QStringLiteral("Kesä"));
  d.txtOmaArvo[3]->setText(QStringLiteral("40"));
  d.cmdTallenna->click();
  d.lstNPKrivit->clearSelection();
  // The list is left without a current row, yet the deletion question names the one saved row, and
  // Yes removes it and empties the description.
  d.lstNPKrivit->setCurrentRow(-1);
  test::MessageScript viestit;
  viestit.then(ui::Yes);
  d.cmdPoista->click();
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Haluatko poistaa rivin:  Kesä"));
  EXPECT_EQ(d.lstNPKrivit->count(), 0);
  EXPECT_TRUE(d.txtKuvaus->text().isEmpty());
}

}  // namespace
}  // namespace ralvo
