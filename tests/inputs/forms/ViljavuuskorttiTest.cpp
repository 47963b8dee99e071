// SPDX-License-Identifier: MIT
// The parcel card on the offscreen platform: new parcels in add mode, a
// change of a parcel, the sample area and the field rules.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "inputs/forms/Viljavuuskortti.h"
#include "inputs/forms/basLUOKAT_kuvakkeet.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_naytteet.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "support/MessageScript.h"
#include "support/SheetText.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

using namespace ralvo;

namespace {

// Fixture for tests whose state lives in globals: the card, the store functions and the plan
// window share gLohko, gLohkonNaytteet, gSuunnitelmaikkuna and gLomakeHyvaksytty. They are emptied
// both before and after each test, so a parcel, an import flag or an acceptance from one test
// cannot decide the result of the next.
class ViljavuuskorttiTest : public ::testing::Test {
 protected:
  void SetUp() override { tyhjenna(); }
  void TearDown() override { tyhjenna(); }
  static void tyhjenna() {
    gLohko = tLohko();
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    gSuunnitelmaikkuna.reset();
    // 0 stands for a card not accepted; an accepted one leaves -1.
    gLomakeHyvaksytty = 0;
  }
};

QLineEdit* kentta(QWidget* d, const char* nimi) {
  return test::control<QLineEdit>(d, QString::fromUtf8(nimi));
}
QComboBox* lista(QWidget* d, const QString& nimi) {
  return test::control<QComboBox>(d, nimi);
}
// The text must be the whole list entry, as "HtS, hietasavi". An unknown text gives -1, which
// would silently clear the selection, so it is asserted first. The assertion leaves only this
// helper; the calling test goes on.
void valitse(QWidget* d, const QString& nimi, const char* teksti) {
  QComboBox* l = lista(d, nimi);
  const int i = l->findText(QString::fromUtf8(teksti));
  ASSERT_GE(i, 0) << teksti;
  l->setCurrentIndex(i);
}

// Setting a box's text from code sends no focus event, so the leaving rules run only through this
// call. sendEvent delivers at once: a message raised by the rule is answered before this returns,
// and its answer must therefore be scripted beforehand.
void poistu(QWidget* d, const char* nimi) {
  QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(test::findControl(d, QString::fromUtf8(nimi)), &e);
}
// Enters the field as Tab does. A plain line edit then selects all its text, which is the
// behaviour the card has to override in the identifier box.
void tule(QWidget* d, const char* nimi) {
  QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(test::findControl(d, QString::fromUtf8(nimi)), &e);
}

// A sample that passes the checks, with its map number and K value.
void taytaNayte(QWidget* d, const char* numero, bool paa, const char* k) {
  // No field is left here, so no class is derived and no humus corrected: the card holds exactly
  // these values. K is a parameter because the tests recognise samples by it after storing.
  kentta(d, "txtNaytteenNro")->setText(QString::fromUtf8(numero));
  valitse(d, "Maalaji", "HtS, hietasavi");
  valitse(d, "Multavuus", "m, multava");
  test::control<QCheckBox>(d, "chkOnPaanayte")->setChecked(paa);
  const char* const arvot[] = {"6.2", "1500", "12", k, "300"};
  const char* const kentat[] = {"txtPH", "txtCaPitoisuus", "txtPPitoisuus", "txtKPitoisuus",
                                "txtMgPitoisuus"};
  // The value boxes and the class lists share their order: 0 is pH, 1 Ca, 2 P, 3 K and 4 Mg. Each
  // value gets its class as well, because the check refuses a value without a class.
  for (int i = 0; i < 5; ++i) {
    kentta(d, kentat[i])->setText(QString::fromUtf8(arvot[i]));
    valitse(d, QStringLiteral("Viljavuusarvo_%1").arg(i), "Hyvä");
  }
}

// Fills the three parcel fields that acceptance requires: name, area and identifier.
void taytaLohko(QWidget* d, const char* nimi, const char* ala, const char* tunnus) {
  kentta(d, "Lohko")->setText(QString::fromUtf8(nimi));
  kentta(d, "Pala_0")->setText(QString::fromUtf8(ala));
  kentta(d, "txtLohTunnus_0")->setText(QString::fromUtf8(tunnus));
}

// Reads a stored parcel back as the plan window does.
void lueLohko(const QString& polku, std::int32_t avain) {
  // Fills gLohko first and then the samples, with the collection emptied in between so that
  // samples of an earlier step are not counted in. A failed read ends only this helper, and the
  // caller continues with what the globals hold.
  ASSERT_TRUE(LueLohko(polku, avain));
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  ASSERT_TRUE(LueLohkonNaytteet(polku, avain));
}

// The whole file as bytes, for comparing it before and after a step. EXPECT is used because a
// function that returns a value cannot hold an ASSERT; a failed open fails the test.
QByteArray tavut(const QString& polku) {
  QFile f(polku);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

// One stored parcel with the given samples (K values), the first the main one.
std::int32_t tallennettuLohko(const QString& polku, std::initializer_list<const char*> kArvot) {
  // Builds the parcel in the globals, stores it and reads it back, so that on return gLohko and
  // gLohkonNaytteet hold what the file gives, not what was put in. The returned key is what later
  // reads and updates need.
  gLohko = tLohko();
  gLohko.Lohko = QStringLiteral("Kotipelto");
  gLohko.Pala = 2.5f;
  gLohko.perLohTunnus = QStringLiteral("123-4567");
  gLohko.sNumeroListassa = QStringLiteral("07");
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  int nro = 0;
  for (const char* k : kArvot) {
    tNaytteenKentat n;
    // nro is still zero-based here and becomes the one-based place only in the call below. The
    // first K value gives number "11", main, place 1; the third gives "13", not main, place 3.
    n.numero = QString::number(11 + nro);
    n.paanayte = nro == 0;
    n.maalaji = QStringLiteral("HtS, hietasavi");
    n.multavuus = QStringLiteral("m, multava");
    // Values and classes run in parallel, and "-" means not given. A pair must be given or missing
    // together, so the last four are "-" in both lists.
    n.arvot = {"6.2", "1500", "12", QString::fromUtf8(k), "300", "-", "-", "-", "-"};
    n.leimat = {"Hyvä", "Hyvä", "Hyvä", "Hyvä", "Hyvä", "-", "-", "-", "-"};
    EXPECT_TRUE(LisaaNayteKortilta(gLohkonNaytteet, ++nro, n));
  }
  std::int32_t avain = 0;
  EXPECT_TRUE(LisaaLohkoNaytteineen(polku, avain));
  lueLohko(polku, avain);
  return avain;
}

}  // namespace

TEST_F(ViljavuuskorttiTest, TheNameBoxTakesWhatThePlanFileStores) {
  Viljavuuskortti kortti;
  auto* nimi = test::control<QLineEdit>(&kortti, "Lohko");
  // The box itself has to cut the 120 characters to 20, before anything is stored.
  nimi->insert(QString(120, u'n'));
  EXPECT_EQ(nimi->text().size(), 20);
}

TEST_F(ViljavuuskorttiTest, AddModeStoresEachParcelWithItsSamplesAndCarriesTheIdentifier) {
  test::TempPlan suunnitelma;
  std::vector<std::int32_t> avaimet;
  // What the card calls to store a finished parcel from the globals. The key is recorded even when
  // storing fails, so the number of keys counts the attempts and the return value tells the
  // success.
  const auto lisaa = [&] {
    std::int32_t a = 0;
    const bool ok = LisaaLohkoNaytteineen(suunnitelma.path(), a);
    avaimet.push_back(a);
    return ok;
  };
  // Were the flag still set at acceptance, the import reminder would take one of the two answers
  // scripted for the main-sample questions.
  gSuunnitelmaikkuna.levyke.mbIlmoitaLevykevirheista_1 = -1;  // cleared by the road in
  test::MessageScript viestit;
  viestit.then(ui::Yes).then(ui::Yes);  // the main-sample question of each parcel

  QString otsikko, kehys, alussa, jalkeen, tunnus, nimi, kysymys;
  bool uusiNakyy = false;
  // The steps are registered before the card is opened, because the opening call blocks until the
  // card closes. They must therefore end with a button that closes it.
  test::onNextModal([&](QWidget* d) {
    otsikko = d->windowTitle();
    kehys = test::control<QGroupBox>(d, "fraNayte")->title();
    alussa = test::textOf(d, "lblNaytNroLohkolla");
    uusiNakyy = !test::findControl(d, "cmdUusiLohko")->isHidden();
    taytaLohko(d, "Pelto 1", "2.5", "123-4567");
    taytaNayte(d, "11", true, "150");
    test::click(d, "cmdUusiNayte");
    taytaNayte(d, "12", false, "250");
    // Stores "Pelto 1" through lisaa and empties the card for the next parcel, while the card
    // stays open.
    test::click(d, "cmdUusiLohko");
    // Sample 12 was showing at the click, yet the question names 11: the card turns to the main
    // sample before asking about it.
    kysymys = viestit.lastText();
    tunnus = test::textOf(d, "txtLohTunnus_0");
    nimi = test::textOf(d, "Lohko");
    jalkeen = test::textOf(d, "lblNaytNroLohkolla");
    // Only the start "123-" is carried over, and the cursor belongs after it, at position 4. With
    // the text selected, the first key typed would wipe it out.
    tule(d, "txtLohTunnus_0");
    EXPECT_FALSE(kentta(d, "txtLohTunnus_0")->hasSelectedText());
    EXPECT_EQ(kentta(d, "txtLohTunnus_0")->cursorPosition(), 4);

    taytaLohko(d, "Pelto 2", "1", "123-4568");
    taytaNayte(d, "21", false, "300");
    test::click(d, "cmdUusiNayte");
    // In this parcel the second sample is the main one, so the checks below fail if the first is
    // taken by its place instead of its mark.
    taytaNayte(d, "22", true, "200");
    test::click(d, "cmdOK");
  });
  ASSERT_TRUE(NaytaUusilleLohkoille(nullptr, lisaa));
  // The first key came from the new-parcel button inside the card, the second comes from here:
  // accepting the card does not call lisaa.
  ASSERT_TRUE(lisaa());  // the opener stores the accepted last parcel

  EXPECT_EQ(otsikko, "Viljavuuskortti");
  EXPECT_EQ(kehys, "VILJAVUUSNÄYTTEEN TIEDOT");
  EXPECT_EQ(alussa, "");  // no sample to number yet
  EXPECT_TRUE(uusiNakyy);
  EXPECT_TRUE(kysymys.startsWith("Viljavuuskortilla nyt näkyvä näyte nro. 11 on"));
  EXPECT_EQ(tunnus, "123-");
  EXPECT_EQ(nimi, "-");
  EXPECT_EQ(jalkeen, " ( näyte nro. 1 , näytteitä yhteensä 0 kpl.)  ");
  EXPECT_EQ(viestit.count(), 2);  // no import reminder: the road in cleared it

  ASSERT_EQ(avaimet.size(), 2u);
  const char* nimet[] = {"Pelto 1", "Pelto 2"};
  const char* paaK[] = {"150", "200"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(nimet[i]);
    lueLohko(suunnitelma.path(), avaimet[std::size_t(i)]);
    EXPECT_EQ(gLohko.Lohko.trimmed(), nimet[i]);
    EXPECT_EQ(gLohkonNaytteet.naytteidenLkm(), 2);
    EXPECT_EQ(gLohkonNaytteet.MontakoPaanaytetta(), 1);
    // The main sample is found by its place in the collection. The reference is asserted before
    // use, since a missing main sample would otherwise be dereferenced.
    const NayteRef paa = gLohkonNaytteet.LueNayteJarjestysNrolla(gLohkonNaytteet.MikaOnPaanayte());
    ASSERT_TRUE(paa);
    EXPECT_EQ(paa->naytKPit, paaK[i]);
    EXPECT_EQ(gLohko.KPit.trimmed(), paaK[i]);  // the parcel has its main sample's soil data
  }
}

TEST_F(ViljavuuskorttiTest, AChangeOpensOnSampleOneAndACancelLeavesThePlanFileAsItWas) {
  test::TempPlan suunnitelma;
  const std::int32_t avain = tallennettuLohko(suunnitelma.path(), {"150", "250"});
  // Taken after the parcel is stored, so any byte written during the cancelled change shows as a
  // difference.
  const QByteArray ennen = tavut(suunnitelma.path());
  test::MessageScript viestit;
  viestit.then(ui::Yes);  // the sample's removal

  QString nimi, ala, leima, numero;
  // Starts as true so that the later EXPECT_FALSE can pass only if the steps ran and found the
  // button hidden.
  bool uusiNakyy = true;
  test::onNextModal([&](QWidget* d) {
    nimi = test::textOf(d, "Lohko");
    ala = test::textOf(d, "Pala_0");
    leima = test::textOf(d, "lblNaytNroLohkolla");
    numero = test::textOf(d, "txtNaytteenNro");
    uusiNakyy = !test::findControl(d, "cmdUusiLohko")->isHidden();
    kentta(d, "Lohko")->setText(QStringLiteral("Muutettu"));
    // Both kinds of change are made before the cancel, a field and a removed sample, and neither
    // may reach the plan file.
    test::click(d, "cmdPoistaNayte");
    test::click(d, "cmdPeruuta");
  });
  EXPECT_EQ(NaytaLohkonMuutokselle(nullptr), Kortinmuutos::Peruttu);
  EXPECT_EQ(gLomakeHyvaksytty, 0);
  EXPECT_EQ(nimi, "Kotipelto");
  EXPECT_EQ(ala, "2,5");
  EXPECT_EQ(leima, " ( näyte nro. 1 , näytteitä yhteensä 2 kpl.)  ");
  EXPECT_EQ(numero, "11");
  EXPECT_FALSE(uusiNakyy);
  EXPECT_EQ(gLohko.Lohko.trimmed(), "Kotipelto");
  EXPECT_EQ(tavut(suunnitelma.path()), ennen);

  // Accepted, the change is stored and the parcel keeps its list number.
  lueLohko(suunnitelma.path(), avain);
  viestit.then(ui::Yes);  // the main sample of two
  test::onNextModal([&](QWidget* d) {
    kentta(d, "Lohko")->setText(QStringLiteral("Uusi nimi"));
    test::click(d, "cmdOK");
  });
  ASSERT_EQ(NaytaLohkonMuutokselle(nullptr), Kortinmuutos::Hyvaksytty);
  // The accepted card has changed the globals; this call writes them under the old key.
  ASSERT_TRUE(PaivitaLohko(suunnitelma.path(), avain));
  lueLohko(suunnitelma.path(), avain);
  EXPECT_EQ(gLohko.Lohko.trimmed(), "Uusi nimi");
  // The list number is not edited on the card, so it must survive the update unchanged.
  EXPECT_EQ(gLohko.sNumeroListassa, "07");
  EXPECT_EQ(gLohkonNaytteet.naytteidenLkm(), 2);
}

TEST_F(ViljavuuskorttiTest, TheImportReminderAnsweredNoKeepsTheCardOpen) {
  test::TempPlan suunnitelma;
  tallennettuLohko(suunnitelma.path(), {"150"});
  test::MessageScript viestit;
  // With a single sample there is no main-sample question, so both answers go to the reminder: No
  // at the first acceptance, Yes at the second.
  viestit.then(ui::No).then(ui::Yes);
  const QString muistutus = QStringLiteral(
      "Olet siirtänyt viljavuustietoja levykkeeltä. Muistithan tarkastaa tietojen oikeellisuuden.");
  bool aukiEin = false;
  QString nimiEin;
  test::onNextModal([&](QWidget* d) {
    // What the laboratory window does when it moves a sample onto the card.
    gSuunnitelmaikkuna.levyke.mbIlmoitaLevykevirheista_1 = -1;
    kentta(d, "Lohko")->setText(QStringLiteral("Muutettu"));
    test::click(d, "cmdOK");
    aukiEin = d->isVisible();
    // The reminder comes before the card's fields are copied, so after No the parcel still has its
    // old name while the box shows "Muutettu".
    nimiEin = gLohko.Lohko.trimmed();
    test::click(d, "cmdOK");
  });
  EXPECT_EQ(NaytaLohkonMuutokselle(nullptr), Kortinmuutos::Hyvaksytty);
  EXPECT_TRUE(aukiEin);
  EXPECT_EQ(nimiEin, "Kotipelto");
  EXPECT_EQ(viestit.texts(), QStringList({muistutus, muistutus}));
  EXPECT_EQ(gLohko.Lohko.trimmed(), "Muutettu");

  // The next change remembers it and reminds no more.
  viestit.clear();
  test::onNextModal([&](QWidget* d) {
    gSuunnitelmaikkuna.levyke.mbIlmoitaLevykevirheista_1 = -1;
    test::click(d, "cmdOK");
  });
  EXPECT_EQ(NaytaLohkonMuutokselle(nullptr), Kortinmuutos::Hyvaksytty);
  EXPECT_EQ(viestit.count(), 0);
  // The Yes given to the reminder is remembered here, which is why setting the import flag again
  // raised no message.
  EXPECT_EQ(gSuunnitelmaikkuna.levyke.mbEstaVirheilmoitus, -1);
}

TEST_F(ViljavuuskorttiTest, AParcelWithoutSamplesIsNotOpened) {
  test::MessageScript viestit;
  viestit.acceptAll();
  // The parcel has a name, so the missing samples alone keep the card closed. No steps are
  // registered because no window may open.
  gLohko.Lohko = QStringLiteral("Tyhjä");
  EXPECT_EQ(NaytaLohkonMuutokselle(nullptr), Kortinmuutos::EiAvattu);
  EXPECT_EQ(viestit.texts(),
            QStringList({"Virhe: Indeksi on alueen ulkopuolella", "Virhe näytettä luettaessa: "}));
}

TEST_F(ViljavuuskorttiTest, BrowsingAddingAndDeletingSamples) {
  test::TempPlan suunnitelma;
  tallennettuLohko(suunnitelma.path(), {"150", "250", "300"});
  test::MessageScript viestit;
  // The card is used directly, without its modal call, so the test can look at the collection
  // between clicks.
  Viljavuuskortti kortti;
  QWidget* d = &kortti;
  ASSERT_TRUE(kortti.AsetaLohkoViljKortille());
  const auto leima = [&] { return test::textOf(d, "lblNaytNroLohkolla"); };

  test::click(d, "cmdSelaa");
  test::click(d, "cmdSelaa");
  EXPECT_EQ(test::textOf(d, "txtNaytteenNro"), "13");
  test::click(d, "cmdSelaa");  // the last of three: back to 1
  EXPECT_EQ(test::textOf(d, "txtNaytteenNro"), "11");
  EXPECT_TRUE(test::control<QCheckBox>(d, "chkOnPaanayte")->isChecked());

  test::click(d, "cmdUusiNayte");
  // The number counts the sample being filled in, the total only the stored ones: hence 4 of 3
  // until browsing stores it.
  EXPECT_EQ(leima(), " ( näyte nro. 4 , näytteitä yhteensä 3 kpl.)  ");
  EXPECT_EQ(test::textOf(d, "txtNaytteenNro"), "-");
  EXPECT_EQ(lista(d, "Maalaji")->currentIndex(), 0);
  taytaNayte(d, "14", false, "400");
  test::click(d, "cmdSelaa");  // a new fourth: stored, then sample 1
  EXPECT_EQ(gLohkonNaytteet.naytteidenLkm(), 4);
  EXPECT_EQ(test::textOf(d, "txtNaytteenNro"), "11");
  EXPECT_EQ(leima(), " ( näyte nro. 1 , näytteitä yhteensä 4 kpl.)  ");

  // A sample that fails its check stops browsing on it.
  kentta(d, "txtCuPitoisuus")->setText(QStringLiteral("2.0"));
  viestit.then(ui::Ok);
  test::click(d, "cmdSelaa");
  EXPECT_EQ(viestit.lastText(),
            "Kuparin pitoisuus tai leima. Toinen on annettu, toinen on antamatta. Korjaa virhe.");
  EXPECT_EQ(test::textOf(d, "txtNaytteenNro"), "11");
  // Back to "-", which agrees with copper's "-" class, so that the sample passes its check again.
  kentta(d, "txtCuPitoisuus")->setText(QStringLiteral("-"));

  viestit.then(ui::No);
  test::click(d, "cmdPoistaNayte");
  EXPECT_EQ(gLohkonNaytteet.naytteidenLkm(), 4);
  EXPECT_EQ(viestit.shown().back().defaultButton, 1);  // No preselected
  viestit.then(ui::Yes);
  // Samples 11, 12, 13 and 14 become 12, 13 and 14, and the card shows the one in the last place,
  // 14.
  test::click(d, "cmdPoistaNayte");  // removes 1; the last (now 3) is shown
  EXPECT_EQ(gLohkonNaytteet.naytteidenLkm(), 3);
  EXPECT_EQ(test::textOf(d, "txtNaytteenNro"), "14");
  EXPECT_EQ(leima(), " ( näyte nro. 3 , näytteitä yhteensä 3 kpl.)  ");
  // Each removal asks anew and needs its own answer. The third leaves the collection empty, and
  // the card turns to a blank first sample.
  for (int i = 0; i < 3; ++i) {
    viestit.then(ui::Yes);
    test::click(d, "cmdPoistaNayte");
  }
  EXPECT_EQ(gLohkonNaytteet.naytteidenLkm(), 0);
  EXPECT_EQ(leima(), " ( näyte nro. 1 , näytteitä yhteensä 0 kpl.)  ");
  EXPECT_EQ(test::textOf(d, "txtNaytteenNro"), "-");
}

TEST_F(ViljavuuskorttiTest, TheMainSampleRuleOnAcceptance) {
  test::TempPlan suunnitelma;
  tallennettuLohko(suunnitelma.path(), {"150", "250"});
  // Indexes start from 1. The reference points to the sample in the collection, so the mark takes
  // effect there without the card.
  gLohkonNaytteet.LueNayteIndeksilla(2)->naytOnPaanayte = true;  // both main
  test::MessageScript viestit;
  {
    // The inner scope ends this card before the globals are refilled for the single-sample case.
    Viljavuuskortti kortti;
    ASSERT_TRUE(kortti.AsetaLohkoViljKortille());
    viestit.then(ui::Ok);
    test::click(&kortti, "cmdOK");
    EXPECT_EQ(gLomakeHyvaksytty, 0);
    EXPECT_TRUE(viestit.lastText().contains("Nyt  2 näytettä on asetettu päänäytteeksi."));

    // None main: the warning with its help.
    gLohkonNaytteet.LueNayteIndeksilla(2)->naytOnPaanayte = false;
    // Sample 1 is on the card and is changed through its check box; sample 2 is not shown and is
    // changed in the collection.
    test::control<QCheckBox>(&kortti, "chkOnPaanayte")->setChecked(false);
    viestit.then(ui::Ok);
    test::click(&kortti, "cmdOK");
    EXPECT_EQ(viestit.shown().back().helpContext, 4975);
    EXPECT_EQ(viestit.shown().back().icon, ui::Icon::Warning);

    // Sample 2 main, shown on sample 1: acceptance shows 2 and asks; No keeps the card.
    gLohkonNaytteet.LueNayteIndeksilla(2)->naytOnPaanayte = true;
    viestit.then(ui::No);
    test::click(&kortti, "cmdOK");
    EXPECT_EQ(gLomakeHyvaksytty, 0);
    EXPECT_EQ(teksti(&kortti, "txtNaytteenNro"), "12");
    EXPECT_EQ(viestit.shown().back().helpContext, 4975);
  }
  // A single sample not marked main becomes it without a question.
  viestit.clear();
  tallennettuLohko(suunnitelma.path(), {"150"});
  // tallennettuLohko marks its first sample main, so the mark is removed to see acceptance set it.
  gLohkonNaytteet.LueNayteIndeksilla(1)->naytOnPaanayte = false;
  Viljavuuskortti kortti;
  ASSERT_TRUE(kortti.AsetaLohkoViljKortille());
  test::click(&kortti, "cmdOK");
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  EXPECT_EQ(viestit.count(), 0);
  EXPECT_TRUE(gLohkonNaytteet.LueNayteIndeksilla(1)->naytOnPaanayte);

  // Missing parcel fields are listed in one information box.
  Viljavuuskortti tyhja;
  viestit.then(ui::Ok);
  // gLohko still holds "Kotipelto", but this card was never loaded from it: acceptance judges the
  // card's own fields.
  test::click(&tyhja, "cmdOK");
  EXPECT_EQ(viestit.shown().back().icon, ui::Icon::Information);
  EXPECT_TRUE(viestit.lastText().startsWith(
      "Seuraavista kentistä puuttuu arvo: lohkon nimi, pinta-ala, peruslohkon tunnus"));
}

TEST_F(ViljavuuskorttiTest, LeavingFieldsRunsTheirRulesAndShowingASampleRunsNone) {
  test::MessageScript viestit;
  Viljavuuskortti kortti;
  QWidget* d = &kortti;

  valitse(d, "Multavuus", "m, multava");
  valitse(d, "Maalaji", "Ct, saraturve");
  // Choosing the peat soil changes nothing yet; leaving the list replaces the humus class with
  // "turvemaa".
  poistu(d, "Maalaji");
  EXPECT_EQ(lista(d, "Multavuus")->currentText(), "turvemaa");

  // Derivation on: a Ca value without a soil type warns and keeps the class.
  test::control<QCheckBox>(d, "chkPaatteleViljavuusluokka")->setChecked(true);
  valitse(d, "Maalaji", "-");
  valitse(d, "Viljavuusarvo_1", "Hyvä");
  kentta(d, "txtCaPitoisuus")->setText(QStringLiteral("1200"));
  viestit.then(ui::Ok);
  poistu(d, "txtCaPitoisuus");
  EXPECT_EQ(viestit.lastText(),
            "Kalsiumin viljavuusleimaa ei voida päätellä koska maalaji puuttuu. Korjaa tämä virhe "
            "tai valitse oikea leima selaamalla se listasta.");
  EXPECT_EQ(lista(d, "Viljavuusarvo_1")->currentText(), "Hyvä");
  kentta(d, "txtCaPitoisuus")->setText(QString());
  poistu(d, "txtCaPitoisuus");
  EXPECT_EQ(test::textOf(d, "txtCaPitoisuus"), "-");
  EXPECT_EQ(lista(d, "Viljavuusarvo_1")->currentText(), "-");
  // The label keeps its picture's place as a property, so the picture can be checked without
  // comparing images: 7 for "-", and further down 4 for "Välttävä" and 1 for "Korkea".
  EXPECT_EQ(test::findControl(d, "kentanLeima_1")->property(kKuvakepaikka).toInt(), 7);

  // With the soil data the class is derived, and its picture follows.
  valitse(d, "Maalaji", "HtS, hietasavi");
  kentta(d, "txtKPitoisuus")->setText(QStringLiteral("150"));
  poistu(d, "txtKPitoisuus");
  EXPECT_EQ(lista(d, "Viljavuusarvo_3")->currentText(), "Välttävä");
  EXPECT_EQ(test::findControl(d, "kentanLeima_3")->property(kKuvakepaikka).toInt(), 4);

  // pH out of range: written back, warned, no class.
  kentta(d, "txtPH")->setText(QStringLiteral("9,5"));
  viestit.then(ui::Ok);
  poistu(d, "txtPH");
  EXPECT_EQ(test::textOf(d, "txtPH"), "9,5");
  EXPECT_EQ(viestit.lastText(), "pH- arvon oltava välillä 3.0 - 9.0");
  EXPECT_EQ(lista(d, "Viljavuusarvo_0")->currentText(), "-");

  // The area: a comma typed stays, a point typed becomes one, 2,50 left
  // shows 2,5, 150 asks.
  kentta(d, "Pala_0")->clear();
  // Typed key by key, because the point is turned into a comma during typing. Leaving then
  // rewrites the number without its last zero.
  test::typeText(d, "Pala_0", QStringLiteral("2.50"));
  EXPECT_EQ(test::textOf(d, "Pala_0"), "2,50");
  poistu(d, "Pala_0");
  EXPECT_EQ(test::textOf(d, "Pala_0"), "2,5");
  kentta(d, "Pala_0")->setText(QStringLiteral("150"));
  viestit.then(ui::Yes);
  poistu(d, "Pala_0");
  EXPECT_EQ(viestit.lastText(), "Onko antamasi pinta-ala oikein");
  EXPECT_EQ(viestit.shown().back().title, "Viljavuusarvot");
  EXPECT_EQ(test::textOf(d, "Pala_0"), "150");

  // Typed keys: the name and both identifiers refuse the list's separators.
  for (const char* nimi : {"Lohko", "txtLohTunnus_0", "txtLohTunnus_1"}) {
    kentta(d, nimi)->clear();
    test::typeText(d, QString::fromUtf8(nimi), QStringLiteral("1[2;3]4*+!"));
    EXPECT_EQ(test::textOf(d, nimi), "1234") << nimi;
  }
  kentta(d, "txtCaPitoisuus")->clear();
  // The message comes in the middle of typing, at the fifth digit, so its answer is scripted
  // first. The refused digit is dropped and the rest stays.
  viestit.then(ui::Ok);
  test::typeText(d, "txtCaPitoisuus", QStringLiteral("12345"));
  EXPECT_EQ(test::textOf(d, "txtCaPitoisuus"), "1234");
  kentta(d, "txtPPitoisuus")->clear();
  // "16" is within the limit and the next key would make 160, above 150, so that key alone is
  // taken back.
  viestit.then(ui::Ok);
  test::typeText(d, "txtPPitoisuus", QStringLiteral("160"));
  EXPECT_EQ(test::textOf(d, "txtPPitoisuus"), "16");
  EXPECT_EQ(viestit.lastText(), "Suurin sallittu lukuarvo on  150");

  // Showing a stored sample neither derives its classes nor corrects its humus.
  auto n = std::make_shared<clsViljavuusnayte>();
  // Built so that any rule run by mistake would show: derivation is still on, peat would turn the
  // humus into "turvemaa", and "Korkea" is a class chosen against the K value 150, which gave
  // "Välttävä" above.
  n->naytNroLohkolla = 1;
  n->naytMaalaji = QStringLiteral("Ct, saraturve");
  n->naytMultavuus = QStringLiteral("m, multava");
  n->naytKPit = QStringLiteral("150");
  n->naytK = QStringLiteral("Korkea");
  gLohkonNaytteet.LisaaNayte(n);
  const int ennen = viestit.count();
  ASSERT_TRUE(kortti.NaytaNayteNrolla(1));
  EXPECT_EQ(lista(d, "Multavuus")->currentText(), "m, multava");
  EXPECT_EQ(lista(d, "Viljavuusarvo_3")->currentText(), "Korkea");
  EXPECT_EQ(test::findControl(d, "kentanLeima_3")->property(kKuvakepaikka).toInt(), 1);
  EXPECT_EQ(test::textOf(d, "MKerPaks"), " 0");
  EXPECT_EQ(viestit.count(), ennen);
}

// A decimal typed with the comma is stored with the point the plan file has
// always held, shown with the comma when the card opens again, and printed
// with the comma: the main sample's readings, in the parcel and its sample.
TEST_F(ViljavuuskorttiTest, ATypedDecimalIsStoredWithItsPointAndShownAndPrintedWithTheComma) {
  test::TempPlan suunnitelma;
  const std::int32_t avain = tallennettuLohko(suunnitelma.path(), {"150"});
  lueLohko(suunnitelma.path(), avain);
  // One row per reading: its box, what is typed, its column, the stored text and the shown text.
  // The column name is the same in the parcel and the sample table.
  const struct {
    const char* kentta;
    const char* kirjoitettu;
    const char* sarake;
    const char* tallessa;
    const char* naytetty;
  } rivit[] = {
      {"txtPH", "6,3", "pHarvo", "6.3", "6,3"},
      {"txtPPitoisuus", "12,5", "PPit", "12.5", "12,5"},
      {"txtCuPitoisuus", "2,5", "CuPit", "2.5", "2,5"},
  };
  test::MessageScript viestit;
  viestit.acceptAll();
  test::onNextModal([&](QWidget* d) {
    for (const auto& r : rivit) {
      kentta(d, r.kentta)->clear();
      test::typeText(d, QLatin1String(r.kentta), QLatin1String(r.kirjoitettu));
      poistu(d, r.kentta);
    }
    // pH and phosphorus have classes from the stored sample, but copper was stored with "-" for
    // both, and a reading without a class would be refused.
    valitse(d, QStringLiteral("Viljavuusarvo_5"), "Hyvä");  // copper's class with its reading
    test::click(d, "cmdOK");
    // A refused acceptance leaves the card open, and the modal call would never return. The
    // messages are reported and the card cancelled, so the test fails instead of hanging.
    if (d->isVisible()) {
      ADD_FAILURE() << viestit.texts().join(u'|').toStdString();
      test::click(d, "cmdPeruuta");
    }
  });
  ASSERT_EQ(NaytaLohkonMuutokselle(nullptr), Kortinmuutos::Hyvaksytty);
  ASSERT_TRUE(PaivitaLohko(suunnitelma.path(), avain));

  lueLohko(suunnitelma.path(), avain);
  QStringList naytetyt;
  test::onNextModal([&](QWidget* d) {
    for (const auto& r : rivit) naytetyt << test::textOf(d, QLatin1String(r.kentta));
    test::click(d, "cmdPeruuta");
  });
  // Opened only to read the boxes, then cancelled. The texts gather in the order of rivit, so the
  // same index pairs them below.
  NaytaLohkonMuutokselle(nullptr);
  // Both sheets are made from the plan file, so they print what was stored and not what the card
  // held.
  const QString naytteet = test::sheetText(suunnitelma.path(), QStringLiteral("nayteR90.rpt"));
  const QString lohkot = test::sheetText(suunnitelma.path(), QStringLiteral("lohkoR90.rpt"));
  for (std::size_t i = 0; i < std::size(rivit); ++i) {
    const auto& r = rivit[i];
    SCOPED_TRACE(r.kentta);
    // Each text brings its table and key column, and the parcel's key is added last. One sample
    // was stored, so the sample query also finds a single row.
    for (const char* taulu : {"LOHKOT WHERE keyLohko = ", "NAYTTEET WHERE fKeyLohko = "})
      EXPECT_EQ(
          test::kysy(suunnitelma.path(), QStringLiteral("SELECT RTRIM(%1) FROM %2%3")
                                             .arg(QLatin1String(r.sarake), QLatin1String(taulu))
                                             .arg(avain)),
          QLatin1String(r.tallessa));
    EXPECT_EQ(naytetyt[qsizetype(i)], QLatin1String(r.naytetty));
    EXPECT_TRUE(naytteet.contains(QLatin1String(r.naytetty))) << naytteet.toStdString();
  }
  // The typed pH and phosphorus stand next to the untouched K value 150 on the parcel's sheet.
  EXPECT_TRUE(lohkot.contains(QStringLiteral(" 6,3 12,5 150"))) << lohkot.toStdString();
}
