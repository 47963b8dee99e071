// SPDX-License-Identifier: MIT
// The fertilizer card: the limit of 99 by both roads of saving, the price
// field and its date, the product lines, deleting by position, adding to a
// plan, and a catalogue that cannot be read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFocusEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "frame/forms/Kuvavarasto.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "rules/FertilizerCatalogue.h"
#include "rules/forms/Lannoitekortti.h"
#include "support/MessageScript.h"
#include "support/QtPrinters.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Opens the modal card against a temporary database and works it through its widgets by object
// name. Each test first queues the answers to the expected message boxes and a callback for the
// next modal window, and only then opens the card, because that call returns only once the window
// is closed. The callback clicks and types while the widgets exist; what was saved is checked
// afterwards by reading the file again. The card also works on the global list and settings, so
// these are put back after use.
QLineEdit* kentta(QWidget* w, const char* nimi) {
  return test::control<QLineEdit>(w, QLatin1String(nimi));
}

// Fills the card being edited with a valid fertilizer.
void tayta(QWidget* w, const QString& nimi) {
  kentta(w, "txtNimi")->setText(nimi);
  kentta(w, "txtLyhenne")->setText(QStringLiteral("UU"));
  kentta(w, "txtNPK")->setText(QStringLiteral("20-2-10"));
  kentta(w, "txtHinta")->setText(QStringLiteral("0.4"));
  kentta(w, "txtRavinne_0")->setText(QStringLiteral("20"));
  // Needed for saving into a plan: there OK is refused while no fertilizer is marked as allowed.
  test::control<QCheckBox>(w, QStringLiteral("chkSallittu"))->setChecked(true);
}

// Element 0 is an empty placeholder, so L1 sits at index 1 and the vector holds lannoitteita + 1
// elements. List rows in the card follow the same numbering.
std::vector<tLannoite> luettelo(int lannoitteita) {
  std::vector<tLannoite> l(1);
  for (int i = 1; i <= lannoitteita; ++i) {
    tLannoite f;
    f.nimi = QStringLiteral("L%1").arg(i);
    f.lyhenne = QStringLiteral("L");
    f.NPK = QStringLiteral("1-1-1");
    f.hinta = 0.5f;
    f.n = 10;
    f.pvm = QStringLiteral("01.01.2020");
    // Only this permission is set. The card's tick box is stored in sallittuTilalla, which stays
    // at its default here, and the plan test relies on that to get its refusal.
    f.sallittuLohkolla = -1;
    l.push_back(f);
  }
  return l;
}

// Sets up a program folder with its basic-data database and clears the shared state on both sides
// of a test. With the default of -1 the folder's own catalogue stays in place; 0 or more replaces
// it with that many generated fertilizers.
struct Perus {
  test::TempProgramFolder folder;
  QString tiedosto;
  explicit Perus(int lannoitteita = -1) {
    asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
    // Valid only after asetaOhjelmakansio has filled in the settings from the folder.
    tiedosto = gOhjelmanAsetukset.sPerustietokanta;
    if (lannoitteita >= 0) {
      EXPECT_TRUE(TallennaLannoitteet(tiedosto, luettelo(lannoitteita)));
    }
    // Emptied so that whatever a test later finds in the global list was put there by the card.
    gLannoitteet.assign(1, tLannoite());
  }
  // The list and the settings are globals that would otherwise carry over into the next test,
  // pointing at a folder that is gone.
  ~Perus() {
    gLannoitteet.assign(1, tLannoite());
    gOhjelmanAsetukset = tOhjelmanAsetukset();
  }
  // Blocks until the card is closed, so the modal callback and the scripted answers must be queued
  // before the call. A local copy is passed, so tiedosto still names the file for reading back.
  void avaa() {
    QString t = tiedosto;
    Lannoitekortti::NaytaKortti(QStringLiteral("PERUS"), QString(), t, t);
  }
  // Reads the database and not gLannoitteet, so it proves what was really written.
  std::vector<tLannoite> tiedostossa() const {
    std::vector<tLannoite> l;
    EXPECT_TRUE(LueLannoitteet(tiedosto, l));
    return l;
  }
};

const QString kYli = QStringLiteral("Ohjelman suurin sallittu lannoitteiden määrä ylittyy.");

}  // namespace

TEST(Lannoitekortti, NinetyNineAreTheMostAndAreSavedByBothRoads) {
  for (const bool sulkuruudusta : {false, true}) {
    // 98 stored plus one new make 99; with the placeholder that is 100 elements, and the new one
    // is at index 99.
    Perus perus(98);
    test::MessageScript script;
    // The answers are used in order: Ok for the message about the limit, then Yes for the question
    // about saving.
    script.then(ui::Ok).then(ui::Yes);
    test::onNextModal([&](QWidget* w) {
      test::click(w, "cmdUusi");
      tayta(w, QStringLiteral("Yhdeksäsyhdeksän"));
      test::click(w, "cmdHyvaksy");
      // Accepting the 99th must bring no message; if one came, its text is printed here.
      EXPECT_EQ(script.count(), 0) << script.texts().join(u'|').toStdString();
      // A leading "+" marks a row added in this session; a changed one gets "*".
      EXPECT_EQ(test::control<QListWidget>(w, QStringLiteral("lstLannoitteet"))->item(99)->text(),
                QStringLiteral("+ Yhdeksäsyhdeksän  (UU 20-2-10)"));
      test::click(w, "cmdUusi");
      EXPECT_EQ(script.lastText(), kYli);
      // Closing the window and pressing OK both ask about saving, each with its own wording, and
      // must write the same result.
      if (sulkuruudusta)
        w->close();
      else
        test::click(w, "cmdOK");
    });
    perus.avaa();
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.lastText(), sulkuruudusta ? QStringLiteral("Tallenna tehdyt muutokset ?")
                                               : QStringLiteral("Tallennetaanko muutokset ?"));
    const std::vector<tLannoite> l = perus.tiedostossa();
    ASSERT_EQ(l.size(), 100u);
    EXPECT_EQ(l[99].nimi.trimmed(), QStringLiteral("Yhdeksäsyhdeksän"));
    EXPECT_EQ(l[99].sallittuTilalla, -1);
    EXPECT_EQ(gLannoitteet.size(), 100u);
    // Saving also has to clear the mark of unsaved changes.
    EXPECT_EQ(gLannoitteetMuuttuneet, 0);
  }
}

TEST(Lannoitekortti, PastedTextsAreCutToTheirColumns) {
  Perus perus(1);
  test::MessageScript script;
  script.acceptAll();
  // Collected inside the callback, since the boxes are gone once the card has closed.
  QList<qsizetype> pituudet;
  test::onNextModal([&](QWidget* w) {
    test::click(w, "cmdUusi");
    for (const char* nimi : {"txtNimi", "txtLyhenne", "txtNPK"}) {
      kentta(w, nimi)->insert(QString(30, u'x'));  // a paste, not keys
      pituudet << kentta(w, nimi)->text().size();
    }
    test::click(w, "cmdPeruuta");
  });
  perus.avaa();
  // 30 characters go into each box, and 20, 5 and 11 remain.
  EXPECT_EQ(pituudet, (QList<qsizetype>{20, 5, 11}));
}

// The new row's and a stored row's texts show without their padding, so a
// click into the box (no selection) and a key add to the text.
TEST(Lannoitekortti, TextBoxesShowNoPaddingAndTakeKeys) {
  Perus perus(1);
  test::MessageScript script;
  script.acceptAll();
  struct Tapaus {
    const char* nimi;
    const char* uusi;         // after the key on the new row
    const char* tallennettu;  // on the stored row
  };
  const Tapaus tapaukset[] = {
      {"txtNimi", "A", "L1A"}, {"txtLyhenne", "A", "LA"}, {"txtNPK", "A", "1-1-1A"}};
  test::onNextModal([&](QWidget* w) {
    auto* lista = test::control<QListWidget>(w, QStringLiteral("lstLannoitteet"));
    // Row 0 is the line for a new fertilizer, with empty boxes; row 1 is the stored L1.
    for (int rivi : {0, 1}) {
      for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.nimi) + (rivi == 0 ? " new" : " stored"));
        lista->setCurrentRow(rivi);
        QLineEdit* e = kentta(w, t.nimi);
        // Puts the cursor at the end with nothing selected. With a selection the key would replace
        // the text and leftover padding would go unnoticed.
        e->setCursorPosition(int(e->text().size()));
        test::typeText(w, QLatin1String(t.nimi), QStringLiteral("A"));
        EXPECT_EQ(e->text(), QString::fromUtf8(rivi == 0 ? t.uusi : t.tallennettu));
        // Ends the edit before the next selection, because the list is locked while a card is
        // being changed.
        test::click(w, "cmdHylkaa");
      }
    }
    test::click(w, "cmdPeruuta");
  });
  perus.avaa();
}

// A text typed on past its box's length (the name's 20 characters, the
// abbreviation's 5, the N-P-K's 11): what fits stays, the cut is told beside
// the boxes, and no box takes the keys still being typed (its closing blank
// or Return used to swallow them). Room again empties the note.
TEST(Lannoitekortti, TypingPastTheLengthKeepsWhatFitsAndTellsItBesideTheBox) {
  // Each text is longer than its box: "OTYP27X" has 7 characters and must stay as "OTYP2".
  const struct {
    const char* laatikko;
    int pituus;
    const char* teksti;
  } tapaukset[] = {
      {"txtNimi", 20, "Oulun Typpilannoite Extra 27 NP"},
      {"txtLyhenne", 5, "OTYP27X"},
      {"txtNPK", 11, "27-3-5-1-2-9"},
  };
  for (const auto& c : tapaukset) {
    SCOPED_TRACE(c.laatikko);
    Perus perus(1);
    test::MessageScript script;
    // Would answer any box silently, which is why the list of texts is checked to be empty at the
    // end.
    script.acceptAll();
    const QString teksti = QString::fromUtf8(c.teksti);
    const QString laatikko = QString::fromUtf8(c.laatikko);
    QString kirjoitettu, kerrottu, lopuksi;
    bool nakyvissa = false;
    test::onNextModal([&](QWidget* w) {
      test::click(w, "cmdUusi");
      test::typeText(w, laatikko, teksti);
      kirjoitettu = test::control<QLineEdit>(w, laatikko)->text();
      auto* lbl = test::control<QLabel>(w, QStringLiteral("lblPituus"));
      kerrottu = lbl->text();
      // Asks whether the label is shown relative to the card, whatever the state of the window
      // itself.
      nakyvissa = lbl->isVisibleTo(w);
      // One character less makes room again, which must empty the note.
      test::pressKey(w, laatikko, Qt::Key_Backspace);
      lopuksi = lbl->text();
      test::click(w, "cmdHylkaa");
      test::click(w, "cmdPeruuta");
    });
    perus.avaa();
    EXPECT_EQ(kirjoitettu, teksti.left(c.pituus));
    EXPECT_EQ(kerrottu, QStringLiteral("Kentässä sallitaan enintään  %1 merkkiä").arg(c.pituus));
    EXPECT_TRUE(nakyvissa);
    EXPECT_EQ(script.texts(), QStringList()) << "no box while typing";
    EXPECT_EQ(lopuksi, QString());
  }
}

// The new card given up with "Hylkää": the note of the cut that was typed
// goes with what was typed.
TEST(Lannoitekortti, TheLengthNoteGoesWithTheCardGivenUp) {
  Perus perus(1);
  test::MessageScript script;
  script.acceptAll();
  QString hylattyna;
  test::onNextModal([&](QWidget* w) {
    test::click(w, "cmdUusi");
    test::typeText(w, QStringLiteral("txtNimi"), QStringLiteral("Oulun Typpilannoite Extra 27 NP"));
    test::click(w, "cmdHylkaa");
    // Read after giving up the card but before closing it, while the label still exists.
    hylattyna = test::textOf(w, QStringLiteral("lblPituus"));
    test::click(w, "cmdPeruuta");
  });
  perus.avaa();
  EXPECT_EQ(hylattyna, QString());
}

TEST(Lannoitekortti, APriceKeyStampsTodayAndLeadingZerosGoOnLeaving) {
  Perus perus(3);
  test::MessageScript script;
  test::onNextModal([&](QWidget* w) {
    // The card opens on row 1, so this is the price of L1. Prices show three decimals and a comma;
    // the decimals of a content depend on the field, as the next checks show.
    QLineEdit* hinta = kentta(w, "txtHinta");
    EXPECT_EQ(hinta->text(), QStringLiteral("0,500"));
    EXPECT_EQ(kentta(w, "txtRavinne_0")->text(), QStringLiteral("10,0"));
    EXPECT_EQ(kentta(w, "txtRavinne_3")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(test::control<QLabel>(w, QStringLiteral("lblPvm"))->text(),
              QStringLiteral("(päivitetty 01.01.2020)"));
    // Accepting is possible only after a change, and from the first key the list is locked so that
    // the card cannot be switched half edited.
    EXPECT_FALSE(test::control<QWidget>(w, QStringLiteral("cmdHyvaksy"))->isEnabled());
    hinta->selectAll();
    test::typeText(w, QStringLiteral("txtHinta"), QStringLiteral("007,5"));
    EXPECT_EQ(hinta->text(), QStringLiteral("007,5"));
    EXPECT_TRUE(test::control<QWidget>(w, QStringLiteral("cmdHyvaksy"))->isEnabled());
    EXPECT_FALSE(test::control<QWidget>(w, QStringLiteral("lstLannoitteet"))->isEnabled());
    // Sent directly to the field, so leaving it does not depend on the window system really moving
    // the focus.
    QFocusEvent pois(QEvent::FocusOut);
    QApplication::sendEvent(hinta, &pois);
    EXPECT_EQ(hinta->text(), QStringLiteral("7,5"));
    // A fifth character of a content is refused.
    QLineEdit* n = kentta(w, "txtRavinne_0");
    // "10,0" already fills the four characters, so without clearing no key would fit.
    n->clear();
    script.acceptAll();
    // The point is turned into a comma and counts as a character: "12,5" is full and the final 1
    // is refused. Unlike in the text boxes this is told in a message, hence the automatic answers
    // around it.
    test::typeText(w, QStringLiteral("txtRavinne_0"), QStringLiteral("12.51"));
    EXPECT_EQ(n->text(), QStringLiteral("12,5"));
    EXPECT_EQ(script.lastText(), QStringLiteral("Kentässä sallitaan enintään  4 merkkiä"));
    // Back to scripted answers, so that Yes is kept for the question about saving at the end.
    script.acceptAll(false);
    script.then(ui::Yes);
    test::click(w, "cmdHyvaksy");
    // A card changed elsewhere than in the price keeps its date.
    test::control<QListWidget>(w, QStringLiteral("lstLannoitteet"))->setCurrentRow(2);
    kentta(w, "txtNimi")->setText(QStringLiteral("Toinen"));
    test::click(w, "cmdHyvaksy");
    EXPECT_EQ(test::control<QListWidget>(w, QStringLiteral("lstLannoitteet"))->item(2)->text(),
              QStringLiteral("* Toinen  (L 1-1-1)"));
    test::click(w, "cmdOK");
  });
  perus.avaa();
  const std::vector<tLannoite> l = perus.tiedostossa();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_FLOAT_EQ(l[1].hinta, 7.5f);
  EXPECT_FLOAT_EQ(l[1].n, 12.5f);
  EXPECT_EQ(l[1].pvm.str(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
  // Saved in the same go as L1, but only its name was changed, so the old date must survive.
  EXPECT_EQ(l[2].pvm.str(), QStringLiteral("01.01.2020"));
  EXPECT_EQ(l[2].nimi.trimmed(), QStringLiteral("Toinen"));
}

TEST(Lannoitekortti, TickingOneProductLineUnticksTheOther) {
  Perus perus(2);
  test::MessageScript script;
  script.then(ui::Yes);
  test::onNextModal([&](QWidget* w) {
    auto* vede = test::control<QCheckBox>(w, QStringLiteral("chkZavoRuvo"));
    auto* zazazuv = test::control<QCheckBox>(w, QStringLiteral("chkZazazuvnLannoite"));
    // click() acts like the user and emits clicked; setChecked() would not, and a handler on that
    // signal would be skipped.
    vede->click();
    EXPECT_TRUE(vede->isChecked());
    zazazuv->click();
    EXPECT_TRUE(zazazuv->isChecked());
    EXPECT_FALSE(vede->isChecked());
    test::click(w, "cmdHyvaksy");
    test::click(w, "cmdOK");
  });
  perus.avaa();
  const std::vector<tLannoite> l = perus.tiedostossa();
  EXPECT_TRUE(l[1].bZazazuvnLannoite);
  EXPECT_FALSE(l[1].bVedeLannoite);
}

TEST(Lannoitekortti, DeletingTheThirdOfFiveMovesTheLaterOnesDown) {
  Perus perus(5);
  test::MessageScript script;
  // The first Yes confirms the deletion, the second the saving.
  script.then(ui::Yes).then(ui::Yes);
  test::onNextModal([&](QWidget* w) {
    auto* lista = test::control<QListWidget>(w, QStringLiteral("lstLannoitteet"));
    lista->setCurrentRow(0);
    // Row 0 stands for a new fertilizer, so there is nothing to delete.
    EXPECT_FALSE(test::control<QWidget>(w, QStringLiteral("cmdPoista"))->isEnabled());
    lista->setCurrentRow(3);
    test::click(w, "cmdPoista");
    EXPECT_EQ(script.lastText(), QStringLiteral("Haluatko poistaa lannoitteen L3  (L 1-1-1)"));
    // The selection moves to the row before the deleted one, and the boxes must follow it to L2.
    EXPECT_EQ(lista->currentRow(), 2);
    EXPECT_EQ(kentta(w, "txtNimi")->text().trimmed(), QStringLiteral("L2"));
    test::click(w, "cmdOK");
  });
  perus.avaa();
  const std::vector<tLannoite> l = perus.tiedostossa();
  // The placeholder and four fertilizers remain; L4 and L5 have each moved down one index with no
  // gap.
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[3].nimi.trimmed(), QStringLiteral("L4"));
  EXPECT_EQ(l[4].nimi.trimmed(), QStringLiteral("L5"));
}

TEST(Lannoitekortti, AddingToAPlanOfFortyGivesTheNextKeysAndWritesAll) {
  test::TempPlan plan;
  ASSERT_TRUE(TallennaLannoitteet(plan.path(), luettelo(40)));
  // The plan's own fertilizers are loaded into the global list before the card is opened on the
  // plan.
  ASSERT_TRUE(LueLannoitteet(plan.path(), gLannoitteet));
  test::MessageScript script;
  script.then(ui::Ok).then(ui::Yes);
  test::onNextModal([&](QWidget* w) {
    EXPECT_TRUE(test::control<QWidget>(w, QStringLiteral("lblPaivitysteksti"))->isVisibleTo(w));
    // Refused because none of the forty is marked as allowed. The card stays open, so the callback
    // can go on adding.
    test::click(w, "cmdOK");
    EXPECT_EQ(script.lastText(), QStringLiteral("Yhdenkään lannoitteen käyttö ei ole sallittu. "
                                                "Merkitse ainakin yksi lannoite sallituksi."));
    for (const char* nimi : {"Uusi A", "Uusi B"}) {
      test::click(w, "cmdUusi");
      tayta(w, QString::fromUtf8(nimi));
      test::click(w, "cmdHyvaksy");
    }
    test::click(w, "cmdOK");
  });
  QString tiedosto = plan.path();
  Lannoitekortti::NaytaKortti(QStringLiteral("PÄIVITYS"), QStringLiteral("KÄSIN"), QString(),
                              tiedosto);
  ASSERT_EQ(script.count(), 2);
  std::vector<tLannoite> l;
  ASSERT_TRUE(LueLannoitteet(plan.path(), l));
  // The placeholder, the forty from before and the two new ones. The new ones follow L40 in the
  // order they were accepted.
  ASSERT_EQ(l.size(), 43u);
  EXPECT_EQ(l[40].nimi.trimmed(), QStringLiteral("L40"));
  EXPECT_EQ(l[41].nimi.trimmed(), QStringLiteral("Uusi A"));
  EXPECT_EQ(l[42].nimi.trimmed(), QStringLiteral("Uusi B"));
  EXPECT_EQ(gLannoitteet.size(), 43u);
  // No Perus in this test, so the global list is emptied by hand.
  gLannoitteet.assign(1, tLannoite());
}

TEST(Lannoitekortti, AnUnreadableMasterCatalogueShowsNoCard) {
  Perus perus;
  // Leaves the table in place but without rows, which the card must treat as a catalogue it cannot
  // read.
  test::rawSql(perus.tiedosto, QStringLiteral("DELETE FROM LANNOITTEET"));
  test::MessageScript script;
  script.acceptAll();
  // No modal callback is queued, because the call should return after its messages without showing
  // a card.
  perus.avaa();
  ASSERT_EQ(script.count(), 2);
  EXPECT_EQ(script.lastText(),
            QStringLiteral("Lannoitetiedostoa ei pystytä lukemaan.\rKopioi alkuperäinen tiedosto "
                           "suunR90.db viimeiseltä toimituslevykkeeltä ohjelman hakemistoon ") +
                gOhjelmanAsetukset.sOhjelmaKansio);
}

// The calculator button has no text: where the desktop has no theme picture
// of a calculator, the program's own shows.
TEST(Lannoitekortti, TheCalculatorButtonShowsAPictureWithoutADesktopTheme) {
  Perus perus(1);
  QTemporaryDir tyhja;
  // These settings hold for the whole application, so they are remembered here and put back before
  // anything is asserted.
  const QStringList polut = QIcon::themeSearchPaths(), varapolut = QIcon::fallbackSearchPaths();
  const QString teema = QIcon::themeName(), varateema = QIcon::fallbackThemeName();
  // An empty folder and a theme name that does not exist leave the desktop no picture to offer.
  QIcon::setThemeSearchPaths({tyhja.path()});
  QIcon::setFallbackSearchPaths({});
  QIcon::setFallbackThemeName(QStringLiteral("eiole"));
  QIcon::setThemeName(QStringLiteral("eiole"));
  QImage kuva;
  test::onNextModal([&](QWidget* w) {
    auto* laskin = test::control<QPushButton>(w, QStringLiteral("cmdLaskin"));
    EXPECT_TRUE(laskin->text().isEmpty());
    kuva = laskin->icon().pixmap(16, 16).toImage();
    test::click(w, "cmdOK");
  });
  perus.avaa();
  QIcon::setThemeSearchPaths(polut);
  QIcon::setFallbackSearchPaths(varapolut);
  QIcon::setFallbackThemeName(varateema);
  QIcon::setThemeName(teema);
  // Comes after the settings are restored, because a failing ASSERT leaves the test at once.
  ASSERT_FALSE(kuva.isNull()) << "a blank button";
  // Both sides are brought to one pixel format, since images in different formats do not compare
  // equal.
  EXPECT_EQ(
      kuva.convertToFormat(QImage::Format_ARGB32),
      varastonKuva(QStringLiteral("ico16Laskin")).toImage().convertToFormat(QImage::Format_ARGB32));
}
