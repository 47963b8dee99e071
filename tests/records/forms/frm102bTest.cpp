// SPDX-License-Identifier: MIT
// The area-aid parcel form window: the fill and its question, the shown row
// stored when another is shown and on closing, the marks, new rows,
// renumbering, deleting, typing limits and the lessor slots.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>

#include "app/Lomake102bHooks.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "records/Lomake102b.h"
#include "records/Lomake102bKytkenta.h"
#include "records/forms/frm102b.h"
#include "support/FileSizeLimit.h"
#include "support/Lomake102bPlan.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Drives the form window the way a user would and then reads the plan file to see what was stored.
// avaa102b leaves a handler and opens the window; the handler runs while the call is blocked, and
// must close the window for the test to go on. The small helpers read the row list and the fields
// as text, so the checks compare what is on the screen. Each test has its own temporary plan with
// parcels and a message script that answers the boxes, and the answers must be queued before the
// click that asks.
QStringList rivit102b(QWidget* w) {
  QStringList r;
  auto* l = test::control<QListWidget>(w, QStringLiteral("lstRivit"));
  for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
  return r;
}

QString valittu102b(QWidget* w) {
  auto* l = test::control<QListWidget>(w, QStringLiteral("lstRivit"));
  // With no current row the result is empty, not a failure.
  return l->currentItem() ? l->currentItem()->text() : QString();
}

void valitse102b(QWidget* w, const char* nimi, const char* teksti) {
  auto* c = test::control<QComboBox>(w, QLatin1String(nimi));
  const int i = c->findText(QString::fromUtf8(teksti));
  ASSERT_GE(i, 0) << teksti;
  c->setCurrentIndex(i);
  // Qt sends activated for a user's choice and not for setCurrentIndex, so it is sent by hand.
  // This also lets a test choose the entry that is already showing.
  Q_EMIT c->activated(i);
}

QString kentta102b(QWidget* w, const char* nimi) {
  QWidget* c = test::findControl(w, QLatin1String(nimi));
  // Line edits and combo boxes are read alike; another kind of control gives an empty string.
  if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
  if (auto* k = qobject_cast<QComboBox*>(c)) return k->currentText();
  return {};
}

void avaa102b(const QString& polku, std::function<void(QWidget*)> toimi) {
  // Must come before the next line, which does not return until the window is closed.
  test::onNextModal(std::move(toimi));
  frm102b::Tayta102b(nullptr, polku);
}

class Lomake102bIkkuna : public ::testing::Test {
 protected:
  void SetUp() override { test::lisaaLohkot102b(plan.path()); }
  test::TempPlan plan;
  test::MessageScript boxes;
};

}  // namespace

// An empty form fills without asking; a filled one asks first, No keeps it.
TEST_F(Lomake102bIkkuna, FillAsksBeforeReplacingRows) {
  avaa102b(plan.path(), [this](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("102b"));
    EXPECT_EQ(kentta102b(w, "cmbKasvivalikoima"), QStringLiteral("KOKO VALIKOIMA"));
    EXPECT_EQ(test::control<QComboBox>(w, QStringLiteral("cmbKasvilaji"))->count(), 121);
    test::click(w, "cmdTayta");
    EXPECT_EQ(boxes.count(), 0);
    // The box for planned parcels alone is still ticked, so the fill takes two of the three
    // parcels.
    EXPECT_EQ(rivit102b(w), (QStringList{"1", "2"}));
    EXPECT_EQ(valittu102b(w), QStringLiteral("1"));
    EXPECT_EQ(kentta102b(w, "cmbKasvilaji"), QStringLiteral("Rehuohra"));
    EXPECT_EQ(kentta102b(w, "txtLajike"), QStringLiteral("Kustaa"));
    EXPECT_EQ(kentta102b(w, "txtKasvulohkonAla"), QStringLiteral("2,35"));

    // Without the tick the unplanned parcel is taken too, which is why the fill answered with Yes
    // ends in three rows and the one answered with No still shows two.
    test::control<QCheckBox>(w, QStringLiteral("chkVainSuunnitellut"))->setChecked(false);
    boxes.then(ui::No);
    test::click(w, "cmdTayta");
    ASSERT_EQ(boxes.count(), 1);
    const ui::Message& m = boxes.shown().back();
    EXPECT_EQ(m.text,
              QStringLiteral("Tämä tyhjentää kaikki entiset 102b-lomakkeen rivit. Jatketaanko?"));
    EXPECT_EQ(m.defaultButton, 1);
    EXPECT_EQ(rivit102b(w), (QStringList{"1", "2"}));
    boxes.then(ui::Yes);
    test::click(w, "cmdTayta");
    EXPECT_EQ(rivit102b(w), (QStringList{"1", "2", "3"}));
    test::click(w, "cmdValmis");
  });
}

// A fill that fails halfway shows the error report and keeps the rows.
TEST_F(Lomake102bIkkuna, FailedFillKeepsRowsListed) {
  // The second argument limits the fill to planned parcels: true gives two rows here, false gives
  // three.
  TaytaSuunnitelmasta102b(plan.path(), true);
  avaa102b(plan.path(), [this](QWidget* w) {
    // Yes is for the question about replacing the rows, Ok for the error report that follows.
    boxes.then(ui::Yes).then(ui::Ok);
    // Makes the third row write fail, so the fill breaks off in the middle of its work.
    db::testing::failAtRowWrite(3);
    test::click(w, "cmdTayta");
    // Takes the failure away again before "Valmis" stores the shown row.
    db::testing::failAtWrite(0);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.lastText().startsWith(
        QStringLiteral("Virhe ohjelman toiminnassa lomakkeella 'Täytä suunnitelmasta'")))
        << boxes.lastText().toStdString();
    EXPECT_EQ(rivit102b(w), (QStringList{"1", "2"}));
    test::click(w, "cmdValmis");
  });
  // The window's list could be out of date, so the file is asked as well: the old rows must have
  // survived the broken fill.
  EXPECT_EQ(Rivilista102b(plan.path()).size(), 2u);
}

// The marks, and the shown row stored when another is shown and on closing.
TEST_F(Lomake102bIkkuna, MarksAndEditsStoredWithTheRow) {
  TaytaSuunnitelmasta102b(plan.path(), false);
  avaa102b(plan.path(), [](QWidget* w) {
    valitse102b(w, "cmbErikoistuki", "VP");
    EXPECT_EQ(kentta102b(w, "txtLajike"), QStringLiteral("Kustaa VP"));
    // A new mark takes the place of the old one; Kustaa VP turns into Kustaa EK and not Kustaa VP
    // EK.
    valitse102b(w, "cmbErikoistuki", "EK");
    EXPECT_EQ(kentta102b(w, "txtLajike"), QStringLiteral("Kustaa EK"));
    valitse102b(w, "cmbSTKT", "STKT");
    // Choosing the same mark a second time must not add it twice.
    valitse102b(w, "cmbSTKT", "STKT");
    EXPECT_EQ(kentta102b(w, "cmbKasvilaji"), QStringLiteral("Rehuohra STKT"));

    // Moving to the second row stores the first one as it stands, marks included.
    test::control<QListWidget>(w, QStringLiteral("lstRivit"))->setCurrentRow(1);
    EXPECT_EQ(kentta102b(w, "cmbErikoistuki"), QStringLiteral("-"));
    EXPECT_EQ(kentta102b(w, "txtPeruslohkonNimi"), QStringLiteral("Alapelto"));
    EXPECT_EQ(kentta102b(w, "txtLajike"), QString());
    test::typeText(w, "txtVuokranantaja", "Virtanen");

    // Going back stores the lessor typed on the second row and loads the first one from what was
    // saved.
    test::control<QListWidget>(w, QStringLiteral("lstRivit"))->setCurrentRow(0);
    EXPECT_EQ(kentta102b(w, "txtLajike"), QStringLiteral("Kustaa EK"));
    // The mark lives in the text and not in the box, so after a row change the box shows "-" while
    // the variety still ends in EK.
    EXPECT_EQ(kentta102b(w, "cmbErikoistuki"), QStringLiteral("-"));
    // Choosing "-" takes the mark off the text, although the box was at "-" already.
    valitse102b(w, "cmbSTKT", "-");
    EXPECT_EQ(kentta102b(w, "cmbKasvilaji"), QStringLiteral("Rehuohra"));
    valitse102b(w, "cmbErikoistuki", "-");
    EXPECT_EQ(kentta102b(w, "txtLajike"), QStringLiteral("Kustaa"));
    // Typing goes on after the existing text, which makes it Kustaa 2.
    test::typeText(w, "txtLajike", " 2");
    test::reject(w);  // the title bar's close stores too
  });
  const std::vector<tRivilistanRivi> rivit = Rivilista102b(plan.path());
  EXPECT_EQ(LueRivi102b(plan.path(), rivit[0].fdlAvain)->fdsLajike, QStringLiteral("Kustaa 2"));
  EXPECT_EQ(LueRivi102b(plan.path(), rivit[0].fdlAvain)->fdsKasvi, QStringLiteral("Rehuohra"));
  EXPECT_EQ(LueRivi102b(plan.path(), rivit[1].fdlAvain)->fdsVuokranantaja,
            QStringLiteral("Virtanen"));
}

TEST_F(Lomake102bIkkuna, NewRowFollowsTheLastNumber) {
  avaa102b(plan.path(), [](QWidget* w) {
    // On an empty form the numbering starts at 1.
    test::click(w, "cmdUusi");
    EXPECT_EQ(rivit102b(w), (QStringList{"1"}));
    test::click(w, "cmdValmis");
  });
  // Written past the window to leave a gap between 2 and 7.
  for (std::int16_t n : {2, 7}) UusiRivi102b(plan.path(), n);
  avaa102b(plan.path(), [](QWidget* w) {
    test::click(w, "cmdUusi");
    // The new number is the largest plus one, 7 + 1 = 8; the gap from 3 to 6 is not filled.
    EXPECT_EQ(rivit102b(w), (QStringList{"1", "2", "7", "8"}));
    EXPECT_EQ(valittu102b(w), QStringLiteral("8"));
    test::click(w, "cmdValmis");
  });
}

TEST_F(Lomake102bIkkuna, RenumberRefusesWhatIsNoRowNumber) {
  boxes.acceptAll();
  avaa102b(plan.path(), [this](QWidget* w) {
    // With no rows the command stops at a message and never asks for a number.
    test::click(w, "cmdNumeroi");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Listassa ei ole rivejä."));
    test::click(w, "cmdTayta");
    test::control<QListWidget>(w, QStringLiteral("lstRivit"))->setCurrentRow(0);
    boxes.clear();
    // The upper limit is 3000: that answer is taken and 3001 is not. An empty answer counts as
    // giving up.
    for (const char* vastaus : {"0", "abc", "3001", "", "3000"}) {
      SCOPED_TRACE(vastaus);
      // The handler has to be set again for each round, as it serves one dialog, and the answer is
      // copied into it.
      test::onNextModal([vastaus](QWidget* d) {
        test::typeText(d, "txtVastaus", QString::fromUtf8(vastaus));
        test::click(d, "cmdHyvaksy");
      });
      test::click(w, "cmdNumeroi");
    }
    // Five answers give three messages, for 0, abc and 3001; the empty one and 3000 pass without
    // any.
    EXPECT_EQ(boxes.texts(), QStringList(3, QStringLiteral("Anna rivin numeroksi kokonaisluku.")));
    // The first row has become 3000 and moved behind row 2, since the list goes by number. It
    // stays selected, and its parcel name shows that it is still the same row.
    EXPECT_EQ(rivit102b(w), (QStringList{"2", "3000"}));
    EXPECT_EQ(valittu102b(w), QStringLiteral("3000"));
    EXPECT_EQ(kentta102b(w, "txtPeruslohkonNimi"), QStringLiteral("Yläpelto"));
    test::click(w, "cmdValmis");
  });
}

TEST_F(Lomake102bIkkuna, DeleteShowsTheRowBefore) {
  TaytaSuunnitelmasta102b(plan.path(), false);
  boxes.acceptAll();
  avaa102b(plan.path(), [this](QWidget* w) {
    auto* lista = test::control<QListWidget>(w, QStringLiteral("lstRivit"));
    // In Qt this leaves the current row as it was, so the check shows that deleting needs a
    // selected row and not just a current one.
    lista->clearSelection();
    test::click(w, "cmdPoista");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Valitse poistettava rivi listasta."));
    lista->setCurrentRow(2);
    test::click(w, "cmdPoista");
    // Deleting the last of three rows moves to the one before it.
    EXPECT_EQ(rivit102b(w), (QStringList{"1", "2"}));
    EXPECT_EQ(valittu102b(w), QStringLiteral("2"));
    EXPECT_EQ(kentta102b(w, "txtPeruslohkonNimi"), QStringLiteral("Alapelto"));
    lista->setCurrentRow(0);
    test::click(w, "cmdPoista");
    // There is no row before the first, so the next one is shown. It keeps its number 2: deleting
    // does not renumber.
    EXPECT_EQ(valittu102b(w), QStringLiteral("2"));
    test::click(w, "cmdPoista");
    EXPECT_TRUE(rivit102b(w).isEmpty());
    // When the last row has gone the fields are emptied too, so nothing of it is left on the
    // screen.
    EXPECT_EQ(kentta102b(w, "txtPeruslohkonNimi"), QString());
    test::click(w, "cmdValmis");
  });
  EXPECT_TRUE(Rivilista102b(plan.path()).empty());
}

// Lengths limit typing only: a longer filled variety shows and stays whole.
// The area takes "." as "," and shows two decimals when left.
TEST_F(Lomake102bIkkuna, TypingLimitsAreaAndLessorSlots) {
  const std::int32_t avain = UusiRivi102b(plan.path(), 1);
  tRivi102b r = *LueRivi102b(plan.path(), avain);
  // Written straight to the file, since this text of 25 characters is meant to be longer than the
  // field lets a user type.
  r.fdsLajike = QStringLiteral("Seitsemänkolmatta merkkiä");
  TallennaRivi102b(plan.path(), r);
  avaa102b(plan.path(), [](QWidget* w) {
    EXPECT_EQ(kentta102b(w, "txtLajike"), QStringLiteral("Seitsemänkolmatta merkkiä"));
    test::typeText(w, "txtPeruslohkonTunnus", "123456789012345678901234");
    // 24 characters are typed and the first 20 stay.
    EXPECT_EQ(kentta102b(w, "txtPeruslohkonTunnus"), QStringLiteral("12345678901234567890"));
    test::typeText(w, "txtKasvulohko", "ABCDEFGH");
    EXPECT_EQ(kentta102b(w, "txtKasvulohko"), QStringLiteral("ABCDE"));
    auto* kasvi = test::control<QComboBox>(w, QStringLiteral("cmbKesantolaji"));
    kasvi->setEditText(QStringLiteral("ABCDE"));
    // Here the limit of three also cuts text that is set by code.
    EXPECT_EQ(kasvi->currentText(), QStringLiteral("ABC"));

    auto* ala = test::control<QLineEdit>(w, QStringLiteral("txtKasvulohkonAla"));
    // Emptied first because typeText adds to what is there.
    ala->clear();
    test::typeText(w, "txtKasvulohkonAla", "1.5");
    EXPECT_EQ(ala->text(), QStringLiteral("1,5"));
    // The area is tidied when the field loses focus. The event is sent by hand, so the test does
    // not depend on which window is active.
    QFocusEvent pois(QEvent::FocusOut);
    QCoreApplication::sendEvent(ala, &pois);
    EXPECT_EQ(ala->text(), QStringLiteral("1,50"));

    test::click(w, "cmdPalauta_0");
    // Fetching from a slot with nothing in it leaves the lessor empty.
    EXPECT_EQ(kentta102b(w, "txtVuokranantaja"), QString());
    test::typeText(w, "txtVuokranantaja", "Aho");
    test::click(w, "cmdVarastoi_1");
    EXPECT_EQ(test::textOf(w, "lblVuokranantaja_1"), QStringLiteral("Aho"));
    test::control<QLineEdit>(w, QStringLiteral("txtVuokranantaja"))->clear();
    // Storing an empty lessor is allowed and leaves slot 0 empty, without touching slot 1.
    test::click(w, "cmdVarastoi_0");
    EXPECT_EQ(test::textOf(w, "lblVuokranantaja_0"), QString());
    test::click(w, "cmdPalauta_1");
    EXPECT_EQ(kentta102b(w, "txtVuokranantaja"), QStringLiteral("Aho"));
    test::click(w, "cmdValmis");
  });
  const tRivi102b luettu = *LueRivi102b(plan.path(), avain);
  // Showing the row and storing it on closing has not shortened the variety.
  EXPECT_EQ(luettu.fdsLajike, QStringLiteral("Seitsemänkolmatta merkkiä"));
  EXPECT_EQ(luettu.fdsKesantolaji, QStringLiteral("ABC"));
  // An exact comparison works because 1.5 has an exact binary form.
  EXPECT_EQ(luettu.fddKasvulohkonAla, 1.5);
  EXPECT_EQ(luettu.fdsVuokranantaja, QStringLiteral("Aho"));
}

TEST_F(Lomake102bIkkuna, InstalledHookOpensTheFormOnThePlan) {
  // Fills in the hook that other windows call, so that they need not know the form itself.
  kytke102b();
  ASSERT_TRUE(lomake102bKytkenta().tayta102b);
  TaytaSuunnitelmasta102b(plan.path(), true);
  test::onNextModal([](QWidget* w) {
    EXPECT_EQ(w->objectName(), QStringLiteral("frm102b"));
    EXPECT_EQ(rivit102b(w), (QStringList{"1", "2"}));
    test::click(w, "cmdValmis");
  });
  lomake102bKytkenta().tayta102b(nullptr, plan.path());
  // The hook is global and would stay set for later tests.
  lomake102bKytkenta().tayta102b = nullptr;
}

// A full disk: "Valmis" tells the failure with the disk-error box and keeps
// the window with the shown row's entries, the plan unchanged; with room
// again it stores and closes. After a failed "Uusi" on an empty form there
// is no row to type into: the fields take no typing.
TEST_F(Lomake102bIkkuna, FullDiskKeepsTheWindowWithItsEntriesUntilThereIsRoom) {
  struct Tapaus {
    const char* nimi;
    bool rivit;                           // filled from the plan first
    std::function<void(QWidget*)> ensin;  // on the full disk, before typing
    const char* tallennettu;              // the first row's lessor at the end; null: no rows
  };
  const Tapaus tapaukset[] = {
      {"the shown row", true, [](QWidget*) {}, "Virtanen"},
      {"a failed Uusi on an empty form", false, [](QWidget* w) { test::click(w, "cmdUusi"); },
       nullptr},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // A plan for each case, since the fixture's own one would carry rows from the first case to
    // the second.
    test::TempPlan oma;
    test::lisaaLohkot102b(oma.path());
    if (t.rivit) TaytaSuunnitelmasta102b(oma.path(), false);
    const QString polku = oma.path();
    // Checks inside the callback are gathered as bits and come back as one number, 0 when all went
    // well. For example 17 = 1 + 16 means that the window closed without telling anything.
    const int vika = test::runWithFileSizeLimit(1, [&] {
      // Opening may write: the disk is full only from the window on.
      test::liftFileSizeLimit();
      test::MessageScript viestit;
      viestit.acceptAll();
      int v = 0;
      test::onNextModal([&](QWidget* w) {
        test::setFileSizeLimit(1);
        // The whole file is kept for comparison, so a half-done write anywhere in it would show.
        const QByteArray tiedosto = test::readFile(polku);
        t.ensin(w);
        // A user types only into a box that takes keys.
        QWidget* vuokranantaja = test::findControl(w, QStringLiteral("txtVuokranantaja"));
        // Without a row the field is disabled, and typing is skipped just as it would be for a
        // user.
        const bool otti = vuokranantaja->isEnabled();
        if (otti) test::typeText(w, "txtVuokranantaja", "Virtanen");
        const QString nakyva = kentta102b(w, "txtVuokranantaja");
        test::click(w, "cmdValmis");
        // Closing is a fault if something had been typed; with no row there is nothing to lose.
        if (!w->isVisible() && otti) v |= 1;  // closed, dropping what was typed
        if (kentta102b(w, "txtVuokranantaja") != nakyva) v |= 2;
        if (test::readFile(polku) != tiedosto) v |= 4;
        if (viestit.count() == 0) v |= 16;
        for (const QString& teksti : viestit.texts())
          if (!teksti.startsWith(QStringLiteral("Levyvirhe."))) v |= 32;
        test::liftFileSizeLimit();
        // With room again, a second "Valmis" must store the same entries and close the window.
        if (w->isVisible()) test::click(w, "cmdValmis");
        if (w->isVisible()) {
          v |= 8;
          // Closes a window that is still open, as the modal call would otherwise never return and
          // the test would hang.
          test::reject(w);
        }
      });
      frm102b::Tayta102b(nullptr, polku);
      return v;
    });
    EXPECT_EQ(vika, 0) << "1 closed, 2 entries changed, 4 plan changed, 8 not stored, 16 not "
                          "told, 32 not the disk box";
    const std::vector<tRivilistanRivi> rivit = Rivilista102b(polku);
    // No stored lessor is expected in the case of the failed new row: the form must still be
    // empty, and there is no first row to look at.
    if (!t.tallennettu) {
      EXPECT_TRUE(rivit.empty());
      continue;
    }
    ASSERT_FALSE(rivit.empty());
    // Compares the end of the text because the typing went on after whatever lessor the fill had
    // put there.
    EXPECT_TRUE(LueRivi102b(polku, rivit[0].fdlAvain)->fdsVuokranantaja.endsWith(t.tallennettu));
  }
}
