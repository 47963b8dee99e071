// SPDX-License-Identifier: MIT
// The generic dialogs: input box, notice, option chooser, splash, about box.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "frame/PERUS_palvelut.h"
#include "frame/SupplierDetails.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/frmAvausikkuna.h"
#include "frame/forms/frmIlmoita.h"
#include "frame/forms/frmInputBox.h"
#include "frame/forms/frmOptionBtns.h"
#include "frame/forms/frmTietoja.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "support/RecordingBrowser.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

// Opens each of the generic dialogs and checks what the user sees and what the caller gets back.
// The modal ones are driven by a callback registered with onNextModal before the call, because the
// call returns only when the dialog closes; values read inside are carried out in captured
// variables. The splash and about box are built without being shown, and their labels are looked
// up by name. They take their texts from the program folder and settings, so those are set up
// before the windows are made.
TEST(frmInputBox, AnswerOnlyWhenAccepted) {
  const struct {
    const char* painike;  // null: closed from the title bar
    const char* odotettu;
  } cases[] = {{"cmdHyvaksy", "Pelto 3"}, {"cmdPeruuta", ""}, {nullptr, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.painike ? c.painike : "title bar");
    QString otsikko, kehote;
    test::onNextModal([&](QWidget* d) {
      otsikko = d->windowTitle();
      kehote = test::control<QLabel>(d, "lblKehote")->text();
      // The text is typed in all three cases, so the empty answers after cancelling and closing
      // show that it was thrown away.
      test::typeText(d, "txtVastaus", "Pelto 3");
      if (c.painike)
        test::click(d, c.painike);
      else
        d->close();
    });
    EXPECT_EQ(frmInputBox::Vastaus("Lohkon nimi:"), c.odotettu);
    EXPECT_EQ(kehote, "Lohkon nimi:");
    EXPECT_EQ(otsikko, tuotenimi());
  }
  QString otsikko;
  test::onNextModal([&](QWidget* d) {
    otsikko = d->windowTitle();
    test::click(d, "cmdHyvaksy");
  });
  // Accepting an empty box gives the same empty answer as cancelling, so the caller cannot tell
  // the two apart. The second argument replaces the product name as the title.
  EXPECT_EQ(frmInputBox::Vastaus("?", QString("Uusi lohko")), "");
  EXPECT_EQ(otsikko, "Uusi lohko");
}

// The input box belongs to the window that waits for its answer: a modal
// dialog asking it has the box above itself, not beside it under another.
TEST(frmInputBox, BelongsToTheModalWindowThatAsks) {
  QDialog odottaja;
  QWidget* omistaja = nullptr;
  // Runs once exec() has started its event loop, so the waiting dialog is already the active modal
  // window when the box is asked for.
  QTimer::singleShot(0, &odottaja, [&] {
    test::onNextModal([&](QWidget* d) {
      // Read while the box is open, as it need not exist any longer once Vastaus returns.
      omistaja = d->parentWidget();
      test::click(d, "cmdPeruuta");
    });
    frmInputBox::Vastaus("Lohkon nimi:");
    // Ends the exec() below; without it the test would wait forever.
    odottaja.reject();
  });
  odottaja.exec();
  EXPECT_EQ(omistaja, &odottaja);
}

TEST(frmIlmoita, OneLineWithoutCancelHasOneCentredButton) {
  bool alaIlmoita = false;
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Ralvo");
    EXPECT_TRUE(test::control<QPushButton>(d, "cmdPeruuta")->isHidden());
    auto* ok = test::control<QPushButton>(d, "cmdOK");
    EXPECT_EQ(ok->text(), "Hyväsy");
    // Compares the middle of the button with the middle of the window. The tolerance of one pixel
    // covers odd widths, where whole pixels cannot centre it exactly.
    EXPECT_NEAR(ok->x() + ok->width() / 2.0, d->width() / 2.0, 1.0);
    auto* chk = test::control<QCheckBox>(d, "chkAlaVaroita");
    EXPECT_EQ(chk->text(), " Älä ilmoita seuraavalla kerralla");
    chk->setChecked(true);
    ok->click();
  });
  EXPECT_TRUE(frmIlmoita::Ilmoita(false, alaIlmoita, {"Lohkolla ei ole näytettä."}));
  // The mark is handed back through the reference parameter, and only because the notice was
  // accepted.
  EXPECT_TRUE(alaIlmoita);
}

TEST(frmIlmoita, LinesStandOneAndAHalfLinesApartAndCancelKeepsTheMark) {
  // Starts as true while the callback clears the box and then cancels. The value may change only
  // on OK, so true has to survive.
  bool alaIlmoita = true;
  test::onNextModal([](QWidget* d) {
    QList<QLabel*> l;
    for (int i = 0; i < 3; ++i) l << test::control<QLabel>(d, QString("lblTeksti_%1").arg(i));
    ASSERT_EQ(l.size(), 3);
    const int h = l[0]->height();
    // The distance is measured from top to top and cut to whole pixels: a label 17 high gives 25.
    EXPECT_EQ(l[1]->y() - l[0]->y(), int(1.5 * h));
    EXPECT_EQ(l[2]->y() - l[1]->y(), int(1.5 * h));
    EXPECT_EQ(l[2]->text(), "kolmas rivi, joka on muita pidempi");
    EXPECT_TRUE(l[2]->isVisible());
    auto* ok = test::control<QPushButton>(d, "cmdOK");
    auto* peruuta = test::control<QPushButton>(d, "cmdPeruuta");
    EXPECT_TRUE(peruuta->isVisible());
    EXPECT_EQ(peruuta->text(), "Hylkää");
    // With two buttons, OK ends before the middle of the window and cancel begins after it.
    EXPECT_LT(ok->x() + ok->width(), d->width() / 2);
    EXPECT_GT(peruuta->x(), d->width() / 2);
    // The window is wide enough for its longest line.
    EXPECT_GE(d->width(), l[2]->x() + l[2]->width());
    test::control<QCheckBox>(d, "chkAlaVaroita")->setChecked(false);
    peruuta->click();
  });
  EXPECT_FALSE(
      frmIlmoita::Ilmoita(true, alaIlmoita, {"eka", "toka", "kolmas rivi, joka on muita pidempi"}));
  EXPECT_TRUE(alaIlmoita);
}

// A name from a file or the user shows as typed, never as markup.
TEST(frmInputBox, PromptAndNoticeLinesShowMarkupAsTyped) {
  // Starts from the opposite of the expected value, so the check cannot pass unless the label was
  // really read. A QLabel left at its default guesses the format from the text and would show this
  // name in bold.
  Qt::TextFormat kehote = Qt::RichText;
  test::onNextModal([&](QWidget* d) {
    kehote = test::control<QLabel>(d, "lblKehote")->textFormat();
    test::click(d, "cmdPeruuta");
  });
  frmInputBox::Vastaus("<b>Pelto</b>");
  EXPECT_EQ(kehote, Qt::PlainText);

  bool alaIlmoita = false;
  QList<Qt::TextFormat> rivit;
  test::onNextModal([&](QWidget* d) {
    // Each line has a label of its own, so the format has to be right on all of them and not just
    // on the first.
    for (int i = 0; i < 2; ++i)
      rivit << test::control<QLabel>(d, QString("lblTeksti_%1").arg(i))->textFormat();
    test::click(d, "cmdOK");
  });
  frmIlmoita::Ilmoita(false, alaIlmoita, {"<b>eka</b>", "<i>toka</i>"});
  EXPECT_EQ(rivit, (QList<Qt::TextFormat>{Qt::PlainText, Qt::PlainText}));
}

TEST(frmOptionBtns, ChosenPositionOnlyWhenAcceptedWithAChoice) {
  const QStringList otsikot{"Kevätvilja", "Syysvilja", "Nurmi"};
  // Both conditions are needed: accepting without a choice and cancelling with one each give
  // false. The last case shows that position 0 is a real choice and is not mistaken for none.
  const struct {
    int valinta;  // -1 none
    const char* painike;
    bool odotettu;
    int paluuarvo;
  } cases[] = {{1, "cmdHyvaksy", true, 1},
               {-1, "cmdHyvaksy", false, 99},
               {2, "cmdPeruuta", false, 99},
               {0, "cmdHyvaksy", true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.valinta);
    // A value that no button has. If it is still 99 afterwards, the call left the caller's
    // variable alone.
    int paluuarvo = 99;
    test::onNextModal([&](QWidget* d) {
      EXPECT_EQ(d->windowTitle(), ohjelmanOtsikko());
      // The buttons are numbered from 0, so this is the third heading. A space is put before its
      // text.
      auto* b = test::control<QRadioButton>(d, "optOptionBtn_2");
      EXPECT_EQ(b->text(), " Nurmi");
      if (c.valinta >= 0)
        test::control<QRadioButton>(d, QString("optOptionBtn_%1").arg(c.valinta))->setChecked(true);
      test::click(d, c.painike);
    });
    EXPECT_EQ(frmOptionBtns::ValittuPainike("Kasvilaji", otsikot, paluuarvo), c.odotettu);
    EXPECT_EQ(paluuarvo, c.paluuarvo);
  }
}

TEST(Myyja, ContactFromTheProgramFolderOnSplashAndAboutBox) {
  test::TempProgramFolder folder;
  // The supplier file is looked for in this folder, so it must be set before anything reads the
  // details.
  asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
  gOhjelmanAsetukset.sVersio = "9.1";
  // The meaning of a line comes from its place: name, street, postal address, telephone, e-mail
  // and home page.
  test::writeFile(folder.file("myyja.txt"),
                  "Neuvontapalvelu Oy\nKatu 1\n00100 Kaupunki\n012 345\nneuvo@esim.example\n"
                  "https://esim.example/\n");
  tMyyjanTiedot m;
  ASSERT_TRUE(LueMyyjanTiedot(m));
  EXPECT_EQ(m.postiosoite, "00100 Kaupunki");
  EXPECT_EQ(m.kotisivu, "https://esim.example/");

  // Made only now that the file and the version are in place.
  frmAvausikkuna avaus;
  EXPECT_EQ(avaus.findChild<QLabel*>("lblMyyja")->text(), "Neuvontapalvelu Oy.  puh. 012 345");
  EXPECT_EQ(avaus.findChild<QLabel*>("lblMyyjanSahkoposti")->text(),
            "sähköposti: neuvo@esim.example");
  EXPECT_EQ(avaus.findChild<QLabel*>("lblMyyjanOtsikko")->text(), "Käytön neuvonta");
  EXPECT_EQ(avaus.findChild<QLabel*>("lblOhjelmaNimi")->text(), " Ralvo lannoitussuunnittelu");

  frmTietoja tietoja;
  EXPECT_EQ(tietoja.findChild<QLabel*>("lblVersionumero")->text(), "Versionumero: 9.1");
  EXPECT_EQ(tietoja.findChild<QLabel*>("lblOhjelma")->text(), "  Ralvo lannoitussuunnittelu  ");
  EXPECT_EQ(tietoja.findChild<QPushButton*>("OK")->text(), "Sulje");
  {  // "Selaa" opens the home page; a failure says nothing
    test::RecordingBrowser selain;
    // The recorder takes the place of the browser while it is in scope and reports a failure, so
    // the click opens nothing and its address can be checked.
    selain.result = false;
    tietoja.findChild<QPushButton*>("cmdSelain")->click();
    EXPECT_EQ(selain.opened, QList<QUrl>{QUrl(kotisivunOsoite())});
  }

  QFile::remove(folder.file("myyja.txt"));
  // m still holds the details read earlier. A failed read must empty them, or the old supplier
  // would go on showing.
  EXPECT_FALSE(LueMyyjanTiedot(m));
  EXPECT_TRUE(m.nimi.isEmpty());
}

TEST(Myyja, TheShippedEmptyFileShowsNoContactAndNoBrowser) {
  test::TempProgramFolder folder;  // holds the shipped supplier file
  asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
  tMyyjanTiedot m;
  // An empty supplier file is a successful read with empty fields, unlike a missing file, which
  // gives false.
  ASSERT_TRUE(LueMyyjanTiedot(m));
  for (const QString& kentta :
       {m.nimi, m.katuosoite, m.postiosoite, m.puhelin, m.sahkoposti, m.kotisivu})
    EXPECT_TRUE(kentta.isEmpty()) << kentta.toStdString();
  EXPECT_TRUE(kotisivunOsoite().isEmpty());

  frmAvausikkuna avaus;
  // isHidden() is true only for a label that was itself hidden. The window has not been shown, so
  // isVisible() would be false for every label and prove nothing.
  for (const char* nimi : {"lblMyyjanOtsikko", "lblMyyja", "lblMyyjanSahkoposti"})
    EXPECT_TRUE(avaus.findChild<QLabel*>(nimi)->isHidden()) << nimi;
  frmTietoja tietoja;
  for (const char* nimi : {"lblPuhelin", "lblSahkoposti", "lblKotisivu"})
    EXPECT_TRUE(tietoja.findChild<QLabel*>(nimi)->isHidden()) << nimi;
  // With no home page there is nothing to open, so the button is disabled while the contact labels
  // are hidden.
  EXPECT_FALSE(tietoja.findChild<QPushButton*>("cmdSelain")->isEnabled());
}
