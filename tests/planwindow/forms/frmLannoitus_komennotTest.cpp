// SPDX-License-Identifier: MIT
// The plan window's planning and parcel commands driven on a fixture plan,
// with fake windows standing in for the crop planning windows, the chooser
// and the split and merge dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/PlanWindowCommands.h"
#include "app/SoilCardCommands.h"
#include "commands/PlanCommands.h"
#include "cropforms/frame/CropPlanningWindow.h"
#include "frame/forms/Ohjelma.h"
#include "inputs/forms/Viljavuuskortti.h"
#include "plandb/tLohko.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "plandb/tViljaSuunnitelma.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/basLANLOMAKE.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/db/Database.h"
#include "platform/ui/Wait.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Stands in for a crop planning window without showing anything. It counts the calls, keeps the
// texts it is given, and returns from naytaModaalisena at once with the outcome the test chose
// through hyvaksy, which starts as a cancel.
struct FakeWindow : CropPlanningWindow {
  explicit FakeWindow(QString n) : nimi_(std::move(n)) {}
  QString nimi() const override { return nimi_; }
  // Takes the parcel name from gLohko, so the command must have loaded the parcel before it clears
  // the window. The command adds its own words after this title: "(Kotipelto ha. )" becomes
  // "(Kotipelto ha. ) suunnittelu:normaali".
  void nollaa() override {
    ++nollattu;
    otsikko_ = QStringLiteral("(") + gLohko.Lohko.trimmed() + QStringLiteral(" ha. )");
  }
  void tayta() override { ++taytetty; }
  // Copies gKorjaustila at the moment of showing, since the global may have changed by the time
  // the test looks. The result goes out through gLomakeHyvaksytty: -1 for accepted, 0 for
  // cancelled or for a store that failed. With hyvaksy false the store callback is not called, and
  // an unset callback counts as success.
  void naytaModaalisena() override {
    ++naytetty;
    korjaustila = gKorjaustila;
    // OK stores the plan, and closes only when that succeeds.
    gLomakeHyvaksytty = hyvaksy && (!tallennaHyvaksytty || tallennaHyvaksytty()) ? -1 : 0;
  }
  QString otsikko() const override { return otsikko_; }
  void asetaOtsikko(const QString& o) override { otsikko_ = o; }
  void asetaTeksti(const QString& o, const QString& t) override { tekstit[o] = t; }
  void asetaTagi(const QString&, const QString&) override {}
  std::int16_t chkSiirtyvaKonNolla() const override { return 0; }
  void asetaLannanKorostus(bool k) override { korostus = k; }
  QString nimi_, otsikko_;
  QHash<QString, QString> tekstit;
  // korjaustila starts at -1, which is neither the 0 of a new plan nor the 1 of an edit, so a
  // window never shown cannot pass for either.
  int nollattu = 0, taytetty = 0, naytetty = 0, korjaustila = -1;
  bool hyvaksy = false, korostus = false;
};

// Reads the first column only and joins the rows with commas, so a query for several columns must
// concatenate them in SQL. No rows give an empty text. It opens the file on its own, and so sees
// what was stored rather than what the program holds in memory.
QString kysyRivit(const QString& polku, const QString& sql) {
  db::Database d(polku);
  db::Recordset rs = d.openQuery(sql);
  QStringList r;
  for (; !rs.eof(); rs.moveNext()) r << rs.field(0).toText();
  return r.join(u',');
}

// Parcel 2 has this year's cereal plan, parcel 4 a liming plan only.
const char* const kSuunnitelma =
    "INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, Pala, tauluTamaVuosi, "
    "fKeyTamaVuosi, fKeyVilja, fKeyKalSu, edVuodenN, sNumeroListassa) VALUES "
    "(1, 'Kotipelto', '12', 'P1', 2.5, 'UUSI ', 0, 0, 0, 12, ''),"
    "(2, 'alapelto', '5', 'P2', 1.25, 'VILJA', 1, 1, 0, 0, ''),"
    "(3, 'Mäkipelto', '7', 'P3', 0.75, 'UUSI ', 0, 0, 0, 0, '03'),"
    "(4, 'Niitty', '9', 'P4', 1, 'UUSI ', 0, 0, 7, 0, '');"
    "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES (1, 1, -1), (2, 1, -1), "
    "(3, 1, -1), (4, 1, -1);"
    "INSERT INTO VILJA (keyVilja, fKeyLohko, mikaVuosi, txtKasvilaji, KasviList) VALUES "
    "(1, 2, 'UUSI ', 'Ohra', 2);"
    "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1), (2), (3), (4);"
    "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, sSuunnittelutapa, "
    "iVahennettyLannoitus, iLaajaperainenNurmituotanto) VALUES "
    "('Koetila', '2026', 1, 'Tarkennettu', 1, 2);";

// Each test gets a fresh copy of the plan template filled from kSuunnitelma and a started program
// whose windows are replaced by the fakes below. The list shows the parcels in the key order 3, 2,
// 1, 4: the one with a list number first, then alapelto, Kotipelto and Niitty by name regardless
// of case. Tests that use row numbers rely on this order.
struct Komennot : ::testing::Test {
  test::TempProgramFolder folder;
  std::unique_ptr<Ohjelma> ohjelma;
  QString polku;
  FakeWindow vilja{QStringLiteral("Viljat")}, marja{QStringLiteral("frmMarjat")};
  // What the fake chooser answers; an empty text means that the user cancelled it.
  QString valittuRyhma = QStringLiteral("VILJA");
  int valitsimia = 0, varastoja = 0, syyslantoja = 0;
  test::MessageScript boxes;

  // The order matters: the plan file is filled before anything opens it, and the couplings are in
  // place before the program starts.
  void SetUp() override {
    // The couplings are static and outlive a test, so they are emptied here as well as in
    // TearDown.
    frmLannoitus::kytkennat() = {};
    asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
    polku = folder.file(QStringLiteral("koe.s90"));
    ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("suunR90.db")), polku));
    // QFile::copy carries the permissions over, so a copy of a read-only template would refuse the
    // inserts that follow.
    QFile::setPermissions(polku, QFile::permissions(polku) | QFile::WriteOwner);
    test::rawSql(polku, QString::fromUtf8(kSuunnitelma));
    auto& k = frmLannoitus::kytkennat();
    // Called before the fakes are assigned, so that a fake wins wherever both fill the same
    // coupling.
    kytkeSuunnitelmanKomennot();
    k.paivitaVarastot = [this] { ++varastoja; };
    auto& i = k.ikkunat;
    // Reports the choice twice, as the returned group code and as gLomakeHyvaksytty, and keeps the
    // two in agreement.
    i.mikaKasvi = [this] {
      ++valitsimia;
      gLomakeHyvaksytty = valittuRyhma.isEmpty() ? 0 : -1;
      return valittuRyhma;
    };
    // The windows belong to the fixture; the caller only borrows the pointer. Group codes other
    // than these two give null.
    i.suunnitteluikkuna = [this](const QString& koodi) -> CropPlanningWindow* {
      if (koodi == QLatin1String("VILJA")) return &vilja;
      if (koodi == QLatin1String("MARJA")) return &marja;
      return nullptr;
    };
    // The year expected is the suunnitteluvuosi of the TILA row in kSuunnitelma.
    i.muodostaSyyslantarivit = [this](const QString&, const QString& vuosi) {
      EXPECT_EQ(vuosi, QStringLiteral("2026"));
      ++syyslantoja;
    };
    ohjelma = std::make_unique<Ohjelma>();
    ohjelma->avausikkunanKestoMs = 0;
    ASSERT_TRUE(ohjelma->kaynnista());
    ohjelma->show();
  }
  // Clears the boxes and the stock count after opening, so that a test sees only what its own
  // command causes. Changes a test makes to the file beforehand are what the window reads.
  void avaa() {
    ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
    boxes.clear();
    varastoja = 0;
  }
  // The window closes while the program still exists, and the program goes before the couplings,
  // whose lambdas point into this fixture. Idle connections are closed last, before the folder
  // member is destroyed and the plan file with it. A test may have closed the window already,
  // hence the null check.
  void TearDown() override {
    if (frmLannoitus* w = frmLannoitus::nykyinen()) w->parentWidget()->close();
    ohjelma.reset();
    frmLannoitus::kytkennat() = {};
    db::closeIdleConnections();
  }
  frmLannoitus* ikkuna() const { return frmLannoitus::nykyinen(); }
  QListWidget* lista() const { return ikkuna()->lista(); }
  // Finds a child by its object name. A wrong name or type gives null, which the helpers below
  // dereference unchecked.
  template <class T>
  T* osa(const char* nimi) const {
    return ikkuna()->findChild<T*>(QLatin1String(nimi));
  }
  // Selects by parcel key, not by row; key 1 is on row 2 of the list.
  void valitse(std::int32_t avain) { ikkuna()->ValitseListanLohko(avain); }
  QStringList rivit() const {
    QStringList r;
    for (int i = 0; i < lista()->count(); ++i) r << lista()->item(i)->text();
    return r;
  }
  bool kaytossa(const char* nimi) const { return osa<QPushButton>(nimi)->isEnabled(); }
  void paina(const char* nimi) { osa<QPushButton>(nimi)->click(); }
};

}  // namespace

// A new plan goes from the chooser to a cleared window and, once accepted, to the parcel row, the
// list tag and the summary.
TEST_F(Komennot, PlanningAParcelStoresTheAcceptedPlanAndTagsItsRow) {
  avaa();
  EXPECT_TRUE(kaytossa("cmdLannoitusSuunnittele"));
  EXPECT_TRUE(kaytossa("cmdLannoitusPoista"));
  valitse(1);
  vilja.hyvaksy = true;
  paina("cmdLannoitusSuunnittele");
  EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(vilja.nollattu, 1);
  EXPECT_EQ(vilja.korjaustila, 0);
  EXPECT_EQ(vilja.otsikko(), QStringLiteral("(Kotipelto ha. ) suunnittelu:vähennetty lannoitus"));
  // The 12 stored in edVuodenN for parcel 1 reaches the window with its sign.
  EXPECT_EQ(vilja.tekstit.value("txtEdVuodenN"), QStringLiteral("+12"));
  EXPECT_TRUE(vilja.mbKaytaVahennettyaLannoitusta);
  EXPECT_EQ(vilja.msSuunnittelutapa, QStringLiteral("Tarkennettu"));
  EXPECT_EQ(kysyRivit(polku, "SELECT tauluTamaVuosi FROM LOHKOT WHERE keyLohko = 1"),
            QStringLiteral("VILJA"));
  EXPECT_TRUE(rivit()[2].startsWith(QStringLiteral("Kotipelto (12); 2,50 ha  [")))
      << rivit()[2].toStdString();
  // The 2.5 ha just planned and the 1.25 ha of alapelto, planned from the start, make 3.75 ha.
  EXPECT_EQ(osa<QLabel>("lblvalmiitAla")->text(), QStringLiteral("3,75 ha"));
  EXPECT_EQ(varastoja, 2) << "once by the summary, once at the end";
}

// A parcel that has a plan skips the chooser, and its window is filled instead of cleared. The
// fake cancels by default, so nothing is stored and the stocks stay as they are.
TEST_F(Komennot, PlanningAPlannedParcelEditsItsPlanAsKorjaaDoes) {
  avaa();
  valitse(2);
  paina("cmdLannoitusSuunnittele");
  EXPECT_EQ(valitsimia, 0);
  EXPECT_EQ(vilja.taytetty, 1);
  EXPECT_EQ(vilja.nollattu, 0);
  EXPECT_EQ(vilja.korjaustila, 1);
  EXPECT_TRUE(vilja.tekstit.isEmpty()) << "no carried values when editing";
  EXPECT_EQ(varastoja, 0) << "no stock refresh on cancel";
}

TEST_F(Komennot, AFarmOptionNotStatedSendsTheUserToTheFarmData) {
  // In each pass one of the two farm options is 0, not stated, and the other is 2. Either gap
  // alone stops the planning before the chooser, with the same message.
  for (const auto& [vahennetty, laaja] : {std::pair{0, 2}, std::pair{2, 0}}) {
    test::rawSql(polku, QStringLiteral("UPDATE TILA SET iVahennettyLannoitus = %1, "
                                       "iLaajaperainenNurmituotanto = %2")
                            .arg(vahennetty)
                            .arg(laaja));
    avaa();
    valitse(1);
    boxes.then(ui::Ok);
    paina("cmdLannoitusSuunnittele");
    EXPECT_EQ(boxes.lastText(),
              QStringLiteral("Määritä valikosta \"Perustiedot\" (-Tilatiedot...), onko tilalla "
                             "käytössä lisätoimenpide \"vähennetty lannoitus\"."));
    EXPECT_EQ(valitsimia, 0);
    // Closed here so that the next pass changes the farm row with no window on the plan and avaa
    // reads it anew.
    ikkuna()->parentWidget()->close();
  }
}

TEST_F(Komennot, ACancelledChooserBuildsAutumnRowsRecomputesStocksAndStoresNothing) {
  avaa();
  valitse(1);
  valittuRyhma.clear();
  paina("cmdLannoitusSuunnittele");
  EXPECT_EQ(valitsimia, 1);
  EXPECT_EQ(syyslantoja, 1);
  EXPECT_EQ(varastoja, 1);
  EXPECT_EQ(vilja.nollattu, 0);
  // The one row is the fixture's plan for parcel 2.
  EXPECT_EQ(kysyRivit(polku, "SELECT COUNT(*) FROM VILJA"), QStringLiteral("1"));
}

// The farm has reduced fertilization on (iVahennettyLannoitus is 1), yet a new berry plan opens as
// normal. Editing that same plan turns the flag on.
TEST_F(Komennot, BerriesArePlannedWithoutReducedFertilizationButEditedWithIt) {
  avaa();
  valitse(1);
  valittuRyhma = QStringLiteral("MARJA");
  marja.hyvaksy = true;
  paina("cmdLannoitusSuunnittele");
  EXPECT_FALSE(marja.mbKaytaVahennettyaLannoitusta);
  EXPECT_EQ(marja.otsikko(), QStringLiteral("(Kotipelto ha. ) suunnittelu:normaali"));
  // The edit below needs the berry plan to be stored on the current parcel, so the test stops here
  // if it is not.
  ASSERT_EQ(gLohko.tauluTamaVuosi, QStringLiteral("MARJA"));
  marja.hyvaksy = false;
  paina("cmdLannoitusMuuta");
  EXPECT_TRUE(marja.mbKaytaVahennettyaLannoitusta);
}

TEST_F(Komennot, DeletingAPlanClearsTheTagKeysAndPlannedArea) {
  avaa();
  valitse(2);
  ASSERT_TRUE(rivit()[1].contains(u'['));
  boxes.then(ui::Yes);
  paina("cmdLannoitusPoista");
  EXPECT_EQ(boxes.shown().value(0).text,
            QStringLiteral("Haluatko poistaa  lannoitussuunnitelman lohkolta?"));
  EXPECT_EQ(boxes.shown().value(0).defaultButton, 1);
  EXPECT_EQ(rivit()[1], QStringLiteral("alapelto (5); 1,25 ha  "));
  // The tag "UUSI " keeps its trailing blank and is followed by five zero keys, giving "UUSI
  // 00000". A NULL in any column would make the whole text NULL and fail the comparison.
  EXPECT_EQ(kysyRivit(polku,
                      "SELECT tauluTamaVuosi || fKeyTamaVuosi || fKeyVilja || fKeyNurmi || "
                      "fKeyMuut || fKeyMarja FROM LOHKOT WHERE keyLohko = 2"),
            QStringLiteral("UUSI 00000"));
  EXPECT_EQ(osa<QLabel>("lblvalmiitAla")->text(), QStringLiteral("0,00 ha"));
  EXPECT_EQ(gLohko.fKeyTamaVuosi, 0);
  // The parcel is still selected but has no plan now, so the second press meets the refusal
  // instead of the question.
  boxes.then(ui::Ok);
  paina("cmdLannoitusPoista");
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Lohkolla ei ole suunnitelmaa. Ei voida poistaa."));
}

TEST_F(Komennot, ChangingAPlannedOrLimedParcelGoesToTheBasicDataDialog) {
  kytkeViljavuuskortti(frmLannoitus::kytkennat());
  avaa();
  // Parcel 4 has only a liming plan and parcel 2 a cereal plan. The notice comes for the first
  // one; the count staying at 1 in the second pass shows that it is not repeated.
  for (const std::int32_t avain : {4, 2}) {
    valitse(avain);
    // Set up before the click, because the click does not return until the modal dialog has
    // closed.
    test::onNextModal([](QWidget* d) {
      test::control<QLineEdit>(d, "txtLohkonNimi")->setText(QStringLiteral("Uusi nimi"));
      test::click(d, "cmdOK");
    });
    if (avain == 4) boxes.then(ui::Ok);
    paina("cmdMuutaVapaa");
    EXPECT_EQ(boxes.count(), 1) << "the notice once in a run";
    QString rivi;
    // The row is looked up by key, since a new name can move it in the list and after the second
    // pass two parcels share the name.
    for (int i = 0; i < lista()->count(); ++i)
      if (lista()->item(i)->data(Qt::UserRole).toInt() == avain) rivi = lista()->item(i)->text();
    EXPECT_TRUE(rivi.startsWith(QStringLiteral("Uusi nimi ("))) << rivi.toStdString();
    EXPECT_EQ(rivi.contains(u'['), avain == 2) << "the tag is kept";
  }
  EXPECT_EQ(kysyRivit(polku, "SELECT Lohko FROM LOHKOT WHERE keyLohko = 2").trimmed(),
            QStringLiteral("Uusi nimi"));
}

TEST_F(Komennot, DeletingTheLastParcelLeavesAnEmptyListWithOnlyTheListFreeButtons) {
  kytkeViljavuuskortti(frmLannoitus::kytkennat());
  // Empty handlers give these two buttons a command, and the end of the test expects both enabled
  // with no parcel in the list.
  frmLannoitus::kytkennat().komennot.insert(QStringLiteral("cmdPeruslohkolista"),
                                            [](frmLannoitus&) {});
  frmLannoitus::kytkennat().komennot.insert(QStringLiteral("cmdOsoita"), [](frmLannoitus&) {});
  test::rawSql(polku, QStringLiteral("DELETE FROM LOHKOT WHERE keyLohko <> 1"));
  avaa();
  ASSERT_EQ(lista()->count(), 1);
  valitse(1);
  EXPECT_TRUE(kaytossa("cmdPoista"));
  // Read before the delete, as the row is gone afterwards. The check below keeps an empty name
  // from matching an empty title.
  const QString nimi = kysyRivit(polku, "SELECT Lohko FROM LOHKOT WHERE keyLohko = 1").trimmed();
  ASSERT_FALSE(nimi.isEmpty());
  boxes.then(ui::Yes);
  paina("cmdPoista");
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Haluatko poistaa lohkon listasta ?"));
  EXPECT_EQ(boxes.shown().back().title, nimi);  // the question names the parcel
  EXPECT_EQ(lista()->count(), 0);
  EXPECT_EQ(osa<QLabel>("lblVapaatAla")->text(), QStringLiteral("0,00"));
  EXPECT_EQ(kysyRivit(polku, "SELECT COUNT(*) FROM LOHKOT"), QStringLiteral("0"));
  for (const char* nimi : {"cmdPoista", "cmdMuutaVapaa", "cmdJarjestaLista", "cmdYhdista"})
    EXPECT_FALSE(kaytossa(nimi)) << nimi;
  for (const char* nimi : {"cmdPeruslohkolista", "cmdUusi", "cmdOsoita"})
    EXPECT_TRUE(kaytossa(nimi)) << nimi;
}

TEST_F(Komennot, ThePlannedParcelIsNotDeletedAndTheDeleteKeyAsksToo) {
  avaa();
  valitse(2);
  boxes.then(ui::Ok);
  paina("cmdPoista");
  EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral("Lohkolla on seuraavat suunnitelmat:")));
  valitse(3);
  boxes.then(ui::No);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  // sendEvent delivers the key synchronously, so the question has been asked and answered with No
  // by the time it returns.
  QApplication::sendEvent(lista(), &del);
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Haluatko poistaa lohkon listasta ?"));
  EXPECT_EQ(lista()->count(), 4);
}

TEST_F(Komennot, SplittingTheLastRowSelectsBothPartsAndTheSecondIsCurrent) {
  // Plays a user who halves the parcel: 0.5 ha and 0.5 ha of the 1 ha passed in, with one sample
  // that is copied to the second part as well.
  frmLannoitus::kytkennat().ikkunat.jaaLohko = [](const QString&, std::int32_t avain, float ala,
                                                  tJaonTulos& t) {
    EXPECT_EQ(avain, 4);
    EXPECT_FLOAT_EQ(ala, 1);
    t.pubNimi1 = QStringLiteral("Niitty A");
    t.pubNimi2 = QStringLiteral("Niitty B");
    t.pubOsa1Ha = t.pubOsa2Ha = 0.5f;
    t.pubColOsan1Naytteet.LisaaNayteArvoina(0, 1, true, {}, {}, 0, {}, {}, {}, {}, 0, {}, {}, {},
                                            {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                            {});
    t.pubColOsan1Naytteet.KopioJoukostaJoukkoon(t.pubColOsan2Naytteet);
    return true;
  };
  // Clears the liming key 7 of parcel 4, so that the parcel has no plan when it is split. This
  // must come before avaa loads the list.
  test::rawSql(polku, QStringLiteral("UPDATE LOHKOT SET fKeyKalSu = 0"));
  avaa();
  valitse(4);
  ASSERT_EQ(lista()->currentRow(), 3);
  paina("cmdJaa");
  EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(lista()->count(), 5);
  EXPECT_EQ(rivit().mid(3), (QStringList{"Niitty A; 0,50 ha  ", "Niitty B; 0,50 ha  "}));
  EXPECT_EQ(lista()->selectedItems().size(), 2);
  // The highest key in the fixture is 4, so 5 is a row that the split added.
  EXPECT_EQ(lista()->currentItem()->data(Qt::UserRole).toInt(), 5);
  EXPECT_EQ(gLohko.keyLohko, 5);
}

TEST_F(Komennot, AFailedSplitWritesNothingAndSaysSo) {
  frmLannoitus::kytkennat().ikkunat.jaaLohko = [](const QString&, std::int32_t, float,
                                                  tJaonTulos& t) {
    t.pubNimi1 = QStringLiteral("A");
    t.pubNimi2 = QStringLiteral("B");
    return true;
  };
  avaa();
  valitse(3);
  boxes.acceptAll();
  // Armed only after the plan is open and the parcel selected, so that their writes are not
  // counted. The second write fails, which leaves a first one to be undone. The 0 after the click
  // disarms it before the test goes on.
  db::testing::failAtWrite(2);
  paina("cmdJaa");
  db::testing::failAtWrite(0);
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Tiedoston käsittelyssä on tapahtunut virhe. "
                                             "Lohkotiedot eivät ole ajan tasalla."));
  // The count and the name in one text: "1Mäkipelto" means that the row is still there under its
  // old name.
  EXPECT_EQ(kysyRivit(polku, "SELECT COUNT(*) || Lohko FROM LOHKOT WHERE keyLohko = 3").trimmed(),
            QStringLiteral("1Mäkipelto"));
  EXPECT_EQ(lista()->count(), 4);
  EXPECT_EQ(gLohko.Lohko.trimmed(), QStringLiteral("Mäkipelto"));
}

TEST_F(Komennot, MergingNeedsExactlyTwoRows) {
  int dialogeja = 0;
  frmLannoitus::kytkennat().ikkunat.yhdistaLohkot = [&](const QString&, std::int32_t, std::int32_t,
                                                        std::int32_t&, std::int32_t&) {
    ++dialogeja;
    return false;
  };
  avaa();
  // All four rows less one leave three selected, too many to merge. Further down, valitse(1)
  // leaves too few, which has a message of its own.
  lista()->selectAll();
  lista()->item(1)->setSelected(false);
  boxes.then(ui::Ok);
  paina("cmdYhdista");
  EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral("Voit yhdistää kerrallaan vain 2")));
  EXPECT_EQ(dialogeja, 0);
  EXPECT_EQ(lista()->count(), 4);
  valitse(1);
  boxes.then(ui::Ok);
  paina("cmdYhdista");
  EXPECT_EQ(boxes.lastText(),
            QStringLiteral("Valitse listasta Ctrl-näppäin alhaalla kaksi yhdistettävää lohkoa."));
}

TEST_F(Komennot, BalanceOfSomePlannedParcelsAsksAboutLastYear) {
  QList<std::int16_t> tavat;
  frmLannoitus::kytkennat().ikkunat.laskeValittujenTase = [&](frmLannoitus&, const QString&,
                                                              QString& teksti, std::int16_t tapa) {
    tavat << tapa;
    teksti = QStringLiteral("tase");
  };
  avaa();
  // Row 1 has a plan and row 2, Kotipelto, has none; this mix brings up the question. No ends the
  // command before any calculation.
  lista()->item(1)->setSelected(true);  // alapelto, planned
  lista()->item(2)->setSelected(true);
  boxes.then(ui::No);
  paina("cmdTase");
  EXPECT_TRUE(tavat.isEmpty());
  EXPECT_EQ(boxes.count(), 1);
  // Two answers are queued: Yes to the question and Ok to the box that shows the calculated text.
  boxes.then(ui::Yes).then(ui::Ok);
  paina("cmdTase");
  EXPECT_EQ(tavat, QList<std::int16_t>{0});
  EXPECT_EQ(boxes.lastText(), QStringLiteral("tase"));
}

// A plan of the earlier layout, whose cereal fertilizer texts held 30
// characters, gains the wider columns when it is opened, and a fertilizer
// text of 33 is stored whole. One the widening could not reach refuses the
// store before it is tried, names what to shorten, and the window stays
// open with its entries.
TEST_F(Komennot, AFertilizerTextFitsAPlanOfTheEarlierLayoutOrIsNamed) {
  // Rewrites only the declared width in the schema text; the rows stay as they are. SQLite itself
  // does not enforce TEXT(30), so the refusal further down comes from the program's own check.
  const auto kapea = [this] {
    test::rawSql(polku,
                 "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = "
                 "replace(replace(sql, 'lanNimi0 TEXT(43)', 'lanNimi0 TEXT(30)'), "
                 "'lanNimi1 TEXT(43)', 'lanNimi1 TEXT(30)') WHERE name = 'VILJA';");
  };
  const QString teksti = QStringLiteral("Puutarhan Y-lannos 3  NPK 14-4-21");
  // The declared width of lanNimi0, or 0 if the table has no such column.
  const auto leveys = [this] {
    db::Database d(polku);
    for (const db::FieldInfo& f : d.fields(QStringLiteral("VILJA")))
      if (f.name == QLatin1String("lanNimi0")) return f.size;
    return 0;
  };
  kapea();
  avaa();
  EXPECT_EQ(leveys(), 43);
  // The fake window neither fills nor clears the plan, so what is put into this global is what the
  // store writes.
  gViljaSuunnitelma = {};
  gViljaSuunnitelma.lanNimi0 = teksti;
  valitse(1);
  vilja.hyvaksy = true;
  paina("cmdLannoitusSuunnittele");
  EXPECT_EQ(vilja.naytetty, 1);
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  EXPECT_EQ(kysyRivit(polku, "SELECT lanNimi0 FROM VILJA WHERE fKeyLohko = 1"), teksti);

  // Narrowed again while the plan is open. The widening happens on opening, so the column stays at
  // 30 and the text of 33 no longer fits.
  kapea();
  valitse(3);
  boxes.then(ui::Ok);
  paina("cmdLannoitusSuunnittele");
  // The user's OK still stands (hyvaksy is true); the 0 comes from the store callback returning
  // false.
  EXPECT_EQ(gLomakeHyvaksytty, 0) << "the window stays open";
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.lastText().contains(teksti)) << boxes.lastText().toStdString();
  EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("Lyhennä lannoitteen nimeä")));
  EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("Ikkunan valinnat säilyvät")));
  EXPECT_EQ(kysyRivit(polku, "SELECT tauluTamaVuosi FROM LOHKOT WHERE keyLohko = 3"),
            QStringLiteral("UUSI "));
}
