// SPDX-License-Identifier: MIT
// The manure use dialog driven as a user would: the figures of a spreading,
// what stays between openings, the method against the window, the chain of
// leaving the amount for "Hyväksy", the refusals and the entry it stores.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>

#include "app/ManureUseHooks.h"
#include "frame/PERUS.h"
#include "inputs/forms/ManureDialogs.h"
#include "inputs/forms/frmLanta.h"
#include "inputs/forms/frmSyyslannat.h"
#include "plandb/NameLists.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLantalaji.h"
#include "plandb/tLohko.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/text/Number.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "support/ManureTypes.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/ShownBox.h"

using namespace ralvo;

namespace {

// Types: 1 per tonne at 800 kg/m3, 2 cattle slurry per m3, 3 per tonne
// without a bulk density.
class ManureDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    AlustaNimilistat();
    gLantalajit = {test::lantatyyppi(104, "-", 0, 0, 0, 0, 0, false),
                   test::lantatyyppi(3, "Naudan kuivikelanta", 3.0f, 1.0f, 4.0f, 5.0f, 800, true),
                   test::lantatyyppi(2, "Naudan lietelanta", 2.0f, 0.5f, 3.0f, 4.0f, 1000, false),
                   test::lantatyyppi(1, "Oma seos", 3.0f, 1.0f, 4.0f, 5.0f, 0, true)};
    gLohko.keyLohko = 1;
    gLohko.Pala = 2;
  }
  void TearDown() override { frmLanta::pura(); }

  // Opens the dialog with needs N 80, P 10, K 50 (support limits N 80, P 10)
  // and runs the steps; an open dialog is then cancelled.
  std::int16_t avaa(const std::function<void(frmLanta&)>& vaiheet,
                    Suunnitteluikkuna ikkuna = Suunnitteluikkuna::Vilja,
                    std::int16_t pakotettu = 0) {
    test::onNextModal([&](QWidget* d) {
      auto* f = qobject_cast<frmLanta*>(d);
      ASSERT_NE(f, nullptr);
      vaiheet(*f);
      if (f->isVisible()) f->Peruuta_Click();
    });
    return AvaaLantalomake(ikkuna, 80, 10, 50, 80, 10, pakotettu);
  }
};

QString leima(frmLanta& f, const char* nimi) {
  return test::control<QLabel>(&f, nimi)->text();
}

void kirjoita(frmLanta& f, const char* nimi, const QString& arvo) {
  test::control<QLineEdit>(&f, nimi)->selectAll();
  test::typeText(&f, nimi, arvo);
}

}  // namespace

TEST_F(ManureDialog, LeavingTheAmountForHyvaksyAcceptsOnceAndTheEntryStoresWithThePlan) {
  test::TempPlan plan;
  test::MessageScript s;
  const std::int16_t vastaus = avaa([&](frmLanta& f) {
    EXPECT_EQ(f.windowTitle(), "Lannan käyttö");
    EXPECT_EQ(leima(f, "lblEuTarve_0"), "80");
    EXPECT_EQ(leima(f, "lblEuErotus_0"), " 80");
    f.lstLantalaji_Click(1);
    EXPECT_EQ(leima(f, "lblRavinnepitoisuus"), "Ravinnepitoisuus, kg/t");
    EXPECT_EQ(leima(f, "lblMaara"), "Määrä, t/ha");
    EXPECT_EQ(test::control<QLineEdit>(&f, "Pitoisuus_0")->text(), "3,00");
    f.lstLevitystapa_Click(1);
    kirjoita(f, "txtMaara", "20");
    EXPECT_EQ(leima(f, "lblEuSaanti_0"), " 60");
    EXPECT_EQ(leima(f, "lblEuSaanti_1"), " 17");
    EXPECT_EQ(leima(f, "lblSaanti_2"), " 80");
    EXPECT_EQ(leima(f, "lblEuErotus_0"), " 20");
    EXPECT_EQ(leima(f, "lblEuYlitys_0"), " 0");
    EXPECT_EQ(leima(f, "lblEuYlitys_1"), " 7");
    EXPECT_EQ(leima(f, "lblYlitys_2"), " 30");
    EXPECT_EQ(leima(f, "lblKokonaisN"), "100");
    // The needs exceeded, then accepted: the press that moved the focus
    // accepts, the click that follows it does not again.
    s.then(ui::Ok);
    f.txtMaara_LostFocus(f.cmdOK);
    EXPECT_EQ(s.texts(), QStringList{"Ravinteen tarve ylittyy: \n K  30 kg:lla\n Ymp. tuen "
                                     "mukainen tarve ylittyy: \n P  7 kg:lla"});
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(leima(f, "lblvarastoaJaljella"), "450");  // 500 - 25 m3/ha x 2 ha
    f.cmdOK_Click();
  });
  EXPECT_EQ(vastaus, -1);
  ASSERT_EQ(gLannat.LevityskertojenLkm(), 1);
  const clsLanta tehty = *gLannat.HaeLanta(1);
  EXPECT_EQ(tehty.lantanimi.trimmed(), "Naudan kuivikelanta");
  EXPECT_EQ(tehty.milleLevityskerralle, 1);
  EXPECT_EQ(tehty.keyLantalaji, 3);
  EXPECT_EQ(tehty.hyvKayttoN, 90);
  EXPECT_EQ(tehty.hyvKayttoP, 85);
  EXPECT_EQ(tehty.saantiEuN, 60);
  EXPECT_EQ(tehty.tilPaino, 800);
  EXPECT_EQ(tehty.maaranIlmoitustapa, -1);

  std::int32_t viimeinen = 0;
  ASSERT_TRUE(TallennaSuunnitelmanLannat(plan.path(), 1, 7, viimeinen));
  gLannat.PoistaKaikkiLannat();
  ASSERT_TRUE(LueLohkonLannat(plan.path(), 1));
  ASSERT_EQ(gLannat.LevityskertojenLkm(), 1);
  clsLanta luettu = *gLannat.HaeLanta(1);
  EXPECT_EQ(luettu.keyLanta, viimeinen);
  EXPECT_EQ(luettu.fKeyLohko, 1);
  EXPECT_EQ(luettu.fKeySuunnitelma, 7);
  luettu.keyLanta = luettu.fKeyLohko = luettu.fKeySuunnitelma = 0;
  EXPECT_EQ(luettu, tehty);
}

TEST_F(ManureDialog, RefusalsKeepTheDialogOpenAndAppendNothing) {
  test::MessageScript s;
  avaa([&](frmLanta& f) {
    // No type: the first step of the acceptance.
    s.then(ui::Ok);
    f.cmdOK_Click();
    EXPECT_EQ(s.lastText(), "Valitse lantantalaji.");
    f.lstLantalaji_Click(1);
    f.lstLevitystapa_Click(1);
    // An amount computed from a need may leave the box's range far behind.
    kirjoita(f, "Pitoisuus_0", "0.01");
    f.cmdMaara_Click(0);
    EXPECT_EQ(f.txtMaara->text(), "8000");
    s.then(ui::Ok);
    f.cmdOK_Click();
    EXPECT_EQ(s.lastText(), "Lukuarvon on oltava välillä 0 - 300");
    EXPECT_TRUE(f.isVisible());
    // 61 asks whether it is right; No keeps the dialog.
    kirjoita(f, "Pitoisuus_0", "3");
    kirjoita(f, "txtMaara", "61");
    // The 170 kg limit kept, the needs exceeded passed, then "Is it right?".
    s.then(ui::No).then(ui::Ok).then(ui::No);
    f.cmdOK_Click();
    EXPECT_EQ(s.count(), 5);
    EXPECT_EQ(s.lastText(), "Onko lannan käyttömäärä oikein?");
    EXPECT_TRUE(f.isVisible());
  });
  EXPECT_EQ(gLannat.LevityskertojenLkm(), 0);
}

TEST_F(ManureDialog, TonnesWithoutBulkDensityShowNothingAndAreRefused) {
  test::MessageScript s;
  avaa([&](frmLanta& f) {
    f.lstLantalaji_Click(3);
    f.lstLevitystapa_Click(1);
    kirjoita(f, "txtMaara", "20");
    f.txtMaara_LostFocus(f.lstLantalaji);
    EXPECT_EQ(leima(f, "lblEuSaanti_0"), " 0");
    EXPECT_EQ(leima(f, "lblKokonaisN"), "0");
    EXPECT_EQ(leima(f, "lblvarastoaJaljella"), " ? ");
    s.then(ui::Ok);
    f.cmdOK_Click();
    EXPECT_EQ(s.lastText(),
              "Lantalajin tilavuuspaino on 0. Korjaa lantalaji valikosta Karjanlanta.");
    EXPECT_TRUE(f.isVisible());
  });
  EXPECT_EQ(gLannat.LevityskertojenLkm(), 0);
}

TEST_F(ManureDialog, ChoicesStayWithTheBoxAndTheMethodOnlyWhereItFits) {
  avaa([](frmLanta& f) {
    f.lstLantalaji_Click(1);
    f.lstLevitystapa_Click(1);
    kirjoita(f, "txtMaara", "20");
    f.chkKaytaOletuksena->setChecked(true);
  });
  avaa(
      [](frmLanta& f) {
        EXPECT_EQ(f.lstLantalaji->currentRow(), 1);
        EXPECT_EQ(f.lstLevitystapa->currentRow(), 1);  // the cereal window's spring
        EXPECT_EQ(f.txtMaara->text(), "0");
      },
      Suunnitteluikkuna::Vilja, 1);
  avaa([](frmLanta& f) { EXPECT_EQ(f.lstLevitystapa->currentRow(), 0); },
       Suunnitteluikkuna::MuutKasvit, 1);
  avaa([](frmLanta& f) {
    f.lstLevitystapa_Click(6);
    f.chkKaytaOletuksena->setChecked(false);
  });
  avaa([](frmLanta& f) { EXPECT_EQ(f.lstLantalaji->currentRow(), 0); }, Suunnitteluikkuna::Nurmi,
       2);
}

TEST_F(ManureDialog, MethodLeftForAnotherControlMustFitWindowAndOccasion) {
  test::MessageScript s;
  avaa([&](frmLanta& f) {
    f.lstLantalaji_Click(1);
    f.lstLevitystapa_Click(6);
    f.lstLevitystapa_LostFocus(f.Peruuta);  // not when leaving for "Hylkää"
    EXPECT_EQ(s.count(), 0);
    s.then(ui::Ok);
    f.lstLevitystapa_LostFocus(f.txtMaara);
    EXPECT_TRUE(s.lastText().startsWith("Olet valinnut levityksen nurmelle."));
    EXPECT_EQ(f.lstLevitystapa->currentRow(), 0);
  });
  avaa(
      [&](frmLanta& f) {
        f.lstLantalaji_Click(1);
        f.lstLevitystapa_Click(5);
        s.then(ui::Ok);
        f.lstLevitystapa_LostFocus(f.txtMaara);
        EXPECT_TRUE(
            s.lastText().endsWith("Oikea levityskerta on nurmen 2. levitys (käytä tätä "
                                  "jos kasvi on marjat, vihannekset ja kesälevitys)."));
        EXPECT_EQ(f.lstLevitystapa->currentRow(), 0);
        f.lstLevitystapa_Click(6);
        f.lstLevitystapa_LostFocus(f.txtMaara);
        EXPECT_EQ(f.lstLevitystapa->currentRow(), 6);
      },
      Suunnitteluikkuna::Nurmi, 2);
}

TEST_F(ManureDialog, AutumnSlurryAsksTheDecreeAndKeepsItsUtilisation) {
  test::MessageScript s;
  avaa([&](frmLanta& f) {
    f.lstLantalaji_Click(2);
    EXPECT_EQ(leima(f, "lblMaara"), "Määrä, m3/ha");
    kirjoita(f, "txtMaara", "21");
    s.then(ui::No);
    f.lstLevitystapa_Click(3);
    EXPECT_EQ(s.lastText(),
              "Nitraattiasetuksen mukainen naudan lietelannan levitysmäärä saa olla  enintään 20 "
              "t. Korjaatko?");
    EXPECT_EQ(f.txtHyvaksikaytto->text(), "30");
    EXPECT_EQ(leima(f, "lblEuHyvaksikaytto_0"), " 75");
    // 21 m3 x 75 % x 2.0 kg/m3
    EXPECT_EQ(leima(f, "lblEuSaanti_0"), " 32");
    // Leaving the amount asks again; "Hylkää" is not asked about.
    s.then(ui::Yes);
    f.txtMaara_LostFocus(f.lstLantalaji);
    EXPECT_EQ(s.count(), 2);
    f.txtMaara_LostFocus(f.Peruuta);
    EXPECT_EQ(s.count(), 2);
  });
}

TEST_F(ManureDialog, BoxesFollowTheirLimits) {
  test::MessageScript s;
  s.acceptAll();
  avaa([&](frmLanta& f) {
    f.lstLantalaji_Click(1);
    f.lstLevitystapa_Click(1);
    f.chkHuomioiJalkivaikutus->click();
    kirjoita(f, "txtMaara", "25");
    EXPECT_EQ(f.txtSeurVuodenEuN->text(), "20");
    EXPECT_EQ(leima(f, "lblEuSaanti_0"), " 75");
    // The next-year N never passes what the support rule gives this year.
    kirjoita(f, "txtSeurVuodenEuN", "76");
    EXPECT_EQ(f.txtSeurVuodenEuN->text(), "7");
    EXPECT_EQ(s.lastText(), "Suurin sallittu lukuarvo on  75");
    kirjoita(f, "txtMaara", "1");
    EXPECT_EQ(f.txtSeurVuodenEuN->text(), "0");
    f.txtSeurVuodenEuN->clear();
    test::typeText(&f, "txtSeurVuodenEuN", "5");
    EXPECT_EQ(f.txtSeurVuodenEuN->text(), "");  // 5 > 3 received
    // A content left empty is 0.
    QLineEdit* p = f.Pitoisuus[0];
    p->clear();
    QFocusEvent pois(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(p, &pois);
    EXPECT_EQ(p->text(), "0");
    EXPECT_EQ(leima(f, "lblEuSaanti_0"), " 0");
    // A small amount asks; No keeps the focus on it.
    s.acceptAll(false);
    s.then(ui::No);
    f.txtMaara_LostFocus(f.lstLantalaji);
    EXPECT_TRUE(s.lastText().startsWith("Annettu lantamäärä on niin pieni"));
    EXPECT_EQ(s.shown().back().defaultButton, 1);
  });
}

TEST_F(ManureDialog, CloseBoxIsHylkaaAndThePlanWindowDropsTheDialog) {
  EXPECT_EQ(avaa([](frmLanta& f) { f.close(); }), 0);
  EXPECT_NE(frmLanta::ladattu(), nullptr);
  auto& k = frmLannoitus::kytkennat();
  const auto ikkunat = k.puraIkkunat;
  const auto luettu = k.lantalajitLuettu;
  int aiemmat = 0;
  k.puraIkkunat = [&aiemmat] { ++aiemmat; };
  kytkeLantalomake();
  k.lantalajitLuettu();
  EXPECT_EQ(frmLanta::ladattu(), nullptr);
  frmLanta::lomake();
  k.puraIkkunat();
  EXPECT_EQ(frmLanta::ladattu(), nullptr);
  EXPECT_EQ(aiemmat, 1);
  k.puraIkkunat = ikkunat;
  k.lantalajitLuettu = luettu;
}

TEST_F(ManureDialog, AutumnNotesShowOnlyOnceRead) {
  test::TempPlan plan;
  gLohko.perLohTunnus = QStringLiteral("426-1");
  avaa([&](frmLanta& f) {
    f.cmdSyyslanta_Click();  // nothing read: nothing shown
    frmSyyslannat::lomake().MuodostaSyyslantarivit(plan.path(), QStringLiteral("2007"));
    bool naytetty = false;
    test::onNextModal([&](QWidget* d) {
      naytetty = d == frmSyyslannat::ladattu();
      test::click(d, "cmdSulje");
    });
    f.cmdSyyslanta_Click();
    EXPECT_TRUE(naytetty);
  });
  frmSyyslannat::pura();
}

// "N", "P" and "K" fill the amount from a need: every figure moves as when
// the same amount is typed and the box left, the stock left included.
TEST_F(ManureDialog, AnAmountFromANeedMovesEveryFigureTypingItDoes) {
  test::MessageScript s;
  s.acceptAll();
  const auto luvut = [](frmLanta& f) {
    QStringList l;
    for (const QLabel* leima : f.findChildren<QLabel*>())
      if (!leima->objectName().isEmpty()) l << leima->objectName() + u'=' + leima->text();
    return l;
  };
  avaa([&](frmLanta& f) {
    for (const int ravinne : {0, 1, 2}) {
      SCOPED_TRACE(ravinne);
      f.lstLantalaji_Click(2);
      f.lstLevitystapa_Click(1);
      f.cmdMaara_Click(ravinne);
      const QString maara = f.txtMaara->text();
      ASSERT_NE(text::val(maara), 0);
      const QStringList napilla = luvut(f);
      EXPECT_NE(leima(f, "lblvarastoaJaljella"), "500");
      f.lstLantalaji_Click(2);
      f.lstLevitystapa_Click(1);
      kirjoita(f, "txtMaara", maara);
      f.txtMaara_LostFocus(f.lstLantalaji);
      EXPECT_EQ(luvut(f), napilla);
    }
  });
}

// Another unit starts the amount again from 0, and the stock left with it.
TEST_F(ManureDialog, TheUnitMovesTheStockLeft) {
  test::MessageScript s;
  s.acceptAll();
  avaa([&](frmLanta& f) {
    f.lstLantalaji_Click(1);
    f.lstLevitystapa_Click(1);
    kirjoita(f, "txtMaara", "20");
    f.txtMaara_LostFocus(f.lstLantalaji);
    EXPECT_EQ(leima(f, "lblvarastoaJaljella"), "450");  // 500 - 20 t/ha / 0.8 t/m3 x 2 ha
    test::control<QRadioButton>(&f, "optMaaranIlmoitustapa_1")->click();
    EXPECT_EQ(f.txtMaara->text(), "0");
    EXPECT_EQ(leima(f, "lblvarastoaJaljella"), "500");
  });
}

// A decimal typed into the whole-number amount is taken as written and shown
// rounded: every figure is the rounded amount's, never the figure of the
// digits around the separator ("25,5" was 255), and the note saying so is
// still under the box after Tab. The entry stores the rounded amount.
TEST_F(ManureDialog, ADecimalAmountIsShownRoundedAndComputedAsShown) {
  test::MessageScript s;
  s.acceptAll();
  const auto luvut = [](frmLanta& f) {
    QStringList l;
    for (const QLabel* leima : f.findChildren<QLabel*>())
      if (!leima->objectName().isEmpty() && leima != ui::keyNote(f.txtMaara))
        l << leima->objectName() + u'=' + leima->text();
    return l;
  };
  const struct {
    const char* kirjoitettu;
    const char* naytetty;
    const char* huomautus;
  } tapaukset[] = {
      {"25,5", "26", "Kenttään kirjoitetaan kokonaisluku: \"25,5\" pyöristettiin luvuksi 26."},
      {"12.4", "12", "Kenttään kirjoitetaan kokonaisluku: \"12.4\" pyöristettiin luvuksi 12."},
      {"1,5e1", "15", "Kenttään kirjoitetaan kokonaisluku: \"1,5e1\" luettiin luvuksi 15."},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.kirjoitettu);
    QStringList suoraan;
    const std::int16_t vastaus = avaa([&](frmLanta& f) {
      f.lstLantalaji_Click(2);  // slurry, m3/ha
      f.lstLevitystapa_Click(1);
      kirjoita(f, "txtMaara", QString::fromUtf8(t.naytetty));
      suoraan = luvut(f);
      kirjoita(f, "txtMaara", QStringLiteral("0"));
      kirjoita(f, "txtMaara", QString::fromUtf8(t.kirjoitettu));
      EXPECT_EQ(f.txtMaara->text(), QString::fromUtf8(t.naytetty));
      EXPECT_EQ(luvut(f), suoraan);
      QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
      QCoreApplication::sendEvent(f.txtMaara, &tab);
      const QLabel* huomautus = ui::keyNote(f.txtMaara);
      ASSERT_NE(huomautus, nullptr);
      EXPECT_TRUE(huomautus->isVisible());
      EXPECT_EQ(huomautus->text(), QString::fromUtf8(t.huomautus));
      f.txtMaara_LostFocus(f.cmdOK);
      if (f.isVisible()) f.cmdOK_Click();
    });
    EXPECT_EQ(vastaus, -1) << s.texts().join(u'|').toStdString();
    ASSERT_EQ(gLannat.LevityskertojenLkm(), 1);
    EXPECT_EQ(gLannat.HaeLanta(1)->maara, text::val(QString::fromUtf8(t.naytetty)));
    gLannat.PoistaKaikkiLannat();
  }
}

// Written on after the rounding, the number is the whole of what was
// written; a backspace takes its last character off; a change by the user
// takes the note away.
TEST_F(ManureDialog, WritingOnAfterARoundedDecimalReadsAllThatWasWritten) {
  test::MessageScript s;
  s.acceptAll();
  avaa([&](frmLanta& f) {
    f.lstLantalaji_Click(2);
    f.lstLevitystapa_Click(1);
    kirjoita(f, "txtMaara", "24,5");
    EXPECT_EQ(f.txtMaara->text(), "25");
    test::typeText(&f, "txtMaara", "1");  // 24,51
    EXPECT_EQ(f.txtMaara->text(), "25");
    test::pressKey(&f, "txtMaara", Qt::Key_Backspace);
    test::pressKey(&f, "txtMaara", Qt::Key_Backspace);  // 24,
    EXPECT_EQ(f.txtMaara->text(), "24");
    EXPECT_TRUE(ui::keyNote(f.txtMaara)->isVisible());
    test::pressKey(&f, "txtMaara", Qt::Key_Backspace);  // 24: nothing to round
    EXPECT_EQ(f.txtMaara->text(), "24");
    EXPECT_FALSE(ui::keyNote(f.txtMaara)->isVisible());
    kirjoita(f, "txtMaara", "3,5");
    EXPECT_TRUE(ui::keyNote(f.txtMaara)->isVisible());
    f.txtMaara->setCursorPosition(0);
    test::typeText(&f, "txtMaara", "1");
    EXPECT_EQ(f.txtMaara->text(), "14");
    EXPECT_FALSE(ui::keyNote(f.txtMaara)->isVisible());
    // Over the box's largest value: the box's own warning, the box as it was.
    kirjoita(f, "txtMaara", "300,5");
    EXPECT_EQ(f.txtMaara->text(), "300");
    EXPECT_EQ(s.lastText(), "Suurin sallittu lukuarvo on  300");
  });
}

// A paste into the whole-number amount and into a decimal content takes what
// it says: lines are never joined into one figure ("12", "3" was 123), a
// blank between digits is refused in words in both, and a spreadsheet cell's
// line break at the end goes, the decimal then read as written (rounded in
// the whole-number box, with its note).
TEST_F(ManureDialog, APasteTakesWhatItSaysOrIsRefusedInWords) {
  test::MessageScript s;
  const QString rivit = QStringLiteral(
      "Leikepöydän tekstiä ei liitetty: siinä on useampi rivi, ja kenttään tulee yksi.");
  const struct {
    const char* kentta;
    const char* liitetty;
    double arvo;
    QString huomautus;
  } tapaukset[] = {
      {"txtMaara", "12\n3", 7, rivit},
      {"txtMaara", "1 2", 7,
       QStringLiteral("Kenttään kirjoitetaan kokonaisluku numeroin: \" \" jäi pois.")},
      {"txtMaara", "12,5\n", 13,
       QStringLiteral("Kenttään kirjoitetaan kokonaisluku: \"12,5\" pyöristettiin luvuksi 13.")},
      {"Pitoisuus_0", "12\n3", 7, rivit},
      {"Pitoisuus_0", "12\t3", 7,
       QStringLiteral("Leikepöydän tekstiä ei liitetty: siinä on sarkain tai muu ohjausmerkki.")},
      {"Pitoisuus_0", "1 2", 7,
       QStringLiteral("Leikepöydän tekstiä ei liitetty: kenttään ei voi kirjoittaa välilyöntiä.")},
      {"Pitoisuus_0", "12,5\r\n", 12.5, QString()},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1 <- %2")
                     .arg(QLatin1String(t.kentta),
                          QString::fromUtf8(t.liitetty).replace(u'\n', QStringLiteral("⏎")))
                     .toStdString());
    avaa([&](frmLanta& f) {
      f.lstLantalaji_Click(2);
      f.lstLevitystapa_Click(1);
      kirjoita(f, t.kentta, QStringLiteral("7"));
      auto* kentta = test::control<QLineEdit>(&f, t.kentta);
      kentta->selectAll();
      QApplication::clipboard()->setText(QString::fromUtf8(t.liitetty));
      QKeyEvent liita(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
      QApplication::sendEvent(kentta, &liita);
      // The figure whichever separator the box shows it with.
      EXPECT_EQ(LukuarvoTekstista(kentta->text()), t.arvo) << kentta->text().toStdString();
      const QLabel* huomautus = ui::keyNote(kentta);
      EXPECT_EQ(huomautus && huomautus->isVisible() ? huomautus->text() : QString(), t.huomautus);
    });
  }
  EXPECT_EQ(s.count(), 0);
}

// "Ravinteen tarve ylittyy" stands beside the figures it is about, on its
// dialog and inside the screen: never over them, nor off at the screen's
// edge half outside the dialog.
TEST_F(ManureDialog, TheExcessBoxStandsBesideItsFigures) {
  test::ShownBox laatikko(QStringLiteral("Ravinteen tarve ylittyy"));
  std::vector<std::pair<QString, QRect>> luvut;
  QRect taulukko, dialogi;
  avaa([&](frmLanta& f) {
    f.lstLantalaji_Click(1);
    f.lstLevitystapa_Click(1);
    kirjoita(f, "txtMaara", "20");
    QApplication::processEvents();
    static const QRegularExpression luku(
        QStringLiteral("^lbl(Eu)?(Saanti|Tarve|Erotus|Ylitys)_[0-2]$"));
    for (const QLabel* l : f.findChildren<QLabel*>()) {
      if (!l->isVisible() || !luku.match(l->objectName()).hasMatch()) continue;
      luvut.emplace_back(l->objectName(), test::onScreen(l));
      taulukko |= luvut.back().second;
    }
    // The rows' captions, at the left of their figures, belong to the table.
    for (const QLabel* l : f.findChildren<QLabel*>()) {
      const QRect r = test::onScreen(l);
      if (l->isVisible() && r.right() < taulukko.left() &&
          std::any_of(luvut.begin(), luvut.end(), [&r](const auto& n) {
            return std::abs(n.second.center().y() - r.center().y()) <= 2;
          }))
        taulukko |= r;
    }
    dialogi = f.frameGeometry();
    f.cmdOK_Click();
  });
  ASSERT_TRUE(laatikko.frame.isValid()) << laatikko.texts.join(u'|').toStdString();
  ASSERT_EQ(luvut.size(), 12u);
  const QRect& r = laatikko.frame;
  EXPECT_TRUE(laatikko.workArea.contains(r));
  for (const auto& [nimi, luku] : luvut) EXPECT_FALSE(r.intersects(luku)) << nimi.toStdString();
  EXPECT_LE(test::gapBetween(r, taulukko), 16)
      << "box " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " table "
      << taulukko.x() << "," << taulukko.y() << " " << taulukko.width() << "x" << taulukko.height()
      << " dialog " << dialogi.x() << "," << dialogi.y() << " " << dialogi.width() << "x"
      << dialogi.height();
  EXPECT_TRUE(dialogi.contains(r))
      << dialogi.x() << "," << dialogi.y() << " " << r.x() << "," << r.y();
}
