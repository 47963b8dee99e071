// SPDX-License-Identifier: MIT
// The map window's texts, measuring and printing: the topic rules of the
// text commands, the rotation bar and degrees box, the deleted wording, the
// limits of the text boxes and dialogs, the live length of a route, and the
// map printed to a PDF.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include "map/Karttaikkuna.h"
#include "map/basKartta.h"
#include "map/basKartta_muokkaus.h"
#include "map/basKartta_tausta.h"
#include "map/basKartta_tekstit.h"
#include "map/forms/frmKartta.h"
#include "map/forms/frmKarttaPrint.h"
#include "map/forms/frmTeksti.h"
#include "map/forms/frmTulos.h"
#include "planwindow/PlanWindowState.h"
#include "platform/report/forms/PrintService.h"
#include "support/BmpFiles.h"
#include "support/MessageScript.h"
#include "support/ScriptedCanvasInput.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"
#include "support/forms/MapWindowFixture.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Drives the map window's own controls and command slots, then compares the widgets with the
// records read back from the map's table. A test queues pointer input in syote, and message
// answers where a box is expected, before it starts a command, because the command uses them up
// before the click returns. The fixture's helpers go round the window: one puts a text straight
// into a layer and gives back its key, the other reads the record of such a key. A hook on
// syote.whileWaiting looks at the window in the middle of a command, while it waits for a point.
class MapTextCommands : public test::MapWindowFixture {
 protected:
  QString lisaaTeksti(const QString& kerros, const QString& teksti, double x, double y) {
    // LisaaTeksti needs somebody to ask; this one declines both questions, so the wording is
    // handed over in laatikko instead.
    struct Ei : TekstienKysymykset {
      bool PyydaTeksti(QString&, int, const QString&, const QString&, const QString&) override {
        return false;
      }
      bool MuotoileTekstia(tTekstityyli&) override { return false; }
    } ei;
    cad::CadCanvas c;
    // A private canvas and input script, so that the window's syote keeps its queue and its list
    // of prompts untouched.
    test::ScriptedCanvasInput s;
    s.click(x, y);
    c.setInputSource(&s);
    QString laatikko = teksti;
    bool peruttu = false;
    return LisaaTeksti(taulu, kerros, c, peruttu, laatikko, ei);
  }
  // The outcome of LueKuviontietue is not looked at, so a test has to compare a field whose
  // expected value differs from the one in a fresh Kuviontietue.
  Kuviontietue tietue(const QString& kerros, const QString& avain) {
    cad::CadCanvas c;
    Kuviontietue t;
    LueKuviontietue(true, taulu, c, KerroksenTunnusNimella(taulu, kerros, c), avain, t);
    return t;
  }
};

}  // namespace

TEST_F(MapTextCommands, AddNeedsATopicAndShowsItsLayer) {
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  // No topic is chosen yet: the command stops at the message, and no point is queued for it.
  ohjain<QPushButton>("cmdLisaaTeksti")->click();
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Valitse listasta lisättävä tekstin aihe"));
  ohjain<QComboBox>("cmbLisattavanAihe")->setCurrentIndex(3);  // "Hoito"
  ohjain<QLineEdit>("txtLisattava")->setText(QStringLiteral("Ruiskutus"));
  // Queued before the click, since the command asks for its point while the click is still
  // running.
  syote.click(100, 100);
  ohjain<QPushButton>("cmdLisaaTeksti")->click();
  // Adding a text ticks the show box of its topic, index 3 here, so that the new text does not
  // land on a hidden layer.
  EXPECT_TRUE(ohjain<QCheckBox>("chkNaytaTeksti_3")->isChecked());
  EXPECT_TRUE(ohjain<QLineEdit>("txtLisattava")->text().isEmpty());
  EXPECT_FALSE(w->mbToimintoKesken);
  // The topic alone decided the layer: index 3 leads to HOITO_TXT, where the text has the key G1.
  EXPECT_EQ(tietue(QStringLiteral("HOITO_TXT"), QStringLiteral("G1")).text,
            QStringLiteral("Ruiskutus"));
}

TEST_F(MapTextCommands, TextCommandsWithoutATickedTopicRefuse) {
  // Starts from no ticked topic, whatever the window ticked when it opened.
  for (QCheckBox* c : w->findChildren<QCheckBox*>())
    if (c->objectName().startsWith(QLatin1String("chkNaytaTeksti_"))) c->setChecked(false);
  test::MessageScript viestit;
  for (int n = 1; n <= 5; ++n) {
    // One answer for each round, as each of the five commands shows its own refusal.
    viestit.then(ui::Ok);
    w->cmdEditoiTekstia_Click(n);
    EXPECT_EQ(viestit.lastText(),
              QStringLiteral("Osoita ensin valintaruudun avulla mitä kartan tekstiaihetta "
                             "käsitellään."))
        << n;
  }
  // The refusal comes before any pointing: not one of the commands asked for a place on the map.
  EXPECT_TRUE(syote.prompts.isEmpty());
}

TEST_F(MapTextCommands, RotationBarWrapsAndTheDegreesBoxSetsIt) {
  const QString a = lisaaTeksti(QStringLiteral("LOHKOT_TXT"), QStringLiteral("Pelto 1"), 50, 50);
  auto* palkki = ohjain<QScrollBar>("hsbKierra");
  auto* asteet = ohjain<QLineEdit>("txtAstetta");
  // Pairs of degrees box and bar, such as "359/359", which show that the two follow each other.
  QStringList nahty;
  syote.whileWaiting = [&](const QString& kehote) {
    // The hook runs at every wait. The first one picks the text; the turning is on during the wait
    // with this prompt.
    if (kehote != QLatin1String("Napsautus=lopeta")) return;
    EXPECT_FALSE(palkki->isHidden());
    EXPECT_FALSE(asteet->isReadOnly());
    // QScrollBar clamps setValue to its range, so the range must reach past both ends of the
    // circle for the wrap to work: -1 becomes 359, and 360 becomes 0.
    palkki->setValue(-1);
    nahty << asteet->text() + QLatin1Char('/') + QString::number(palkki->value());
    palkki->setValue(360);
    nahty << asteet->text() + QLatin1Char('/') + QString::number(palkki->value());
    // The typed figure has to replace the old 0, not to be added to it.
    asteet->selectAll();
    test::typeText(w, QStringLiteral("txtAstetta"), QStringLiteral("365"));
    EXPECT_EQ(asteet->text(), QStringLiteral("365"));
    // Typing alone leaves 365 in the box; Return applies it, and a full turn is taken off: 365 -
    // 360 = 5.
    test::pressKey(w, QStringLiteral("txtAstetta"), Qt::Key_Return);
    nahty << asteet->text() + QLatin1Char('/') + QString::number(palkki->value());
  };
  // The first click picks the text placed at (50, 50), one unit beside its point, and the second
  // ends the turning.
  syote.click(51, 50).click(0, 0);
  w->cmdEditoiTekstia_Click(4);
  EXPECT_EQ(nahty,
            (QStringList{QStringLiteral("359/359"), QStringLiteral("0/0"), QStringLiteral("5/5")}));
  EXPECT_EQ(tietue(QStringLiteral("LOHKOT_TXT"), a).vx2, QStringLiteral("5"));
  // Outside the turning the box is empty and locked and the bar is back at 0, so neither shows the
  // angle of a text already left.
  EXPECT_TRUE(asteet->text().isEmpty());
  EXPECT_TRUE(asteet->isReadOnly());
  EXPECT_EQ(palkki->value(), 0);
}

TEST_F(MapTextCommands, RepeatedDeleteShowsTheDeletedWordingBetweenDeletions) {
  lisaaTeksti(QStringLiteral("LOHKOT_TXT"), QStringLiteral("Nimi 1"), 50, 50);
  ohjain<QCheckBox>("chkToistaTeksti")->setChecked(true);
  QString valilla;
  syote.whileWaiting = [&](const QString&) {
    // The second prompt comes after the first deletion, and that is when the wording has to be
    // readable.
    if (syote.prompts.size() == 2) valilla = ohjain<QLineEdit>("txtLisattava")->text();
  };
  test::MessageScript viestit;
  viestit.then(ui::Yes);
  // With repeating on, the command asks for another text after each deletion; the cancel ends it,
  // and the wording is cleared from the box.
  syote.click(51, 50).cancel();
  w->cmdEditoiTekstia_Click(5);
  EXPECT_EQ(valilla, QStringLiteral("Poistettiin: Nimi 1"));
  EXPECT_TRUE(ohjain<QLineEdit>("txtLisattava")->text().isEmpty());
}

TEST_F(MapTextCommands, TextBoxTakesFortyCharactersOfTheMapsCodePage) {
  test::MessageScript viestit;
  viestit.acceptAll();
  // 45 keys against a limit of 40: the first 40 go in, and the last 5 each bring a message.
  test::typeText(w, QStringLiteral("txtLisattava"), QString(45, u'a'));
  EXPECT_EQ(ohjain<QLineEdit>("txtLisattava")->text().size(), 40);
  EXPECT_EQ(viestit.count(), 5);  // each key over the limit
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Kentässä sallitaan enintään 40 merkkiä"));
  // A full box would refuse the next keys for their number, so it is emptied before the characters
  // themselves are tried.
  ohjain<QLineEdit>("txtLisattava")->clear();
  // Ä and ä are taken, while the Greek capital omega is dropped without stopping the others.
  test::typeText(w, QStringLiteral("txtLisattava"), QStringLiteral("Ää") + QChar(0x03A9));
  EXPECT_EQ(ohjain<QLineEdit>("txtLisattava")->text(), QStringLiteral("Ää"));
}

TEST(MapTextDialog, LimitsAndTheEmptyTextQuestion) {
  QString tulos;
  // 45 characters cannot be typed (the 41st is told, once); a character the
  // map lacks is refused.
  test::onNextModal([](QWidget* d) {
    test::MessageScript pituus;
    pituus.acceptAll();
    test::typeText(d, QStringLiteral("txtTeksti"), QString(45, u'x'));
    // The dialog is quieter than the window's own text box: keys 41 to 45 bring one message
    // together, not five.
    EXPECT_EQ(pituus.texts(), QStringList{"Kentässä sallitaan enintään  40 merkkiä"});
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtTeksti")).size(), 40);
    test::typeText(d, QStringLiteral("txtTeksti"), QString(QChar(0x4E2D)));
    test::click(d, QStringLiteral("cmdHyvaksy"));
  });
  // The call returns when the dialog has closed, so the action on it has to be registered first.
  EXPECT_TRUE(frmTeksti::PyydaTeksti(tulos, 40, QStringLiteral("Anna")));
  EXPECT_EQ(tulos, QString(40, u'x'));
  // An old text longer than the limit is cut on acceptance.
  test::onNextModal([](QWidget* d) {
    // The third argument is the guiding label; the fourth, below, is the text the dialog opens
    // with.
    EXPECT_EQ(test::textOf(d, QStringLiteral("lblOpaste")), QStringLiteral("Opaste"));
    test::click(d, QStringLiteral("cmdHyvaksy"));
  });
  EXPECT_TRUE(frmTeksti::PyydaTeksti(tulos, 40, QStringLiteral("Opaste"), QString(45, u'v')));
  EXPECT_EQ(tulos, QString(40, u'v'));
  // Empty: "No" keeps the dialog, "Yes" counts as a cancel.
  test::MessageScript viestit;
  // One answer for each press of cmdHyvaksy on the empty box.
  viestit.then(ui::No).then(ui::Yes);
  test::onNextModal([](QWidget* d) {
    test::click(d, QStringLiteral("cmdHyvaksy"));
    EXPECT_TRUE(d->isVisible());
    test::click(d, QStringLiteral("cmdHyvaksy"));
  });
  EXPECT_FALSE(frmTeksti::PyydaTeksti(tulos, 40));
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Tekstiä ei ole, onko oikein? "));
}

TEST(MapPrintDialog, ScaleOutsideTheRangeIsRefused) {
  // Both ends of the range belong to it: 100 and 90000 pass, 99 and 90001 do not.
  const struct {
    const char* mittakaava;
    bool kelpaa;
  } cases[] = {{"99", false}, {"90001", false}, {"100", true}, {"90000", true}};
  for (const auto& k : cases) {
    test::MessageScript viestit;
    if (!k.kelpaa) viestit.then(ui::Ok);
    test::onNextModal([&](QWidget* d) {
      EXPECT_EQ(test::textOf(d, QStringLiteral("txtScale")), QStringLiteral("5000"));
      test::click(d, QStringLiteral("optPrtScale_3"));
      // The box opens with 5000, and the typed figure must replace it: the result below is 100,
      // not 5000100.
      test::typeText(d, QStringLiteral("txtScale"), QString::fromLatin1(k.mittakaava));
      test::typeText(d, QStringLiteral("txtOtsikko"), QStringLiteral("Pellot"));
      test::click(d, QStringLiteral("cmdTulosta"));
      // A refused scale leaves the dialog open, so it is cancelled here; otherwise NaytaPrint
      // would not return.
      if (!k.kelpaa) test::click(d, QStringLiteral("cmdPeruuta"));
    });
    // Starting values that differ from the expected results, so that a value left unwritten fails
    // the checks: the corners sum to 4 here and to 0 after an accepted dialog, and tausta turns
    // from true to false.
    double scala = 0, undis = 0, x1 = 1, y1 = 1, x2 = 1, y2 = 1;
    QString otsikko;
    bool tausta = true;
    EXPECT_EQ(frmKarttaPrint::NaytaPrint(scala, undis, x1, y1, x2, y2, otsikko, tausta), k.kelpaa)
        << k.mittakaava;
    if (k.kelpaa) {
      EXPECT_EQ(scala, QString::fromLatin1(k.mittakaava).toDouble());
      EXPECT_EQ(undis, 1000);
      EXPECT_EQ(x1 + y1 + x2 + y2, 0);
      EXPECT_EQ(otsikko, QStringLiteral("Pellot"));
      EXPECT_FALSE(tausta);
    } else {
      EXPECT_EQ(viestit.lastText(), QStringLiteral("Anna mittakavaksi arvo 100..90000"));
    }
  }
}

TEST_F(MapTextCommands, MapPrintsToAPdfWithItsTitle) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("kartta.pdf"));
  // With the probe denying a printer the map goes to a PDF, whose name the file question supplies.
  report::setPrinterProbe([] { return false; });
  report::setPdfFileQuestion([&](QWidget*, const QString&) { return pdf; });
  test::MessageScript viestit;
  viestit.then(ui::Ok).then(ui::Ok);
  test::onNextModal([](QWidget* d) {
    test::click(d, QStringLiteral("optPrtScale_2"));  // 1:10000: the 400 x 800 m map fits
    test::typeText(d, QStringLiteral("txtOtsikko"), QStringLiteral("Kotitila"));
    test::click(d, QStringLiteral("cmdTulosta"));
  });
  ohjain<QPushButton>("cmdTulosta")->click();
  // Both hooks outlive the test unless taken away, and the file question refers to the local pdf.
  // They are reset before the ASSERT, which may leave the test early.
  report::setPrinterProbe(nullptr);
  report::setPdfFileQuestion(nullptr);
  EXPECT_EQ(viestit.texts().value(0), QStringLiteral("Tarkista että kirjoitin on kytketty."));
  ASSERT_TRUE(QFileInfo::exists(pdf));
  EXPECT_TRUE(test::pdfText(pdf).contains(QStringLiteral("Kotitila")));
  EXPECT_FALSE(w->mbToimintoKesken);
}

TEST_F(MapTextCommands, RouteShowsItsLiveLengthAndLeavesNoTemporaryTableUnlessKept) {
  ohjain<QCheckBox>("chkTallennaTilapaiset")->setChecked(false);
  QStringList elavat;
  syote.whileWaiting = [&](const QString&) {
    // The pointer 30 m right of the last fixed point.
    Q_EMIT w->ocxKartta().PointerMoved(w->mittaus.mdAlkuX + 30, w->mittaus.mdAlkuY);
    elavat << ohjain<QLabel>("lblMitta_0")->text();
  };
  // Arranged before the click, since the result window opens while the command is still running.
  hyvaksyTulos("cmdSulje");
  syote.click(100, 100).click(130, 140).cancel();
  ohjain<QPushButton>("cmdArvioi_1")->click();
  EXPECT_EQ(elavat.value(1), QStringLiteral("Matka: 30,0 m"));
  // The fixed leg from (100, 100) to (130, 140) is 50 m, as 30 and 40 are its sides; with the
  // pointer 30 m further on, the live length is 80.
  EXPECT_EQ(elavat.value(2), QStringLiteral("Matka: 80,0 m"));
  EXPECT_EQ(frmTulos::tulos()->windowTitle(), QStringLiteral("Matkan pituus"));
  // The moving leg does not count in the result: 50 m remains when the cancel ends the route.
  EXPECT_EQ(frmTulos::tulos()->pituusteksti(), QStringLiteral(" 50 m"));
  EXPECT_FALSE(QFileInfo::exists(Mittaustaulu() + QStringLiteral(".dbf")));
  EXPECT_FALSE(w->mbToimintoKesken);
}

TEST_F(MapTextCommands, ColourAndSizeOpenTheFormatDialogOnTheTextsOwnColour) {
  const QString a = lisaaTeksti(QStringLiteral("LOHKOT_TXT"), QStringLiteral("Pelto 1"), 50, 50);
  {
    cad::CadCanvas c;
    Kuviontietue oma;
    oma.ecolor = QStringLiteral("9");
    KirjoitaKuviontietue(true, taulu, c,
                         KerroksenTunnusNimella(taulu, QStringLiteral("LOHKOT_TXT"), c), a, oma);
  }
  // Without a ticked topic the command would refuse before it looked for the text.
  ohjain<QCheckBox>("chkNaytaTeksti_0")->setChecked(true);
  test::MessageScript viestit;
  viestit.acceptAll();
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(d->objectName(), QStringLiteral("frmMuutos"));
    // Accepted with nothing changed, so the dialog writes back the colour it opened on; had it
    // opened on another one, the 9 would be lost.
    test::click(d, QStringLiteral("cmdHyvaksy"));
  });
  syote.click(51, 50);
  w->cmdEditoiTekstia_Click(2);
  EXPECT_EQ(tietue(QStringLiteral("LOHKOT_TXT"), a).ecolor, QStringLiteral("9"));
  EXPECT_FALSE(w->mbToimintoKesken);
}

TEST_F(MapTextCommands, KeptFiguresShowOverTheMapWhileKeptOn) {
  // A distance kept in the temporary table ("Tallenna tilapäiset kuviot" is on).
  hyvaksyTulos("cmdSulje");
  syote.click(10, 10).click(40, 50);
  ohjain<QPushButton>("cmdArvioi_2")->click();
  ASSERT_TRUE(QFileInfo::exists(Mittaustaulu() + QStringLiteral(".dbf")));
  // Recognises the kept distance by its starting point, (10, 10), among the lines on display.
  const auto viivoja = [this] {
    int n = 0;
    for (const cad::Drawable& d : w->ocxKartta().displayList())
      n += d.kind == cad::Drawable::Line && d.a == QPointF(10, 10) ? 1 : 0;
    return n;
  };
  ohjain<QCheckBox>("chkNaytaKerrokset_0")->click();  // a refresh without "Pidä päällä"
  // The refresh took the line off the display.
  EXPECT_EQ(viivoja(), 0);
  ohjain<QCheckBox>("chkTilapaisetPaalla")->click();
  // Ticking the box brings the line back at once, without a new measurement.
  EXPECT_EQ(viivoja(), 1);
}
