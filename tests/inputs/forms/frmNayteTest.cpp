// SPDX-License-Identifier: MIT
// The sample viewer on the offscreen platform, and the class pictures.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "inputs/forms/basLUOKAT_kuvakkeet.h"
#include "inputs/forms/frmNayte.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "platform/text/FixedText.h"
#include "platform/ui/forms/HelpWindow.h"
#include "platform/ui/forms/Twips.h"
#include "support/TempProgramFolder.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Builds a sample in which only the number, the main-sample mark and the K value vary. The other
// fields are the same in all, so a difference seen between two samples in the viewer comes from
// these three.
NayteRef nayte(const char* numero, bool paa, const char* kPit) {
  auto n = std::make_shared<clsViljavuusnayte>();
  n->naytNumero = QString::fromUtf8(numero);
  n->naytOnPaanayte = paa;
  n->naytMaalaji = QStringLiteral("HtS, hietasavi");
  n->naytMultavuus = QStringLiteral("m, multava");
  n->naytpHarvo = QStringLiteral("6.6");
  n->naytKPit = QString::fromUtf8(kPit);
  n->naytCuPit = QStringLiteral("-");
  return n;
}

class frmNayteTest : public ::testing::Test {};

// What the viewer shows, read while it is up.
struct Nakyma {
  QString otsikko, nimi, numero, maalaji, multavuus, monesko;
  bool paanayte = false, moneskoNakyy = false;
};

Nakyma lue(QWidget* d) {
  Nakyma n;
  n.otsikko = d->windowTitle();
  n.nimi = test::control<QLabel>(d, "lblLohkonNimi")->text();
  n.numero = test::control<QLabel>(d, "lblNaytteenNro")->text();
  n.maalaji = test::control<QLabel>(d, "lblMaalaji")->text();
  n.multavuus = test::control<QLabel>(d, "lblMultavuus")->text();
  // isHidden reads the label's own state, which does not depend on whether the window around it is
  // on the screen.
  n.paanayte = !test::control<QLabel>(d, "lblPaanayte")->isHidden();
  auto* monesko = test::control<QLabel>(d, "lblMoneskoNayte");
  n.monesko = monesko->text();
  n.moneskoNakyy = !monesko->isHidden();
  return n;
}

// Bar lengths are compared in twips, while Qt gives widget positions in pixels.
int twips(int px) {
  return qRound(ui::pixelsToTwips(px));
}

}  // namespace

TEST_F(frmNayteTest, FromThePlanWindowShowsTheParcelsMainSoilDataAndStepsThroughItsSamples) {
  gLohko.Lohko = QStringLiteral("Kotipelto");
  gLohko.Maalaji = QStringLiteral("HtS, hietasavi");
  gLohko.Multavuus = QStringLiteral("m, multava");  // padded: P is graded on the trimmed humus
  gLohko.pHarvo = QStringLiteral("6.6");
  gLohko.PPit = QStringLiteral("7.5");
  gLohko.KPit = QStringLiteral("250");
  gLohko.CuPit = QStringLiteral("0");
  // Three samples with a different K each: 250 and 150 should draw a bar and 0 should not. Only
  // the first is marked as the main sample.
  gLohkonNaytteet.LisaaNayte(nayte("12", true, "250"));
  gLohkonNaytteet.LisaaNayte(nayte("13", false, "150"));
  gLohkonNaytteet.LisaaNayte(nayte("14", false, "0"));

  // The viewer's controls can be read only while it is up, so the handler copies everything out
  // and the checks follow after the call has returned.
  Nakyma alussa;
  QList<Nakyma> selatut;
  QList<bool> kNakyy;
  int c = 0, x0 = 0, kVasen = 0, kLeveys = 0, pVasen = 0;
  bool cuNakyy = true;
  QColor kVari;
  test::onNextModal([&](QWidget* d) {
    alussa = lue(d);
    // c is the width of one column, in twips, measured between the first two vertical lines. x0 is
    // the centre line in pixels, since it is only compared with other pixel positions.
    c = twips(test::findControl(d, "linePysty_1")->x() - test::findControl(d, "linePysty_0")->x());
    x0 = test::findControl(d, "linePysty_3")->x();
    auto* k = test::control<QFrame>(d, "shaPalkki_3");
    kVasen = k->x();
    kLeveys = twips(k->width());
    kVari = k->palette().color(QPalette::Window);
    pVasen = test::findControl(d, "shaPalkki_2")->x();
    cuNakyy = !test::findControl(d, "shaPalkki_5")->isHidden();
    // One step more than there are samples, so that the return from the last to the first is seen
    // too.
    for (int i = 0; i < 4; ++i) {
      test::click(d, "cmdSelaa");
      selatut << lue(d);
      kNakyy << !test::findControl(d, "shaPalkki_3")->isHidden();
    }
    test::click(d, "cmdSulje");
  });
  EXPECT_TRUE(NaytaLohkonNaytteet(nullptr));

  EXPECT_EQ(alussa.otsikko, "Viljavuusnäyte");
  EXPECT_EQ(alussa.nimi, "Kotipelto");
  // The first view is the parcel's own data and not a sample: no map number and no "näyte n/3".
  // The first step therefore leads to sample 1, not to sample 2.
  EXPECT_EQ(alussa.numero, "Nro.kartalla: -");
  EXPECT_TRUE(alussa.paanayte);
  EXPECT_EQ(alussa.maalaji, "HtS, hietasavi");
  EXPECT_EQ(alussa.multavuus, "m");
  EXPECT_FALSE(alussa.moneskoNakyy);
  // K 250 "Tyydyttävä" (200 to 300): half a column of green from the centre.
  EXPECT_EQ(kVasen, x0);
  // (250 - 200) / (300 - 200) = 0.5 of a column. The tolerance of 15 twips is one pixel at 96 dpi
  // and takes up the rounding to whole pixels.
  EXPECT_NEAR(kLeveys, c / 2, 15);
  EXPECT_EQ(kVari, QColor(0, 0xC0, 0));
  // P 7.5 "Tyydyttävä" on the trimmed humus, so its bar starts at the centre too.
  EXPECT_EQ(pVasen, x0);
  // A value of 0 hides the bar altogether instead of drawing one at the lowest class.
  EXPECT_FALSE(cuNakyy);

  ASSERT_EQ(selatut.size(), 4);
  const char* numerot[] = {"12", "13", "14", "12"};
  const char* paikat[] = {"näyte 1/3", "näyte 2/3", "näyte 3/3", "näyte 1/3"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(selatut[i].nimi, "Kotipelto");
    EXPECT_EQ(selatut[i].numero, QStringLiteral("Nro.kartalla: ") + numerot[i]);
    EXPECT_EQ(selatut[i].monesko, QString::fromUtf8(paikat[i]));
    EXPECT_TRUE(selatut[i].moneskoNakyy);
    // True at i = 0 and i = 3, which both show sample 12, the only main sample.
    EXPECT_EQ(selatut[i].paanayte, i % 3 == 0);
  }
  // K by step is 250, 150, 0 and again 250: the bar goes with the third sample and must come back
  // with the next one.
  EXPECT_EQ(kNakyy, QList<bool>({true, true, false, true}));
}

TEST_F(frmNayteTest, RedBarEndsAtTheCentreAndEachWindowStartsAtTheFirstSample) {
  gLohkonNaytteet.LisaaNayte(nayte("7", false, "150"));
  gLohkonNaytteet.LisaaNayte(nayte("8", true, "250"));
  // Two windows in turn over the same collection. The second must start from sample 7 again, so
  // the place reached in one window may not carry over to the next.
  for (int kerta = 0; kerta < 2; ++kerta) {
    Nakyma n;
    int x0 = 0, oikea = 0;
    QColor vari;
    test::onNextModal([&](QWidget* d) {
      n = lue(d);
      x0 = test::findControl(d, "linePysty_3")->x();
      auto* k = test::control<QFrame>(d, "shaPalkki_3");
      // A bar below the middle class grows leftwards, so it is the right edge that must meet the
      // centre line.
      oikea = k->x() + k->width();
      vari = k->palette().color(QPalette::Window);
      d->close();
    });
    frmNayte ikkuna;
    EXPECT_TRUE(ikkuna.SelaaNaytteita(&gLohkonNaytteet, QStringLiteral("Rantapelto")));
    EXPECT_EQ(n.nimi, "Rantapelto");
    EXPECT_EQ(n.numero, "Nro.kartalla: 7");
    EXPECT_EQ(n.monesko, "näyte 1/2");
    EXPECT_FALSE(n.paanayte);
    // K 150 "Välttävä" (100 to 200): red, ending at the centre.
    EXPECT_EQ(oikea, x0);
    EXPECT_EQ(vari, QColor(0xFF, 0, 0));
  }
}

// The crop windows browse with the parcel's fixed-width name field: the
// viewer names the parcel as its own window does, without the padding, at
// the first sample and after stepping.
TEST_F(frmNayteTest, BrowsingFromACropWindowNamesTheParcelWithoutItsPadding) {
  gLohkonNaytteet.LisaaNayte(nayte("7", false, "150"));
  gLohkonNaytteet.LisaaNayte(nayte("8", true, "250"));
  const text::FixedText<20> nimi(QStringLiteral("Ölkkylä"));
  // Makes sure that the name really is padded, here from 7 characters to 20. With an unpadded name
  // the test would pass without proving anything.
  ASSERT_EQ(nimi.str().size(), 20);
  QStringList nimet;
  test::onNextModal([&](QWidget* d) {
    // Read once before and once after stepping, as the name has to come out trimmed on both paths.
    nimet << lue(d).nimi;
    test::click(d, "cmdSelaa");
    nimet << lue(d).nimi;
    d->close();
  });
  frmNayte ikkuna;
  EXPECT_TRUE(ikkuna.SelaaNaytteita(&gLohkonNaytteet, nimi.str()));
  EXPECT_EQ(nimet, (QStringList{"Ölkkylä", "Ölkkylä"}));
}

TEST_F(frmNayteTest, BrowsingAnEmptyCollectionShowsNothingAndNoBox) {
  Nakyma n;
  test::onNextModal([&](QWidget* d) {
    // With no samples to step to, the button must leave the shown data as it is: the number is
    // still the "5" that the caller gave, and no place is counted.
    test::click(d, "cmdSelaa");
    n = lue(d);
    test::click(d, "cmdSulje");
  });
  frmNayte ikkuna;
  EXPECT_TRUE(ikkuna.NaytaNaytteenTiedot(&gLohkonNaytteet, "Uusi", "5", "Sr, sora", "-", 0, 0, 0, 0,
                                         0, 0, 0, 0, 0));
  EXPECT_EQ(n.numero, "Nro.kartalla: 5");
  EXPECT_FALSE(n.moneskoNakyy);
  EXPECT_FALSE(n.paanayte);
  EXPECT_EQ(n.multavuus, "");
  EXPECT_EQ(ikkuna.naytepaikka(), 0);
}

TEST_F(frmNayteTest, HelpOpensItsOwnPage) {
  test::TempProgramFolder kansio;
  ui::installHelp(kansio.file("help"));
  // Stays 0 if no help window opens, so the test then fails at its checks instead of reading
  // through a null pointer.
  int konteksti = 0;
  QString sivu;
  test::onNextModal([&](QWidget* d) {
    test::click(d, "cmdOhje");
    if (ui::HelpWindow* w = ui::helpWindow()) {
      konteksti = w->context();
      sivu = QFileInfo(w->pagePath()).fileName();
    }
    test::click(d, "cmdSulje");
  });
  frmNayte ikkuna;
  ikkuna.NaytaNaytteenTiedot(nullptr, "Pelto", "1", "Sr, sora", "-", 0, 0, 0, 0, 0, 0, 0, 0, 0);
  // Closes the help window before the temporary folder that holds its pages goes out of scope at
  // the end of the test.
  ui::closeHelp();
  EXPECT_EQ(konteksti, 4955);
  // The page is named after the help context number.
  EXPECT_EQ(sivu, "4955.html");
}

TEST_F(frmNayteTest, ClassIconsLargeOnLightGreySmallOtherwiseAndTheParcelsSevenClasses) {
  QLabel kuva;
  // The trailing spaces stand for a fixed-width field: the class must be recognised with its
  // padding on.
  AsetaLuokanKuvake(&kuva, QStringLiteral("Hyvä        "), kVaaleanHarmaa);
  EXPECT_EQ(kuva.property(kKuvakepaikka).toInt(), 2);
  // The size is kept before the label gets its second picture, so the two sizes can be compared;
  // the background colour given decides between them.
  const int suuri = kuva.pixmap().width();
  AsetaLuokanKuvake(&kuva, QStringLiteral("-"), QColor(Qt::white));
  EXPECT_EQ(kuva.property(kKuvakepaikka).toInt(), 7);
  EXPECT_LT(kuva.pixmap().width(), suuri);

  // Each nutrient gets a different class, so a picture set on the wrong label shows up as a wrong
  // number.
  gLohko.p = QStringLiteral("Huono");
  gLohko.k = QStringLiteral("Huononlainen");
  gLohko.Cu = QStringLiteral("Välttävä");
  gLohko.B = QStringLiteral("Tyydyttävä");
  gLohko.Mn = QStringLiteral("Hyvä");
  gLohko.Zn = QStringLiteral("Korkea");
  gLohko.Mg = QStringLiteral("-");
  QLabel kuvat[7];
  std::array<QLabel*, 7> imgKuvake;
  // The array only points to the labels, which live on the stack of this test.
  for (int i = 0; i < 7; ++i) imgKuvake[std::size_t(i)] = &kuvat[i];
  AsetaViljavuuskuvakkeet(imgKuvake);
  // In the order p, k, Cu, B, Mn, Zn, Mg. The classes run from "Korkea" as 1 down to "Huono" as 6,
  // and "-" is 7.
  const int odotetut[] = {6, 5, 4, 3, 2, 1, 7};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(kuvat[i].property(kKuvakepaikka).toInt(), odotetut[i]) << i;
    EXPECT_EQ(kuvat[i].pixmap().width(), suuri) << i;
  }
}
