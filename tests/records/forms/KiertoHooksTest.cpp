// SPDX-License-Identifier: MIT
// The rotation window and the P history reached from the open plan: the
// plan window's "Kierto" and the bookkeeping tab's "Hae" and "?".
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/BookkeepingHooks.h"
#include "app/KiertoHooks.h"
#include "app/PlanWindowCommands.h"
#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/othercrops/forms/frmMuut.h"
#include "frame/forms/Ohjelma.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/MessageBox.h"
#include "records/forms/tabKirjanpito.h"
#include "rules/forms/LannoitteenValinta.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

using namespace ralvo;

namespace {

// Opens a plan whose one parcel has a rotation history and presses the buttons that lead to it,
// from the plan window, the bookkeeping tab and the crop windows. SetUp must write the rows and
// connect the three sets of hooks before the plan is opened and the parcel selected. painike finds
// a button wherever it sits, and onNextModal leaves a handler for the dialog that the following
// click opens. The hooks are static, so TearDown takes them away before the base fixture closes
// down.
class KiertoKytkennat : public test::PlanWindowFixture {
 protected:
  void SetUp() override {
    test::PlanWindowFixture::SetUp();
    tabKirjanpito::komennot().clear();
    // The parcel is tied to its history by its marks: basic parcel 111 and growth parcel A appear
    // in both. The KIERROT rows point at basic parcel 1, the key that the first KIERTOLOHKOT row
    // gets. The P period starts in 2003 and goes on through 2004 and 2005, the year before the
    // planning year.
    test::rawSql(polku,
                 "INSERT INTO LOHKOT (keyLohko, Lohko, Pala, perLohTunnus, kasvuLohTunnus) VALUES "
                 "(1, 'Kotipelto', 2.5, '111', 'A');"
                 "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES (1, 1, -1);"
                 "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1);"
                 "INSERT INTO TILA (nimi, suunnitteluvuosi) VALUES ('Koetila', '2006');"
                 "INSERT INTO KIERTOLOHKOT (sPeruslohkonTunnus, sPeruslohkonNimi) VALUES "
                 "('111', 'Koti');"
                 "INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi, "
                 "sKasvulohkonTunnus, dKasvulohkonAla, sPTasaus) VALUES "
                 "(1, 'T', '2005', 'A', 2.5, 'P-tasaus kesken'), "
                 "(1, 'T', '2004', 'A', 2.5, 'P-tasaus kesken'), "
                 "(1, 'T', '2003', 'A', 2.5, 'P-tasaus alkaa');");
    kytkeKirjanpito();
    kytkeSuunnitelmanKomennot();
    kytkeKierto();
    ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
    ASSERT_TRUE(ikkuna()->ValitseLohkoIndeksilla(0));
  }
  void TearDown() override {
    tabKirjanpito::komennot().clear();
    LannoitteenValinta::tasetiedot() = nullptr;
    test::PlanWindowFixture::TearDown();
  }
  QPushButton* painike(const char* nimi) {
    // Looks in the bookkeeping tab first and falls back to the plan window, where cmdKierto is
    // found.
    auto* b = qobject_cast<QPushButton*>(tabKirjanpito::nykyinen()->ohjain(QLatin1String(nimi)));
    if (!b) b = ikkuna()->findChild<QPushButton*>(QLatin1String(nimi));
    EXPECT_NE(b, nullptr) << nimi;
    return b;
  }
  test::MessageScript boxes;
};

}  // namespace

TEST_F(KiertoKytkennat, HaeWritesTheStartYearOfThePeriod) {
  ASSERT_TRUE(painike("cmdHaeTasausmerkinnanAlku")->isEnabled());
  // The answer has to be queued before the click, because the question is asked while click() is
  // still running.
  boxes.then(ui::Yes);
  painike("cmdHaeTasausmerkinnanAlku")->click();
  ASSERT_EQ(boxes.count(), 1);
  // Going back from 2005 past the years still under way, the search ends at 2003, where the period
  // starts.
  EXPECT_TRUE(boxes.lastText().endsWith(QString::fromUtf8("vuoden  2003?")));
  auto* alku = qobject_cast<QLineEdit*>(
      tabKirjanpito::nykyinen()->ohjain(QStringLiteral("txtTasausAlkanut")));
  ASSERT_NE(alku, nullptr);
  EXPECT_EQ(alku->text(), QStringLiteral("2003"));
  // The year is in the file as soon as the question is answered, without the plan being saved
  // separately.
  EXPECT_EQ(test::kysy(polku, "SELECT sTasauksenAlVuosi FROM KIRJANPITO"), QStringLiteral("2003"));

  // "?" shows the history.
  test::onNextModal([](QWidget* w) {
    EXPECT_EQ(test::control<QListWidget>(w, "lstToteutunut")->count(), 3);
    test::click(w, "cmdSulje");
  });
  // click() returns after the history has been closed, so the handler above had to be in place
  // first.
  painike("cmdTasausjakso")->click();
}

TEST_F(KiertoKytkennat, KiertoOpensTheRotationWindowOfTheParcel) {
  QPushButton* kierto = painike("cmdKierto");
  ASSERT_TRUE(kierto->isEnabled());
  // Connecting the rotation hooks also gives the fertilizer choice its source of balance data.
  EXPECT_TRUE(bool(LannoitteenValinta::tasetiedot()));
  test::onNextModal([](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Viljelykierto"));
    EXPECT_EQ(test::control<QComboBox>(w, "cmbPeruslohkot")->currentText(),
              QStringLiteral("Koti, 111"));
    EXPECT_EQ(test::control<QListWidget>(w, "lstToteutunut")->count(), 3);
    test::click(w, "cmdSulje");
  });
  kierto->click();
}

TEST_F(KiertoKytkennat, TheCropWindowsHistoryButtonsAreOn) {
  // The casts give the two windows one common type, which the braced list needs. Both are shared
  // static forms.
  for (QDialog* w :
       {static_cast<QDialog*>(&Viljat::lomake()), static_cast<QDialog*>(&frmMuut::lomake())}) {
    for (const char* nimi : {"cmdHistoria", "cmdPTasehistoria"}) {
      auto* b = w->findChild<QPushButton*>(QLatin1String(nimi));
      ASSERT_NE(b, nullptr) << nimi;
      EXPECT_TRUE(b->isEnabled()) << w->objectName().toStdString() << " " << nimi;
    }
  }
  // "P- taseet" shows the history of the current parcel's basic parcel.
  test::onNextModal([](QWidget* h) {
    EXPECT_EQ(test::textOf(h, "lblPeruslohkonNimi"), QStringLiteral("Koti"));
    test::click(h, "cmdSulje");
  });
  frmMuut::lomake().findChild<QPushButton*>(QStringLiteral("cmdPTasehistoria"))->click();
  // The forms outlive the test, so they are torn down here; the fixture's TearDown does not do it.
  Viljat::pura();
  frmMuut::pura();
}
