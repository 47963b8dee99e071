// SPDX-License-Identifier: MIT
// The crop-group chooser and the cereal window driven as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <deque>
#include <map>

#include "app/CerealHooks.h"
#include "app/CropWindowHooks.h"
#include "app/PlanWindowCommands.h"
#include "app/SeedAndAutumnManureHooks.h"
#include "cropforms/cereal/ViljaTallennus.h"
#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/companions/forms/frmMikaKasvi.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "frame/forms/Ohjelma.h"
#include "inputs/forms/Siemen.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLajike.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tViljaSuunnitelma.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/MessageBoxDialog.h"
#include "rules/LANNOITA_maskit.h"
#include "support/Fertilizers.h"
#include "support/MessageScript.h"
#include "support/PlanRecordRoundTrip.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"
#include "support/forms/SeedWindow.h"
#include "support/forms/ShownBox.h"

namespace ralvo {
namespace {

// ---------------------------------------------------------------- chooser

struct MikaKasvi : ::testing::Test {
  // The chooser is one shared form that remembers its chosen option. Dropping it lets the next
  // test start with no group chosen.
  void TearDown() override { frmMikaKasvi::pura(); }
  QString nayta() {
    // The function passed in decides by code which groups can be chosen; here it turns down group
    // 3, whose option must then be disabled.
    return frmMikaKasvi::lomake().NaytaMikaKasvi(
        nullptr, [](const QString& koodi) { return koodi != frmMikaKasvi::ryhmanKoodi(3); });
  }
};

TEST_F(MikaKasvi, OkWithoutAGroupWarnsAndLeavesTheDialogOpenUntilPeruutaOrClose) {
  // Cancelling by the button and by the title bar must end the same way, so both run through the
  // same steps.
  for (const bool suljeRuudusta : {false, true}) {
    test::MessageScript viestit;
    viestit.then(ui::Ok);
    gLomakeHyvaksytty = 0;
    // Stands for the group left by an earlier parcel. It must survive the refused OK and be
    // emptied by cancelling.
    frmMikaKasvi::lomake().pubKasviryhma = QStringLiteral("NURMI");
    test::onNextModal([&](QWidget* d) {
      test::click(d, QStringLiteral("OK"));
      EXPECT_TRUE(d->isVisible());
      EXPECT_EQ(viestit.lastText(), QStringLiteral("Valitse viljelykasviryhmä"));
      // The group of the last parcel stays until Peruuta.
      EXPECT_EQ(frmMikaKasvi::lomake().pubKasviryhma, QStringLiteral("NURMI"));
      if (suljeRuudusta)
        d->close();
      else
        test::click(d, QStringLiteral("Peruuta"));
    });
    // The handler above runs inside this call, which returns only when the chooser has closed.
    // Cancelling gives an empty code.
    EXPECT_EQ(nayta(), QString());
    EXPECT_EQ(gLomakeHyvaksytty, 0) << suljeRuudusta;
    EXPECT_EQ(frmMikaKasvi::lomake().pubKasviryhma, QString());
  }
}

TEST_F(MikaKasvi, AnOptionAcceptsAtOnceAndStaysChosenForTheNextParcel) {
  test::onNextModal([](QWidget* d) {
    EXPECT_FALSE(test::control<QRadioButton>(d, QStringLiteral("optRyhma_3"))->isEnabled());
    test::click(d, QStringLiteral("optRyhma_2"));
  });
  // The codes have five characters, so the shorter "MUUT " carries a trailing space that has to be
  // kept in comparisons.
  EXPECT_EQ(nayta(), QStringLiteral("MUUT "));
  EXPECT_EQ(gLomakeHyvaksytty, -1);

  // The option already chosen raises no click; OK then accepts it.
  gLomakeHyvaksytty = 0;
  // The same chooser opens again with the option still checked, so here it takes OK to accept it.
  // The flag was reset just before, so the -1 at the end can come only from this round.
  test::onNextModal([](QWidget* d) {
    EXPECT_TRUE(test::control<QRadioButton>(d, QStringLiteral("optRyhma_2"))->isChecked());
    test::click(d, QStringLiteral("optRyhma_2"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(gLomakeHyvaksytty, 0);
    test::click(d, QStringLiteral("OK"));
  });
  EXPECT_EQ(nayta(), QStringLiteral("MUUT "));
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  EXPECT_EQ(frmMikaKasvi::ryhmanKoodi(0), QStringLiteral("VILJA"));
}

// ---------------------------------------------------------------- the cereal window

void lisaaNayte(const QString& p, const QString& k) {
  const QString e;
  // The sample's number is one past the count, so repeated calls add samples 1, 2 and so on. Only
  // the P and K classes are given; the other texts stay empty.
  gLohkonNaytteet.LisaaNayteArvoina(1, gLohkonNaytteet.naytteidenLkm() + 1, true, e, e, 0, e, e, e,
                                    e, 0, e, e, e, e, e, p, e, k, e, e, e, e, e, e, e, e, e, e);
}

struct ViljatIkkuna : ::testing::Test {
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
    gLohko.keyLohko = 1;
    gLohko.Lohko = QStringLiteral("Kotipelto");
    gLohko.kasvuLohTunnus = QStringLiteral("12");
    gLohko.Pala = 2.5f;
    lisaaNayte(QStringLiteral("Hyvä"), QStringLiteral("Tyydyttävä"));
    auto& k = Viljat::kytkennat();
    k = {};
    // The manure dialog stands in: one spring spreading of 30 kg N.
    k.avaaLantalomake = [this](QWidget*, const tLantapyynto& pyynto) {
      pyynnot.push_back(pyynto);
      clsLanta l;
      // A request for spreading 0 names no particular one and becomes spreading 1. Other values
      // are kept, so an autumn request stays -1.
      l.milleLevityskerralle = pyynto.levityskerta == 0 ? 1 : pyynto.levityskerta;
      l.saantiN = 30;
      l.saantiEuN = 30;
      l.lantanimi = QStringLiteral("Lietelanta");
      gLannat.LisaaLanta(l);
      return true;
    };
    k.poistaLanta = [](QWidget*) { gLannat.PoistaKaikkiLannat(); };
    // Storing is only counted, so these tests can tell whether OK got through without a plan
    // database.
    k.tallenna = [this](Viljat&) { ++tallennettu; };
  }
  void TearDown() override {
    Viljat::pura();
    Viljat::kytkennat() = {};
  }
  Viljat& w() { return Viljat::lomake(); }
  void valitse(const char* kasvi) {
    // The list's rows follow gViljakasvit, so the index there is the row. A name that is not found
    // gives -1, which leaves the list without a current row.
    w().KasviList->setCurrentRow(int(gViljakasvit.indexOf(QString::fromUtf8(kasvi))));
  }
  std::vector<tLantapyynto> pyynnot;
  int tallennettu = 0;
};

TEST_F(ViljatIkkuna, AutumnCropAfterBarleyShowsTheAutumnColumnAndEmptiesManure) {
  // The planning method is set before nollaa, so the emptied window already starts with it.
  w().msSuunnittelutapa = QStringLiteral("Tarkennettu");
  w().nollaa();
  EXPECT_EQ(w().windowTitle(), QStringLiteral("Viljat (Kotipelto, 12: 2,50 ha. )"));
  valitse("Ohra");
  EXPECT_EQ(w().tila().kasviNimi, QStringLiteral("Ohra"));
  // The window is not shown in this test; isVisibleTo tells what would be seen if it were.
  EXPECT_FALSE(w().TotNsyys->isVisibleTo(&w()));
  EXPECT_EQ(w().KasvilajiKg[2]->text(), QStringLiteral(" 50"));
  const int totN = w().tila().TotN;
  // Positive amounts are written with a leading space, which holds the place of a minus sign.
  EXPECT_EQ(w().TotN->text(), QStringLiteral(" ") + QString::number(totN));

  w().cmdLisaaLanta->click();
  ASSERT_EQ(pyynnot.size(), 1u);
  // The manure dialog is asked with the N still needed at that moment, before the new spreading is
  // taken off.
  EXPECT_EQ(pyynnot[0].n, totN);
  // The spreading's 30 kg is shown as a deduction, and the same 30 leaves the amount still to be
  // given.
  EXPECT_EQ(w().LantaKg[0]->text(), QStringLiteral("-30"));
  EXPECT_EQ(w().tila().TotN, totN - 30);
  EXPECT_TRUE(w().cmdPoistaLanta->isEnabled());
  EXPECT_FALSE(w().cmdNaytaLanta->isEnabled()) << "no manure table hooked";

  // Changing to an autumn crop also drops the manure planned for barley. Both the collection and
  // the figures in the window must be empty, or the two would disagree.
  valitse("Syysvehnä");
  for (QWidget* sarake :
       {static_cast<QWidget*>(w().TotNsyys), static_cast<QWidget*>(w().KasvilajiKg[3]),
        static_cast<QWidget*>(w().lblEuSyysN), static_cast<QWidget*>(w().LabelSyysN[0])})
    EXPECT_TRUE(sarake->isVisibleTo(&w())) << sarake->objectName().toStdString();
  EXPECT_FALSE(w().chk2Lannoite->isVisibleTo(&w()));
  EXPECT_EQ(gLannat.LevityskertojenLkm(), 0);
  EXPECT_EQ(w().lblLanta->text(), QStringLiteral(" - "));
  EXPECT_FALSE(w().cmdPoistaLanta->isEnabled());
  EXPECT_EQ(w().LantaKg[0]->text(), QStringLiteral("0"));

  // An autumn crop asks which season the manure is for.
  test::MessageScript viestit;
  // Yes makes it an autumn spreading, which is asked for as -1 and comes back into column 3, the
  // autumn one.
  viestit.then(ui::Yes);
  w().cmdLisaaLanta->click();
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Kohdistuuko lannan levitys syksyyn?"));
  ASSERT_EQ(pyynnot.size(), 2u);
  EXPECT_EQ(pyynnot[1].levityskerta, -1);
  EXPECT_EQ(w().LantaKg[3]->text(), QStringLiteral("-40"));
}

TEST_F(ViljatIkkuna, OkNeedsACropThenAsksForAFertilizerAndRunsTheChecks) {
  // Two fertilizers besides the blank entry 0, both allowed on the parcel with the flag -1.
  gLannoitteet.resize(3);
  gLannoitteet[1].sallittuLohkolla = -1;
  gLannoitteet[2].sallittuLohkolla = -1;
  // The allowed flags as they stand now are kept as a mask. One flag is changed further down, and
  // the accepted OK is expected to bring it back from here.
  gSallitutLannoitteetTalteen = MuodostaSallittujenMaski();
  w().nollaa();
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  w().OK_Click();
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Kasvia ei ole valittu."));
  EXPECT_EQ(tallennettu, 0);

  valitse("Ohra");
  // Manure beyond the N limit: the first check stops OK on Yes.
  for (int i = 0; i < 6; ++i) w().cmdLisaaLanta->click();
  ASSERT_LT(w().tila().lblEuN, 0);
  EXPECT_TRUE(w().imgLamppu[LamppuN]->isVisibleTo(&w()));
  gLannoitteet[2].sallittuLohkolla = 0;  // restricted meanwhile
  // No declines a fertilizer and Yes then agrees to correct the excess N, so this OK ends without
  // storing.
  viestit.then(ui::No).then(ui::Yes);
  w().OK_Click();
  // The first message is skipped, being the one from the OK without a crop.
  EXPECT_EQ(viestit.texts().mid(1),
            (QStringList{QStringLiteral("Valitsetko väkilannoitteen?"),
                         QStringLiteral("Typen saanti lohkolla ylittää ymp. tuen rajan. "
                                        "Karjanlantaa on liikaa. Korjaatko lannoitusta.")}));
  // Declining is remembered even though OK stopped later: the application now reads as going
  // without a fertilizer, and the next OK does not ask about it again.
  EXPECT_EQ(w().lblLannoite->text(), QStringLiteral("Ei väkilannoitetta"));
  EXPECT_EQ(tallennettu, 0);

  viestit.then(ui::No);
  w().OK_Click();
  EXPECT_EQ(tallennettu, 1);
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  // The flag was set to 0 above, so -1 shows that the accepted OK restored it.
  EXPECT_EQ(gLannoitteet[2].sallittuLohkolla, -1) << "the parcel's flags are put back";
}

// What the window shows of a plan: the fertilizer, the manure-P exception,
// the supply (N and P of the support limit, K) and the next-year P.
QStringList naytetyt(Viljat& w) {
  QStringList t{w.lblLannoite->text(), w.chkSalli15kgLannanP->isChecked() ? "x" : "-"};
  // The texts are trimmed because positive figures carry a leading space, which says nothing about
  // the value.
  for (QLabel* l : {w.lblEuSaanti[0], w.lblEuSaanti[1], w.lblSaanti[2], w.lblSeurVuodenEuP})
    t << l->text().trimmed();
  return t;
}

// "Korjaa" on a plan stored with manure P under the 15 kg exception; a new
// yield empties fertilizer 1; OK's "Valitsetko väkilannoitteen?" Yes opens
// the choice, and a fertilizer with P cancels the exception. The window shows
// what it will store whenever it tells or asks something about it: at the
// exception's information, after the choice, and at the next OK's questions.
TEST_F(ViljatIkkuna, KorjaaShowsWhatItWillStoreBeforeTellingOrAsking) {
  // Begins again from the blank entry 0, so that the pushed NP becomes entry 1.
  gLannoitteet.assign(1, tLannoite());
  tLannoite np = test::lannoite("NP", 26, 3, 0, 0.4f);
  np.NPK = QStringLiteral("26-3-0");
  np.sallittuLohkolla = -1;
  gLannoitteet.push_back(np);
  gSallitutLannoitteetTalteen = MuodostaSallittujenMaski();
  auto& k = Viljat::kytkennat();
  k.avaaLantalomake = [](QWidget*, const tLantapyynto&) {
    clsLanta l;
    l.milleLevityskerralle = 1;
    l.saantiN = 30;
    l.saantiEuN = 30;
    l.saantiP = 10;
    l.saantiEuP = 10;
    l.lantanimi = QStringLiteral("Lammas");
    gLannat.LisaaLanta(l);
    return true;
  };
  kytkeViljanLannoitteet();
  // Here the plan is really stored and then counted, since the later fills have to read back what
  // OK wrote.
  k.tallenna = [this](Viljat& v) {
    tallennaViljat(v);
    ++tallennettu;
  };
  // The farm's permission for the exception has to be set before nollaa, so that the emptied
  // window starts with it.
  w().mbTilallaLannan15KgP = true;

  // Every box answered; the window's figures noted at the ones about them.
  QStringList tekstit;
  std::map<QString, QStringList> kohdalla;
  std::deque<int> vastaukset;
  // The handler notes the window's figures at the very moment a message appears, keyed by its
  // text. A message beyond the queued answers gets its escape answer, so an unexpected one shows
  // in the texts and does not block the test.
  const auto vanha = ui::setMessageHandler([&](const ui::Message& m) {
    tekstit << m.text;
    kohdalla[m.text] = naytetyt(w());
    if (vastaukset.empty()) return ui::escapeAnswer(m.buttons);
    const int v = vastaukset.front();
    vastaukset.pop_front();
    return v;
  });

  // The stored plan: barley, the manure, no fertilizer.
  w().nollaa();
  valitse("Ohra");
  w().cmdLisaaLanta->click();
  ASSERT_TRUE(w().chkSalli15kgLannanP->isChecked());
  vastaukset = {ui::No};  // "Valitsetko väkilannoitteen?"
  w().OK->click();
  ASSERT_EQ(tallennettu, 1) << tekstit.join(u'|').toStdString();

  // "Korjaa": the fill, a new yield, OK, Yes and the choice of NP.
  gKorjaustila = 1;
  // Filled from the plan stored by the first OK, with the correction flag raised beforehand.
  w().tayta();
  QLineEdit* sato = w().txtSatotaso;
  // The old yield is selected so that the typed digits replace it and are not added to it.
  sato->selectAll();
  test::typeText(&w(), QStringLiteral("txtSatotaso"), QStringLiteral("5000"));
  // The changed yield has removed the stored "no fertilizer" decision. Without this the next OK
  // would have nothing to ask.
  ASSERT_EQ(w().lblLannoite->text().trimmed(), QStringLiteral("-"));
  tekstit.clear();
  vastaukset = {ui::Yes, ui::Ok, ui::Ok};  // the question, the choice's question, the information
  // Set before OK is clicked, because the fertilizer choice opens modally from within that click.
  test::onNextModal([](QWidget* d) {
    test::click(d, QStringLiteral("btn_valinta_0"));
    test::click(d, QStringLiteral("OK"));
  });
  w().OK->click();
  const QString tieto = LannanPPoikkeusPeruttu();
  ASSERT_TRUE(tekstit.contains(tieto)) << tekstit.join(u'|').toStdString();
  const QStringList valinnanJalkeen = naytetyt(w());
  EXPECT_TRUE(valinnanJalkeen.front().startsWith(QStringLiteral("NP")))
      << valinnanJalkeen.join(u'|').toStdString();
  // The figures noted while the information was up must equal those after the click. A refresh
  // left until after the message would show here as old figures.
  EXPECT_EQ(kohdalla[tieto], valinnanJalkeen) << "at the exception's information";
  // An OK that led to the fertilizer choice does not store; the user sees the result first and has
  // to press OK again.
  EXPECT_EQ(tallennettu, 1);

  // The next OK asks on what it shows, then stores it.
  tekstit.clear();
  kohdalla.clear();
  // More answers than there may be questions do no harm: the count of stores below tells whether
  // OK got through.
  vastaukset = {ui::No, ui::No, ui::No, ui::No};  // store despite every check
  w().OK->click();
  ASSERT_EQ(tallennettu, 2) << tekstit.join(u'|').toStdString();
  for (const QString& t : tekstit)
    EXPECT_EQ(kohdalla[t], valinnanJalkeen) << "at " << t.toStdString();
  // What is stored, as the window filled from it shows it.
  w().tayta();
  // The window is filled again from the stored record, so a difference between what was shown and
  // what was written would appear here.
  EXPECT_EQ(naytetyt(w()), valinnanJalkeen);
  // The handler refers to local variables of this test, so the earlier one is put back before they
  // go out of scope.
  ui::setMessageHandler(vanha);
  gKorjaustila = 0;
}

// Filled from a stored autumn plan whose every column differs from the
// others, OK stores each column back from where the fill put it.
TEST_F(ViljatIkkuna, StoredPlanComesBackColumnForColumn) {
  gLannoitteet.resize(3);
  gLannoitteet[1].nimi = QStringLiteral("Syyslannos");
  gLannoitteet[1].NPK = QStringLiteral("8-9-18");
  // Its P keeps the manure-P exception from holding: the plan's P limit and
  // next year's P are then the ones it stored.
  gLannoitteet[1].p = 9;
  gLannoitteet[2].nimi = QStringLiteral("Y-lannos");
  gLannoitteet[2].NPK = QStringLiteral("27-3-5");
  for (tLannoite& l : gLannoitteet) l.sallittuLohkolla = -1;
  clsLanta lanta;
  // An autumn spreading, -1, to go with the autumn crop of this plan.
  lanta.milleLevityskerralle = -1;
  lanta.lantanimi = QStringLiteral("Lietelanta");
  gLannat.LisaaLanta(lanta);

  tViljaSuunnitelma s;
  test::fillDistinct(s, viljaSarakkeet());
  // What the window's lists, boxes and catalogue can hold.
  s.syysvilja = -1;
  // The row and the name must mean the same crop, so the row is looked up from the name. The
  // preceding crop's text is taken by its row for the same reason.
  s.KasviList = std::int16_t(gViljakasvit.indexOf(QStringLiteral("Syysvehnä")));
  s.txtKasvilaji = QStringLiteral("Syysvehnä");
  s.Esikasvi = 5;
  s.txtEsikasvi = gEsikasvit[5];
  s.alue = 1;
  s.maalajiryhma = 2;
  for (std::int16_t* ruutu :
       {&s.suojavilja, &s.Multavuus, &s.poutivuus, &s.myohainenKylvo, &s.korrenvahvistaja,
        &s.siemenenKaytto, &s.ruutuYmpN, &s.ruutuYmpP, &s.ruutuLajikeN, &s.ruutuYmpEhdonMukaan,
        &s.lanRuutu, &s.lan2Ruutu, &s.chkHivenet})
    *ruutu = 1;
  // The two fertilizer places get different catalogue entries, so a store that swapped them would
  // be noticed.
  s.lanInd = 1;
  s.syysvilInd = 2;
  // A yield in kg/ha that the window can show; a filler number might lie outside its scale.
  s.voimaperaisyys = 5500;
  s.lannanKaytto = 1;
  gViljaSuunnitelma = s;
  gKorjaustila = 1;

  kytkeViljanLannoitteet();
  test::MessageScript viestit;
  viestit.acceptAll();
  w().tayta();
  // The blanket acceptance served the fill only. OK gets two explicit No answers, since accepting
  // a check would go back to correcting and store nothing.
  viestit.acceptAll(false);
  viestit.then(ui::No).then(ui::No);  // both N checks: store anyway
  // The store starts from a record whose columns hold what no window writes.
  test::expectWindowStoresAsFilled(
      gViljaSuunnitelma, s, viljaSarakkeet(), [&] { w().OK_Click(); }, viestit,
      {"sallitutLan",  "lanNimi0",        "lanNimi1",        "txtVoimaperaisyys", "lblLanta",
       "kasviEuNke",   "kasviEuNsy",      "kasviEuP",        "esikasviEuNke",     "esikasviEuNsy",
       "multavuusEuN", "voimaperaisyysN", "voimaperaisyysP", "myohKylvoEuN",      "poutivuusEuN",
       "saantiLanN",   "saantiLanP",      "saantiLanK",      "saantiLanNsvKevat", "txtEuSeliteN",
       "txtEuSeliteP"});
  gKorjaustila = 0;
}

TEST_F(ViljatIkkuna, CloseBoxIsRefusedAndPeruutaCancels) {
  w().nollaa();
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  test::onNextModal([&](QWidget* d) {
    // The title bar's close is refused with a message and the window stays open; Peruuta is the
    // way out.
    d->close();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(viestit.lastText(), kLopetaEnsin);
    test::click(d, QStringLiteral("Peruuta"));
  });
  // Starts from accepted, so the 0 below must have been set by Peruuta.
  gLomakeHyvaksytty = -1;
  // Runs the window's modal loop and returns once the handler above has clicked Peruuta.
  w().naytaModaalisena();
  EXPECT_EQ(gLomakeHyvaksytty, 0);
  EXPECT_FALSE(w().isVisible());
}

TEST_F(ViljatIkkuna, AmountBoxesRefuseValuesOutOfRange) {
  w().nollaa();
  valitse("Ohra");
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  w().TotN->selectAll();
  // 301 is one past the upper bound of 300. The state takes it while it is typed, and the range is
  // checked only when the box loses focus.
  test::typeText(&w(), QStringLiteral("TotN"), QStringLiteral("301"));
  EXPECT_EQ(w().tila().TotN, 301);
  QFocusEvent poistu(QEvent::FocusOut);
  QApplication::sendEvent(w().TotN, &poistu);
  EXPECT_EQ(viestit.lastText(), QStringLiteral(" Lukuarvon on oltava välillä -300 -  300"));
  // Typing an amount unticks the switch to the limits.
  chkVaihdaYmp_Click(w().tila(), true);
  test::typeText(&w(), QStringLiteral("TotP"), QStringLiteral("5"));
  EXPECT_FALSE(w().tila().chkVaihdaYmp);
}

// "12,5" typed by habit into the whole-number amount is never 125: the number
// is taken as written and shown rounded, every figure of the window is the
// rounded amount's, and the note saying so stays under the box after Tab.
// A letter is refused with its note, which Tab leaves there too.
TEST_F(ViljatIkkuna, AWholeNumberAmountTakesADecimalAsWrittenAndTellsIt) {
  w().nollaa();
  valitse("Ohra");
  test::MessageScript viestit;
  // Counts beeps for the length of the test. The destructor removes the beeper even if a failed
  // assertion returns early, as the function points to this object.
  struct Piippari {
    int n = 0;
    Piippari() {
      ui::setBeeper([this] { ++n; });
    }
    ~Piippari() { ui::setBeeper(nullptr); }
  } piippaukset;
  // Gathers the named labels with their texts, apart from the note under the box, which is
  // expected to differ. Two such lists being equal means that the figures derived from the amount
  // are equal too.
  const auto luvut = [this] {
    QStringList l;
    for (const QLabel* leima : w().findChildren<QLabel*>())
      if (!leima->objectName().isEmpty() && leima != ui::keyNote(w().TotN))
        l << leima->objectName() + u'=' + leima->text();
    return l;
  };
  const struct {
    const char* kirjoitettu;
    int arvo;
    const char* huomautus;
  } tapaukset[] = {
      {"12,5", 13, "Kenttään kirjoitetaan kokonaisluku: \"12,5\" pyöristettiin luvuksi 13."},
      {"1,5e2", 150, "Kenttään kirjoitetaan kokonaisluku: \"1,5e2\" luettiin luvuksi 150."},
      {"9.49", 9, "Kenttään kirjoitetaan kokonaisluku: \"9.49\" pyöristettiin luvuksi 9."},
      {"1x3", 13, "Kenttään kirjoitetaan kokonaisluku numeroin: \"x\" jäi pois."},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.kirjoitettu);
    w().TotN->selectAll();
    // The plain whole number is typed first, to record what the labels show for it.
    test::typeText(&w(), QStringLiteral("TotN"), QString::number(t.arvo));
    const QStringList suoraan = luvut();
    w().TotN->selectAll();
    // The amount goes through 0 in between, so the labels have to be worked out again for the odd
    // spelling and cannot merely be left over from the plain one.
    test::typeText(&w(), QStringLiteral("TotN"), QStringLiteral("0"));
    // Cleared after the plain entries, so the single beep expected belongs to the spelling under
    // test.
    piippaukset.n = 0;
    w().TotN->selectAll();
    test::typeText(&w(), QStringLiteral("TotN"), QString::fromUtf8(t.kirjoitettu));
    EXPECT_EQ(w().TotN->text().trimmed(), QString::number(t.arvo));
    EXPECT_EQ(w().tila().TotN, t.arvo);
    EXPECT_EQ(luvut(), suoraan);
    EXPECT_EQ(piippaukset.n, 1);
    // Leaving by Tab must neither bring up a message box nor take the note away.
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w().TotN, &tab);
    const QLabel* huomautus = ui::keyNote(w().TotN);
    ASSERT_NE(huomautus, nullptr);
    EXPECT_TRUE(huomautus->isVisible());
    EXPECT_EQ(huomautus->text(), QString::fromUtf8(t.huomautus));
    // Under the box, not over it.
    EXPECT_GE(huomautus->y(), w().TotN->mapToGlobal(QPoint(0, w().TotN->height())).y());
  }
  EXPECT_EQ(viestit.count(), 0);
  // The box changed takes the note away.
  w().TotN->selectAll();
  test::typeText(&w(), QStringLiteral("TotN"), QStringLiteral("20"));
  EXPECT_FALSE(ui::keyNote(w().TotN)->isVisible());
}

TEST_F(ViljatIkkuna, CarriedOverValuesGoIntoTheBoxesByName) {
  w().nollaa();
  // The value goes in by the box's object name as signed text and must reach the state as a
  // number, here -3.
  w().asetaTeksti(QStringLiteral("txtEdVuodenEuP"), QStringLiteral("-3"));
  w().asetaTeksti(QStringLiteral("txtEdVuodenK"), QStringLiteral("+25"));
  w().miSiirtynytK = 25;
  EXPECT_EQ(w().tila().txtEdVuodenEuP, -3);
  EXPECT_EQ(w().txtEdVuodenK->text(), QStringLiteral("+25"));
  // Ticking the box sets the carried-over K to zero, and zero is written "+0" in this box.
  w().chkSiirtyvaKonNollaBox->click();
  EXPECT_EQ(w().chkSiirtyvaKonNolla(), 1);
  EXPECT_EQ(w().txtEdVuodenK->text(), QStringLiteral("+0"));
}

TEST_F(ViljatIkkuna, OkRefusesAMemoThatCannotFitAndEiButtonsSetNone) {
  w().nollaa();
  valitse("Ohra");
  // The button without a fertilizer both ticks the box and names the choice, so the OK calls below
  // do not ask for one.
  test::click(&w(), QStringLiteral("cmdEiLannoitetta_0"));
  EXPECT_TRUE(w().chkLannoite->isChecked());
  EXPECT_EQ(w().lblLannoite->text(), QStringLiteral("Ei väkilannoitetta"));
  // One character over the limit of 255 in the message. The memo is put straight into the state,
  // so paivita is needed before the window marks that there is one.
  w().tila().muistilappu = QString(256, QLatin1Char('m'));
  w().paivita();
  EXPECT_TRUE(test::control<QLabel>(&w(), QStringLiteral("txtMuistilappuOn"))->isVisibleTo(&w()));
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  w().OK_Click();
  EXPECT_EQ(tallennettu, 0);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Muistilappu on liian pitkä tallennettavaksi. "
                                               "Lyhennä se enintään 255 merkkiin."));
  // Exactly 255 characters still fit, and the same OK now stores.
  w().tila().muistilappu = QString(255, QLatin1Char('m'));
  w().OK_Click();
  EXPECT_EQ(tallennettu, 1);
}

TEST_F(ViljatIkkuna, SeasonBoxOnASpringCropTellsAndStaysUnticked) {
  w().nollaa();
  valitse("Ohra");
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  // Barley is a spring crop, so the autumn box has nothing to apply to: the message explains it
  // and the tick is taken back.
  test::click(&w(), QStringLiteral("chkSyysviljaEiLannoitetta_1"));
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Et ole valinnut viljelykasviksi syysviljaa."));
  EXPECT_FALSE(
      test::control<QCheckBox>(&w(), QStringLiteral("chkSyysviljaEiLannoitetta_1"))->isChecked());
}

TEST_F(ViljatIkkuna, PerusteleNeedsACropThenWritesTheTextsAtOnce) {
  w().nollaa();
  test::MessageScript viestit;
  viestit.then(ui::Ok).then(ui::Ok);
  test::click(&w(), QStringLiteral("cmdPerusteleLannoitus"));
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Ravinnetarve voidaan laskea vasta kun kasvi on valittu."));
  // The record is emptied first, so the text found in it must have been written by this click.
  gViljaSuunnitelma = {};
  valitse("Ohra");
  test::click(&w(), QStringLiteral("cmdPerusteleLannoitus"));
  EXPECT_TRUE(gViljaSuunnitelma.txtEuSeliteN.startsWith(QStringLiteral("Typpi. Ohra ")));
  // The message shows the same two texts as the record holds, N first, then an empty line and P.
  // They are in the record without OK being pressed.
  EXPECT_EQ(viestit.lastText(), gViljaSuunnitelma.txtEuSeliteN + QStringLiteral("\n\n") +
                                    gViljaSuunnitelma.txtEuSeliteP);
}

TEST_F(ViljatIkkuna, SeedOfTheLastParcelIsOfferedForTheSameCropAndVariety) {
  tLajike kustaa;
  kustaa.fdtxtLajike = QStringLiteral("Kustaa");
  kustaa.fdsgKgHa = 180;
  // The catalogue needs its placeholder as entry 0, so the real variety is entry 1.
  gLajikkeet = {lajikePaikanpitaja(), kustaa};
  kytkeViljanKumppanit();
  w().nollaa();
  valitse("Ohra");
  // Arranged before the click, because the seed window opens modally from the box.
  test::takeFirstVarietyInNextSeedWindow();
  test::click(&w(), QStringLiteral("chkSiemen"));
  EXPECT_TRUE(w().chkSiemen->isChecked());
  EXPECT_EQ(w().lblSiemen->text(), QStringLiteral("Kustaa, 180 kg/ha"));

  // The next parcel with barley: the seed window opens preset.
  w().nollaa();
  EXPECT_EQ(w().lblSiemen->text(), QString());
  valitse("Ohra");
  QString esitetty;
  test::onNextModal([&esitetty](QWidget* d) {
    esitetty = test::control<QComboBox>(d, QStringLiteral("lstLajike_0"))->currentText();
    // Being offered is not being chosen: after Peruuta the box must be unticked and its line
    // empty.
    test::click(d, QStringLiteral("Peruuta"));
  });
  test::click(&w(), QStringLiteral("chkSiemen"));
  EXPECT_EQ(esitetty, QStringLiteral("Kustaa"));
  EXPECT_FALSE(w().chkSiemen->isChecked());
  EXPECT_EQ(w().lblSiemen->text(), QString());
  // The seed window is shared as well. It is dropped before the varieties it was filled from are
  // cleared.
  Siemen::pura();
  gLajikkeet.clear();
}

TEST_F(ViljatIkkuna, RefinementFromItsDialogEntersBothColumnsAndTheRecord) {
  kytkeViljanKumppanit();
  w().nollaa();
  valitse("Ohra");
  const int ennen = w().tila().TotN;
  test::onNextModal([](QWidget* d) {
    test::control<QRadioButton>(d, QStringLiteral("optTarkennus_1"))->click();
    // An analysis of 35 gives a refinement of -15 in both the recommendation and the support
    // column, so the N still to be given falls by 15 from the amount noted before.
    test::typeText(d, QStringLiteral("txtAnalyysi"), QStringLiteral("35"));
    test::click(d, QStringLiteral("cmdLaske"));
    test::click(d, QStringLiteral("OK"));
  });
  test::click(&w(), QStringLiteral("cmdTarkennaN"));
  const tViljaTila& t = w().tila();
  EXPECT_EQ(t.lblTarkennuksenTyyppi, 1);
  EXPECT_EQ(t.lblNtarkennus, -15);
  EXPECT_EQ(t.lblEuNtarkennus, -15);
  EXPECT_EQ(t.TotN, ennen - 15);
  EXPECT_FALSE(t.lblNAnalyysinSelite.isEmpty());
  EXPECT_EQ(w().lblNAnalyysinSelite->text(), t.lblNAnalyysinSelite);
  // The state is stored into a fresh local record, so these columns cannot hold anything left from
  // an earlier plan.
  tViljaSuunnitelma s;
  TallennaViljaTilaan(t, s);
  EXPECT_EQ(s.iNTarkennuksenTyyppi, 1);
  EXPECT_DOUBLE_EQ(s.dNAnalyysi, 35);
  EXPECT_EQ(s.sNAnalyysinSelite, t.lblNAnalyysinSelite);
  EXPECT_EQ(s.iEuNtarkennusKg, -15);

  // Trace elements without fertilizer 1: asked first; No leaves the box unticked.
  test::MessageScript viestit;
  // No declines at the question, so the tick the click had just made must be taken back and the
  // line stays "-".
  viestit.then(ui::No);
  test::click(&w(), QStringLiteral("chkHivenet"));
  EXPECT_TRUE(viestit.lastText().startsWith(QStringLiteral("Koska lannoitetta ei ole valittu")));
  EXPECT_FALSE(w().chkHivenet->isChecked());
  EXPECT_EQ(w().lblHivenet->text(), QStringLiteral("-"));
}

// Malting barley at 4,500 kg/ha: the yield raises its own P limit past the
// exception's 15 kg, so the exception gives no room. The box stays ticked as
// the user set it, says that it has no effect, and the plan keeps the flag.
TEST_F(ViljatIkkuna, TheExceptionsBoxSaysWhenTheCropsOwnLimitIsTheHigher) {
  // The fixture's sample has P in the class "Hyvä". It is replaced, since the crop's own P limit
  // in this case depends on the class being "Tyydyttävä".
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  lisaaNayte(QStringLiteral("Tyydyttävä"), QStringLiteral("Tyydyttävä"));
  w().msSuunnittelutapa = QStringLiteral("Tarkennettu");
  w().mbTilallaLannan15KgP = true;
  w().nollaa();
  valitse("Mallasohra");
  ASSERT_TRUE(w().tila().lannanPPoikkeus);
  struct Tapaus {
    int sato;
    bool hyodyton;
  };
  // The lower yield comes again last, to show that the remark and the tip disappear once the
  // exception has an effect again.
  for (const Tapaus c : {Tapaus{4000, false}, Tapaus{4500, true}, Tapaus{4000, false}}) {
    SCOPED_TRACE(c.sato);
    w().tila().satotaso = c.sato;
    // The yield is written straight into the state, so the correction has to be worked out by an
    // explicit call.
    w().LaskeSatotasokorjaus();
    const tViljaTila& t = w().tila();
    // The crop's own P limit: its base figure, last year's carry-over and the yield correction
    // together. From 15 kg up the exception cannot add anything, which the next line checks for
    // both yields.
    const int oma = t.lblEuKasvilaji[1] + t.txtEdVuodenEuP + t.lblEuVoimaperaisyys[1];
    EXPECT_EQ(oma >= 15, c.hyodyton) << oma;
    QCheckBox* ruutu = w().chkSalli15kgLannanP;
    EXPECT_TRUE(ruutu->isChecked());
    EXPECT_TRUE(ruutu->isEnabled());
    EXPECT_EQ(ruutu->text(), c.hyodyton ? QStringLiteral(" Salli 15kg lannan P (hyödytön)")
                                        : QStringLiteral(" Salli 15kg lannan P"));
    EXPECT_EQ(ruutu->toolTip(), c.hyodyton ? kPoikkeusIlmanVaikutusta : QString());
  }
  w().tila().satotaso = 4500;
  w().LaskeSatotasokorjaus();
  tViljaSuunnitelma s;
  // The exception has no effect at 4500, but the user's choice is kept in the plan, so a later
  // lower yield can still use it.
  TallennaFrmViljat(w().tila(), s);
  EXPECT_TRUE(s.bLannan15kgP);
}

// ---------------------------------------------------------------- from the plan window

struct Suunnittele : test::PlanWindowFixture {};

TEST_F(Suunnittele, PlanWindowOpensTheChooserAndTheCerealWindow) {
  // The 25 is the K carried over from last year, which the window must show as "+25".
  kirjoitaKotipelto(25);
  kytkeSuunnitelmanKomennot();
  kytkeViljelykasviikkunat();
  int varastoja = 0;
  frmLannoitus::kytkennat().paivitaVarastot = [&varastoja] { ++varastoja; };
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  ikkuna()->ValitseListanLohko(1);
  auto* suunnittele = ikkuna()->findChild<QPushButton*>(QStringLiteral("cmdLannoitusSuunnittele"));
  ASSERT_NE(suunnittele, nullptr);
  ASSERT_TRUE(suunnittele->isEnabled());

  QString otsikko, totN, edK;
  // The handlers are nested: the inner one is set while the chooser is open, so it catches the
  // cereal window that follows it. The texts are copied out, since they are compared after the
  // window has closed.
  test::onNextModal([&](QWidget* valitsin) {
    EXPECT_EQ(valitsin->objectName(), QStringLiteral("frmMikaKasvi"));
    test::onNextModal([&](QWidget* d) {
      otsikko = d->windowTitle();
      edK = test::control<QLineEdit>(d, QStringLiteral("txtEdVuodenK"))->text();
      auto* kasvit = test::control<QListWidget>(d, QStringLiteral("KasviList"));
      kasvit->setCurrentRow(int(gViljakasvit.indexOf(QStringLiteral("Ohra"))));
      totN = test::control<QLineEdit>(d, QStringLiteral("TotN"))->text();
      test::click(d, QStringLiteral("Peruuta"));
    });
    test::click(valitsin, QStringLiteral("optRyhma_0"));
  });
  // Opening the plan may already have refreshed the stocks, so the count starts again just before
  // the click.
  varastoja = 0;
  suunnittele->click();
  EXPECT_EQ(otsikko, QStringLiteral("Viljat (Kotipelto, 12: 2,50 ha. ) suunnittelu:normaali"));
  EXPECT_EQ(edK, QStringLiteral("+25"));
  EXPECT_FALSE(totN.trimmed().isEmpty());
  EXPECT_NE(totN.trimmed(), QStringLiteral("0"));
  EXPECT_EQ(gLomakeHyvaksytty, 0);
  EXPECT_EQ(varastoja, 2) << "by Peruuta and by the plan window";
  // Peruuta leaves the parcel's mark as it was, so no cereal plan is attached to it.
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT tauluTamaVuosi FROM LOHKOT")),
            QStringLiteral("UUSI "));
}

TEST_F(Suunnittele, OkStoresTheCerealPlanAndKorjaaReopensItFilled) {
  kirjoitaKotipelto();
  kytkeSuunnitelmanKomennot();
  kytkeViljelykasviikkunat();
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  ikkuna()->ValitseListanLohko(1);
  const int ohra = int(gViljakasvit.indexOf(QStringLiteral("Ohra")));
  test::MessageScript viestit;
  viestit.then(ui::No);  // "Valitsetko väkilannoitteen?"
  QString totN;
  // Last year's corrections as each path shows them.
  const auto korjaukset = [](QWidget* d) {
    QStringList t;
    for (const char* nimi :
         {"txtEdVuodenN", "txtEdVuodenP", "txtEdVuodenK", "txtEdVuodenEuN", "txtEdVuodenEuP"})
      t << test::control<QLineEdit>(d, QLatin1String(nimi))->text();
    return t;
  };
  QStringList suunnitellessa, korjatessa;
  test::onNextModal([&](QWidget* valitsin) {
    test::onNextModal([&](QWidget* d) {
      test::control<QListWidget>(d, QStringLiteral("KasviList"))->setCurrentRow(ohra);
      totN = test::control<QLineEdit>(d, QStringLiteral("TotN"))->text();
      suunnitellessa = korjaukset(d);
      test::click(d, QStringLiteral("OK"));
    });
    test::click(valitsin, QStringLiteral("optRyhma_0"));
  });
  test::click(ikkuna(), QStringLiteral("cmdLannoitusSuunnittele"));
  ASSERT_EQ(gLomakeHyvaksytty, -1) << viestit.texts().join(QStringLiteral(" | ")).toStdString();
  // The one message is the question about a fertilizer, answered No; another would mean that a
  // check had fired.
  EXPECT_EQ(viestit.count(), 1);
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT tauluTamaVuosi FROM LOHKOT")),
            QStringLiteral("VILJA"));
  // The crop is stored as its row in the list, and its name in a column of its own. The order of
  // the list is therefore part of the stored data.
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT KasviList FROM VILJA")),
            QString::number(ohra));
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT txtKasvilaji FROM VILJA")),
            QStringLiteral("Ohra"));

  // Korjaa in a later session: the window made anew, as after the plan reopens.
  Viljat::pura();
  ikkuna()->ValitseListanLohko(1);
  QString kasvi, taytetty, otsikko;
  test::onNextModal([&](QWidget* d) {
    kasvi = test::control<QListWidget>(d, QStringLiteral("KasviList"))->currentItem()->text();
    taytetty = test::control<QLineEdit>(d, QStringLiteral("TotN"))->text();
    korjatessa = korjaukset(d);
    otsikko = d->windowTitle();
    test::click(d, QStringLiteral("Peruuta"));
  });
  test::click(ikkuna(), QStringLiteral("cmdLannoitusMuuta"));
  EXPECT_EQ(kasvi, QStringLiteral("Ohra"));
  // The same amount worked out anew from the stored plan.
  EXPECT_EQ(taytetty, totN);
  // A zero correction keeps the sign the window wrote when planning.
  EXPECT_EQ(suunnitellessa, QStringList(5, QStringLiteral("+0")));
  EXPECT_EQ(korjatessa, suunnitellessa);
  // The parcel's identifier and the planning level stay as "Suunnittele" gave them.
  EXPECT_EQ(otsikko.toStdString(), "Viljat (Kotipelto, 12: 2,50 ha. ) suunnittelu:normaali");

  // "Näytä" shows the stored plan read-only.
  ikkuna()->ValitseListanLohko(1);
  QString nakymanKasvi, lannoite;
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(d->objectName(), QStringLiteral("frmNaytaVilja"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Lannoitussuunnitelma"));
    nakymanKasvi = test::control<QLabel>(d, QStringLiteral("lblKasvi"))->text();
    lannoite = test::control<QLabel>(d, QStringLiteral("lblLannoite1"))->text();
    test::click(d, QStringLiteral("cmdOk"));
  });
  auto* nayta = ikkuna()->findChild<QPushButton*>(QStringLiteral("cmdLannoitusNayta"));
  ASSERT_NE(nayta, nullptr);
  EXPECT_TRUE(nayta->isEnabled());
  nayta->click();
  EXPECT_EQ(nakymanKasvi, QStringLiteral("Ohra"));
  // The No given to the fertilizer question was stored as a decision, so the view says it in words
  // and not with a dash.
  EXPECT_EQ(lannoite, QStringLiteral("Ei väkilannoitetta"));
}

// The autumn-manure highlight shows exactly when the parcel's basic parcel had
// autumn manure noted the year before: on "Suunnittele" and on "Korjaa", in a
// window built afresh for a reopened plan and in one used for another parcel.
TEST_F(Suunnittele, AutumnManureHighlightFollowsLastYearsNotesOnBothPaths) {
  // Parcel 3 belongs to ' P 1', the same basic parcel as 'P1' but for its spaces. The notes added
  // later are written under 'P1' and must still be found for it.
  test::rawSql(
      polku,
      QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, Pala, "
                     "tauluTamaVuosi, fKeyTamaVuosi, edVuodenK, sNumeroListassa) VALUES "
                     "(1, 'Kotipelto', '12', 'P1', 2.5, 'UUSI ', 0, 0, ''),"
                     "(2, 'Takapelto', '13', 'P2', 1.5, 'UUSI ', 0, 0, ''),"
                     "(3, 'Kotipellon pää', '14', ' P 1', 0.5, 'UUSI ', 0, 0, '');"
                     "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, p, k) VALUES "
                     "(1, 1, -1, 'Hyvä', 'Tyydyttävä'), (2, 1, -1, 'Hyvä', 'Tyydyttävä'),"
                     "(3, 1, -1, 'Hyvä', 'Tyydyttävä');"
                     "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1), (2), (3);"
                     "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, sSuunnittelutapa, "
                     "iVahennettyLannoitus, iLaajaperainenNurmituotanto) VALUES "
                     "('Koetila', '2026', 0, 'Tarkennettu', 2, 2);"));
  kytkeSuunnitelmanKomennot();
  kytkeViljelykasviikkunat();
  kytkeSiemenJaSyyslannat();
  const auto avaa = [&] {
    // Closing the subwindow around the plan window makes the next opening build a new one. On the
    // first call there is none to close.
    if (frmLannoitus* w = ikkuna()) w->parentWidget()->close();
    ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  };
  // Opens the parcel's cereal window by the command: whether the highlight
  // shows, and OK (a stored plan) or Peruuta.
  const auto korostus = [&](int avain, const char* komento, bool ok = false) {
    ikkuna()->ValitseListanLohko(avain);
    bool nakyvissa = false;
    const auto ikkunassa = [&](QWidget* d) {
      // Read while the window is still open, as isVisible is false for everything in a closed one.
      nakyvissa = test::control<QLabel>(d, QStringLiteral("shaKorostaLanta"))->isVisible();
      if (ok)
        test::control<QListWidget>(d, QStringLiteral("KasviList"))
            ->setCurrentRow(int(gViljakasvit.indexOf(QStringLiteral("Ohra"))));
      test::click(d, ok ? QStringLiteral("OK") : QStringLiteral("Peruuta"));
    };
    // Planning goes through the chooser first, so its handler has to set the next one. Correcting
    // opens the cereal window directly.
    if (QLatin1String(komento) == u"cmdLannoitusSuunnittele")
      test::onNextModal([&](QWidget* valitsin) {
        test::onNextModal(ikkunassa);
        // The group chosen for the last parcel stays chosen: OK accepts it.
        if (test::control<QRadioButton>(valitsin, QStringLiteral("optRyhma_0"))->isChecked())
          test::click(valitsin, QStringLiteral("OK"));
        else
          test::click(valitsin, QStringLiteral("optRyhma_0"));
      });
    else
      test::onNextModal(ikkunassa);
    test::click(ikkuna(), QLatin1String(komento));
    // The click above returns only after the window has closed, so the value has been set by then.
    return nakyvissa;
  };
  const char* suunnittele = "cmdLannoitusSuunnittele";
  const char* korjaa = "cmdLannoitusMuuta";

  // No rotation history at all.
  avaa();
  {
    test::MessageScript viestit;
    viestit.then(ui::No).then(ui::No);  // "Valitsetko väkilannoitteen?"
    // Both parcels are stored with OK here, because correcting them later needs a saved plan.
    EXPECT_FALSE(korostus(1, suunnittele, true));
    EXPECT_FALSE(korostus(2, suunnittele, true));
  }
  avaa();
  EXPECT_FALSE(korostus(1, korjaa));
  // Parcel 3 is only looked at and cancelled, so it remains without a plan and can be opened by
  // planning again below.
  EXPECT_FALSE(korostus(3, suunnittele));

  // Last autumn's manure on P1; P2's note is two years old.
  test::rawSql(polku,
               QStringLiteral("INSERT INTO KIERTOLOHKOT (lAvain, sPeruslohkonTunnus, "
                              "sPeruslohkonNimi) VALUES (1, 'P1', 'Koti'), (2, 'P2', 'Taka');"
                              "INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi, "
                              "sKasvulohkonTunnus, dKasvulohkonAla, sSyksynLantamerkinta) VALUES "
                              "(1, 'T', '2025', '12', 2.5, 'Lietelanta 30 m3/ha'),"
                              "(2, 'T', '2024', '13', 1.5, 'Kuivalanta 20 m3/ha');"));
  // The plan is opened again after the rows were added, so the windows work from the new history.
  avaa();
  EXPECT_TRUE(korostus(1, korjaa));
  EXPECT_FALSE(korostus(2, korjaa));
  EXPECT_TRUE(korostus(3, suunnittele));
  // Parcel 2 comes once more after a parcel with the highlight, to show that a used window also
  // turns it off.
  EXPECT_FALSE(korostus(2, korjaa));
}

// A fertilizer with P cancels the manure-P exception: the information keeps
// off what it is about, the P column, the exception's box and the fertilizer.
TEST_F(ViljatIkkuna, CancelledExceptionIsToldBesideThePColumn) {
  Viljat::kytkennat().lannoite2 = valitseViljanLannoite2;
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  // With this class of P the exception can be in force, which the assertion before the window is
  // shown makes sure of.
  lisaaNayte(QStringLiteral("Tyydyttävä"), QStringLiteral("Tyydyttävä"));
  gLannoitteet = {tLannoite{}, test::lannoite("NP 23-6", 23, 6, 0, 1)};
  w().msSuunnittelutapa = QStringLiteral("Tarkennettu");
  w().mbTilallaLannan15KgP = true;
  w().nollaa();
  valitse("Ohra");
  clsLanta lanta;
  lanta.milleLevityskerralle = 1;
  lanta.saantiP = 11;
  lanta.saantiEuP = 11;
  gLannat.LisaaLanta(lanta);
  // The manure was put straight into the collection and not through the dialog, so the state has
  // to be told before its figures and the exception are right.
  LantaMuuttui(w().tila());
  w().paivita();
  ASSERT_TRUE(w().tila().lannanPPoikkeus);
  // The window must really be on the screen, since the places of its parts are compared with the
  // message's frame.
  w().show();
  QApplication::processEvents();

  QRect kehys;
  QStringList tekstit;
  const ui::MessageHandler vanha = ui::setMessageHandler([&](const ui::Message& m) {
    tekstit << m.text;
    // The handler shows the real message box. Its frame is read only after pending events have
    // run, when the box has been placed, and closing it lets showMessageDialog return.
    test::onNextModal([&](QWidget* d) {
      QApplication::processEvents();
      kehys = d->frameGeometry();
      d->close();
    });
    return ui::showMessageDialog(m);
  });
  // Chooses catalogue entry 1, the fertilizer with P, and an amount. Together with the manure's 11
  // kg P this is what cancels the exception.
  test::onNextModal([](QWidget* d) {
    test::control<QComboBox>(d, QStringLiteral("lstKevatlannoite"))->setCurrentIndex(1);
    test::typeText(d, QStringLiteral("txtKevatmaara"), QStringLiteral("150"));
    test::click(d, QStringLiteral("cmdOK"));
  });
  test::click(&w(), QStringLiteral("chk2Lannoite"));
  ui::setMessageHandler(vanha);
  ASSERT_EQ(tekstit, QStringList{LannanPPoikkeusPeruttu()});
  // A default QRect is not valid, so this fails if the message box was never seen. Without it the
  // comparisons below would pass for an empty rectangle.
  ASSERT_TRUE(kehys.isValid());
  // Positions within a parent cannot be compared with another window's frame, so each part is
  // turned into a rectangle on the screen.
  const auto naytolla = [](const QWidget* o) {
    return QRect(o->mapToGlobal(QPoint(0, 0)), o->size());
  };
  // Index 1 is P in these arrays of N, P and K, so the list goes down the P column and ends with
  // the exception's box.
  const std::pair<const char*, const QWidget*> osat[] = {
      {"KasvilajiKg_1", w().KasvilajiKg[1]},
      {"lblVoimaperaisyys_1", w().lblVoimaperaisyys[1]},
      {"LantaKg_1", w().LantaKg[1]},
      {"TotP", w().TotP},
      {"lblSaanti_1", w().lblSaanti[1]},
      {"lblEuKasvilaji_1", w().lblEuKasvilaji[1]},
      {"lblEuLanta_1", w().lblEuLanta[1]},
      {"lblEuP", w().lblEuP},
      {"lblSeurVuodenEuP", w().lblSeurVuodenEuP},
      {"chkSalli15kgLannanP", w().chkSalli15kgLannanP}};
  for (const auto& [nimi, osa] : osat) EXPECT_FALSE(kehys.intersects(naytolla(osa))) << nimi;
  w().hide();
  gLannat.PoistaKaikkiLannat();
  // The fertilizer places are emptied before the catalogue they point into is cut back to its
  // blank entry.
  for (int i = 0; i < 4; ++i) TyhjennaLannoitepaikka(i);
  gLannoitteet.assign(1, tLannoite{});
}

// The fertilizer choice stands beside the columns it fills, inside the
// screen: the amounts to give, the limits left and the supply stay in sight
// rather than under the choice centred over the window.
TEST_F(ViljatIkkuna, TheFertilizerChoiceStandsBesideTheColumnsItFills) {
  // On a smaller screen the choice alone fills it (its own test of sizes).
  if (QGuiApplication::primaryScreen()->availableGeometry().width() < 1024)
    GTEST_SKIP() << "runs on the 1024 x 768 screen of cropforms_cereal_forms.SmallDesktop";
  // Hooks only the choice for the first application; the ticked box below opens it.
  Viljat::kytkennat().lannoite1 = valitseViljanLannoite1;
  gLannoitteet = {tLannoite{}, test::lannoite("NP 23-6", 23, 6, 0, 1)};
  w().nollaa();
  valitse("Ohra");
  w().show();
  QApplication::processEvents();
  test::MessageScript viestit;
  // Questions raised on the way to the choice are accepted, so that they do not stand between the
  // click and the dialog.
  viestit.acceptAll();
  QRect valinta, tyoalue;
  test::onNextModal([&](QWidget* d) {
    QApplication::processEvents();
    valinta = d->frameGeometry();
    // The work area is taken from the screen the dialog is on, which need not be the primary one.
    tyoalue = d->screen()->availableGeometry();
    test::click(d, QStringLiteral("Peruuta"));
  });
  test::click(&w(), QStringLiteral("chkLannoite"));
  // Shows that the choice did open; an untouched rectangle is not valid, and the messages printed
  // tell what came instead.
  ASSERT_TRUE(valinta.isValid()) << viestit.texts().join(u'|').toStdString();
  EXPECT_TRUE(tyoalue.contains(valinta));
  const std::pair<const char*, const QWidget*> osat[] = {{"TotN", w().TotN},
                                                         {"TotP", w().TotP},
                                                         {"TotK", w().TotK},
                                                         {"lblEuN", w().lblEuN},
                                                         {"lblEuP", w().lblEuP},
                                                         {"lblSaanti_0", w().lblSaanti[0]},
                                                         {"lblSaanti_2", w().lblSaanti[2]},
                                                         {"lblEuSaanti_0", w().lblEuSaanti[0]}};
  // The amounts to give, what is left under the limits and the supply each have to stay clear of
  // the choice's frame.
  for (const auto& [nimi, osa] : osat)
    EXPECT_FALSE(valinta.intersects(test::onScreen(osa))) << nimi;
  w().hide();
  gLannoitteet.assign(1, tLannoite{});
}

// Every crop of the window's list shows the yield scale of its kind, each
// mark whole: tonnes per hectare with the comma for the oilseeds, whole
// tonnes for the others, every label as wide as its figure and inside the
// scale, so that a user can tell where 2 500 kg/ha lies.
TEST_F(ViljatIkkuna, EveryCropShowsTheMarksOfItsYieldScaleWhole) {
  const QStringList oljykasvit{QStringLiteral("Kevätrypsi"), QStringLiteral("Kevätrapsi"),
                               QStringLiteral("Syysrypsi"), QStringLiteral("Syysrapsi"),
                               QStringLiteral("Ruistankio")};
  const QStringList oljykasvinMerkit{QStringLiteral("1,5"), QStringLiteral("2,0"),
                                     QStringLiteral("2,5"), QStringLiteral("3,0")};
  const QStringList muunMerkit{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                               QStringLiteral("6")};
  w().nollaa();
  w().show();
  // Lets the layout settle, because the widths and positions of the marks are measured from here
  // on.
  QApplication::processEvents();
  QStringList tavatut;
  for (int rivi = 0; rivi < w().KasviList->count(); ++rivi) {
    const QString kasvi = w().KasviList->item(rivi)->text();
    w().KasviList->setCurrentRow(rivi);
    QApplication::processEvents();
    const bool oljykasvi = oljykasvit.contains(kasvi);
    // Collected in the order of the list, to check at the end that the names above were all met.
    if (oljykasvi) tavatut << kasvi;
    const QStringList& odotetut = oljykasvi ? oljykasvinMerkit : muunMerkit;
    for (int i = 0; i < 4; ++i) {
      const QLabel* merkki = w().lblSatotaso[size_t(i)];
      const QString nimi = kasvi + QStringLiteral(" ") + merkki->objectName();
      EXPECT_EQ(merkki->text(), odotetut[i]) << nimi.toStdString();
      // The room inside the label's margins is compared with the drawn width of the text in its
      // own font, so a mark cut at either side fails.
      EXPECT_GE(merkki->contentsRect().width(),
                merkki->fontMetrics().horizontalAdvance(merkki->text()))
          << nimi.toStdString() << " is narrower than its figure";
      // geometry is given in the parent's coordinates, so it can be compared with the parent's
      // rect directly.
      EXPECT_TRUE(merkki->parentWidget()->rect().contains(merkki->geometry()))
          << nimi.toStdString() << " stands outside the scale";
      EXPECT_TRUE(merkki->isVisibleTo(&w())) << nimi.toStdString();
    }
  }
  // Guards the loop itself: a misspelt or missing oilseed would be tested as an ordinary crop or
  // not at all, and would be missing from this list.
  EXPECT_EQ(tavatut, oljykasvit) << "each oilseed was reached in the window's list";
  w().hide();
}

TEST_F(ViljatIkkuna, FertilizerAndCalculatorMenusOpenTheirDialogs) {
  kytkeViljanKumppanit();
  for (const auto& [valikko, luokka] :
       {std::pair{"mnuLaskin", "ralvo::Calculator"}, std::pair{"mnuNPK", "ralvo::RajoitaLan"}}) {
    const auto komento = Viljat::kytkennat().komennot.value(QLatin1String(valikko));
    // value gives an empty function for a name that was not hooked. Stopping here keeps it from
    // being called.
    ASSERT_TRUE(komento) << valikko;
    QString avattu;
    test::onNextModal([&avattu](QWidget* d) {
      // The class name is copied out while the dialog exists. It includes the namespace, as the
      // expected names do.
      avattu = d->metaObject()->className();
      test::reject(d);
    });
    komento(w());
    EXPECT_EQ(avattu, QLatin1String(luokka));
  }
}

}  // namespace
}  // namespace ralvo
