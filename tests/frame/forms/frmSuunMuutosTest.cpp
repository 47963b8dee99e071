// SPDX-License-Identifier: MIT
// Plan maintenance: registry entries, deleting, restoring backups and
// repairing a plan, with every question answered by script.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "frame/PlanFilesFixture.h"
#include "frame/forms/frmSuunMuutos.h"
#include "frame/forms/frmTiedostot.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "platform/db/Database.h"
#include "support/IsolatedTrash.h"
#include "support/MessageScript.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

const QString kEiSuunnitelma =
    QStringLiteral("Lohkotietojen lukeminen levyltä ei onnistu. Tarkista tiedostonimi.");
const QString kAvoinna =
    QStringLiteral("Suunnitelma on avoinna. Sulje se ennen kuin korjaat, poistat tai korvaat sen.");
const QString kPalautatko = QStringLiteral(
    "Palautatko kopion varmuuskopiokansiosta (=KYLLÄ) vai toiselta asemalta (=EI). Peruuta "
    "keskeyttää.");
const QString kPaalle = QStringLiteral(
    "Ralvo:n kansiossa on jo samanniminen tiedosto. Saako varmuuskopion tallentaa sen päälle?\r\r"
    "Kyllä= kopioi entisen päälle, jolloin entinen tiedosto tuhoutuu.\rEi= ei kopioida päälle, "
    "vaan yritetään muodostaa toinen nimi, jolloin entinen tiedosto säilyy.\rPeruuta= en osaa "
    "päättää, keskeytän.");

// The list name a restored copy gets, with today's date: on 5 March 2024 it ends in 05.03.24.
QString palautettu() {
  return "Palautettu varmuuskopio " + QDate::currentDate().toString("dd.MM.yy");
}

void valitse(QWidget* d, int toiminto) {
  // Clicks the button instead of setting its state, so the dialog reacts as it does to a user; the
  // boxes are enabled by that choice. The number is the enumerator's value and also the suffix of
  // the control's name.
  test::control<QRadioButton>(d, QString("optToiminto_%1").arg(toiminto))->click();
}
void kirjoita(QWidget* d, int laatikko, const QString& teksti) {
  test::control<QLineEdit>(d, QString("txtNimi_%1").arg(laatikko))->setText(teksti);
}
// Presses "Hyväksy" and tells whether the dialog stayed open.
bool hyvaksyJaJaiAuki(QWidget* d) {
  // Accepting hides the dialog, so one still visible means that the action was refused or
  // cancelled. Message boxes and inner dialogs raised by the click are over before it returns, so
  // the answer is ready at once.
  test::click(d, "cmdOK");
  return d->isVisible();
}

// Opens the maintenance dialog for the entry and acts on it.
void yllapito(const QString& teksti, const QString& polku, std::function<void(QWidget*)> toimi) {
  // NaytaSuunMuutos() runs the dialog to its end, so the handler has to be queued before it. The
  // handler must also close the dialog, through an accepted cmdOK or through cmdPeruuta, or the
  // call does not return. The result is 0 either way.
  test::onNextModal(std::move(toimi));
  EXPECT_EQ(frmSuunMuutos::NaytaSuunMuutos(teksti, polku), 0);
}

}  // namespace

TEST(frmSuunMuutos, CorrectingAndAddingEntriesTakesOnlyPlanFiles) {
  test::PlanFiles f;
  const QString plan = f.plan("Koti.s90");
  ASSERT_TRUE(LisaaSuunnitelmaListaan("Kotitila -24", plan));
  ASSERT_TRUE(QDir().mkpath(f.folder.file("siirretty")));
  const QString siirretty = f.folder.file("siirretty/Koti.s90");
  ASSERT_TRUE(QFile::rename(plan, siirretty));
  // Carries the plan extension but holds plain text, so a check on the name alone would let it
  // through.
  test::writeFile(f.folder.file("muistio.s90"), "teksti");

  test::MessageScript script;
  script.acceptAll();
  yllapito("Kotitila -24", plan, [&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Suunnitelman tiedot");
    EXPECT_FALSE(test::control<QLineEdit>(d, "txtNimi_0")->isEnabled());
    valitse(d, frmSuunMuutos::KorjaaTiedot);
    EXPECT_TRUE(test::control<QLineEdit>(d, "txtNimi_1")->isEnabled());
    // Each press gets one step further: no name, then the old path, then a file that is no plan,
    // then everything in order. Four presses give three messages, and the dialog stays open until
    // the last.
    kirjoita(d, 0, "");
    EXPECT_TRUE(hyvaksyJaJaiAuki(d));
    kirjoita(d, 0, "Kotitila 2024");
    EXPECT_TRUE(hyvaksyJaJaiAuki(d));  // the old path is gone
    kirjoita(d, 1, f.folder.file("muistio.s90"));
    EXPECT_TRUE(hyvaksyJaJaiAuki(d));
    kirjoita(d, 1, siirretty);
    EXPECT_FALSE(hyvaksyJaJaiAuki(d));
  });
  EXPECT_EQ(script.texts(),
            (QStringList{"Suunnitelman tunnus listassa puuttuu.",
                         "Tiedostoa ei ole levyllä. Korjaa tiedostonimeä.", kEiSuunnitelma}));
  EXPECT_EQ(test::PlanFiles::registry(), QStringList{"Kotitila 2024|" + siirretty});

  // From an empty list: no entry to correct or remove, but a plan can be added.
  const QString toinen = f.plan("Aho.s90");
  script.clear();
  yllapito("", "", [&](QWidget* d) {
    for (int i : {0, 1, 2})
      EXPECT_FALSE(test::control<QRadioButton>(d, QString("optToiminto_%1").arg(i))->isEnabled());
    valitse(d, frmSuunMuutos::LisaaListaan);
    kirjoita(d, 0, "Aho");
    kirjoita(d, 1, toinen);
    EXPECT_FALSE(hyvaksyJaJaiAuki(d));
  });
  EXPECT_EQ(script.count(), 0);
  EXPECT_EQ(test::PlanFiles::registry(),
            (QStringList{"Aho|" + toinen, "Kotitila 2024|" + siirretty}));
}

TEST(frmSuunMuutos, RemovingAnEntryAndDeletingAPlan) {
  test::IsolatedTrash roskakori;
  test::PlanFiles f;
  // Made under the test trash's home so that deleting it lands in trashFiles(), where the end of
  // the test looks for it.
  const QString plan = f.plan("Koti.s90", roskakori.home());
  const QString muistio = roskakori.makeFile("muistio.txt");
  ASSERT_TRUE(LisaaSuunnitelmaListaan("Koti", plan));
  ASSERT_TRUE(LisaaSuunnitelmaListaan("Muistio", muistio));
  test::MessageScript script;

  // A registry entry that names no plan never has its file deleted.
  script.then(ui::Ok);
  yllapito("Muistio", muistio, [&](QWidget* d) {
    valitse(d, frmSuunMuutos::PoistaLevylta);
    EXPECT_TRUE(hyvaksyJaJaiAuki(d));
    // The refusal left the dialog open, so it is cancelled by hand to let the call return.
    test::click(d, "cmdPeruuta");
  });
  EXPECT_EQ(script.texts(), QStringList{kEiSuunnitelma});
  EXPECT_TRUE(QFile::exists(muistio));

  // Removed from the list only, after a No and a Yes.
  script.clear();
  // The same question comes at both presses: No leaves the dialog open and the entry in place, Yes
  // removes the entry and closes.
  script.then(ui::No).then(ui::Yes);
  yllapito("Muistio", muistio, [&](QWidget* d) {
    valitse(d, frmSuunMuutos::PoistaListasta);
    EXPECT_TRUE(hyvaksyJaJaiAuki(d));
    EXPECT_FALSE(hyvaksyJaJaiAuki(d));
  });
  EXPECT_EQ(
      script.texts(),
      (QStringList(2, "Poistetaanko suunnitelma listasta. Tämä ei poista suunnitelmaa levyltä.")));
  EXPECT_EQ(script.shown()[0].defaultButton, 1);
  EXPECT_TRUE(QFile::exists(muistio));
  EXPECT_EQ(test::PlanFiles::registry(), QStringList{"Koti|" + plan});

  // The open plan is not deleted.
  script.clear();
  script.then(ui::Ok);
  {
    // The lock marks the plan as open while it lives. The braces end it before the next step,
    // which deletes the same plan and would otherwise be refused too.
    db::PlanLock auki(plan);
    yllapito("Koti", plan, [&](QWidget* d) {
      valitse(d, frmSuunMuutos::PoistaLevylta);
      EXPECT_TRUE(hyvaksyJaJaiAuki(d));
      test::click(d, "cmdPeruuta");
    });
  }
  EXPECT_EQ(script.texts(), QStringList{kAvoinna});
  EXPECT_TRUE(QFile::exists(plan));

  // Deleted to the trash with the entry.
  script.clear();
  script.then(ui::Yes).then(ui::Yes);
  yllapito("Koti", plan, [&](QWidget* d) {
    valitse(d, frmSuunMuutos::PoistaLevylta);
    EXPECT_FALSE(hyvaksyJaJaiAuki(d));
  });
  EXPECT_EQ(script.texts().value(0), "Poistetaanko suunnitelma kokonaan levyltä.");
  EXPECT_FALSE(QFile::exists(plan));
  EXPECT_TRUE(QFile::exists(roskakori.trashFiles() + "/Koti.s90"));
  EXPECT_TRUE(test::PlanFiles::registry().isEmpty());
}

TEST(frmSuunMuutos, BackupAndRestoreRoundTrip) {
  test::PlanFiles f;
  const QString plan = f.plan("Koti.s90");
  // The farm name works as a marker: the backup is taken with one name and the plan is then given
  // another, so reading it back tells which content a file holds.
  test::setFarmName(plan, "Alkuperäinen");
  ASSERT_TRUE(LisaaSuunnitelmaListaan("Koti", plan));
  test::MessageScript script;

  // The backup: the plan saved under its own name into the backup folder.
  test::onNextModal([&](QWidget* d) {
    test::control<QLineEdit>(d, "txtTiedosto")->setText(f.backups.path() + "/Koti.s90");
    test::click(d, "OK");
  });
  ASSERT_EQ(frmTiedostot::TallennaNimella(plan), f.backup("Koti.s90"));
  test::setFarmName(plan, "Muutettu");

  // Restored over the plan; then beside it under a version name.
  const auto palautaValiten = [&](QWidget* d) {
    valitse(d, frmSuunMuutos::PalautaKopio);
    test::onNextModal([&](QWidget* k) {
      EXPECT_EQ(k->windowTitle(), "Varmuuskopiot");
      auto* lista = test::control<QListWidget>(k, "fLstTiedostot");
      ASSERT_EQ(lista->count(), 1);
      EXPECT_EQ(lista->item(0)->text(), "Koti.s90");
      lista->setCurrentRow(0);
      test::click(k, "OK");
    });
    EXPECT_FALSE(hyvaksyJaJaiAuki(d));
  };
  script.then(ui::Yes).then(ui::Yes);
  yllapito("Koti", plan, palautaValiten);
  EXPECT_EQ(script.texts(), (QStringList{kPalautatko, kPaalle}));
  EXPECT_EQ(script.shown()[1].defaultButton, 1);
  EXPECT_EQ(test::farmName(plan), "Alkuperäinen");

  // The marker is set again because the first restore brought the backed-up name back; without
  // this an untouched plan and a restored one would look alike.
  test::setFarmName(plan, "Muutettu");
  script.clear();
  // No to the second question keeps the plan and puts the copy beside it, under the name with A_
  // in front.
  script.then(ui::Yes).then(ui::No);
  yllapito("Koti", plan, palautaValiten);
  EXPECT_EQ(test::farmName(plan), "Muutettu");
  EXPECT_EQ(test::farmName(f.folder.file("A_Koti.s90")), "Alkuperäinen");
  // The plan restored over keeps its one entry; the copy beside it is listed.
  EXPECT_EQ(test::PlanFiles::registry(),
            (QStringList{"Koti|" + plan, palautettu() + "|" + f.folder.file("A_Koti.s90")}));

  // Never over the open plan, and never without a chosen name.
  script.clear();
  // Answers in the order the messages come: source folder, no name chosen, overwrite, plan open.
  // The overwrite question is asked before the open plan is refused, so a Yes there still changes
  // nothing.
  script.then(ui::Yes).then(ui::Ok).then(ui::Yes).then(ui::Ok);
  {
    db::PlanLock auki(plan);
    yllapito("Koti", plan, [&](QWidget* d) {
      valitse(d, frmSuunMuutos::PalautaKopio);
      test::onNextModal([&](QWidget* k) {
        // The message about the missing choice leaves the picker open, so the same handler can go
        // on to choose a row and press again.
        test::click(k, "OK");  // no row chosen
        test::control<QListWidget>(k, "fLstTiedostot")->setCurrentRow(0);
        test::click(k, "OK");
      });
      EXPECT_TRUE(hyvaksyJaJaiAuki(d));
      test::click(d, "cmdPeruuta");
    });
  }
  EXPECT_EQ(script.texts(),
            (QStringList{kPalautatko, "Valitse suunnitelman nimi listasta.", kPaalle, kAvoinna}));
  EXPECT_EQ(test::farmName(plan), "Muutettu");
}

TEST(frmSuunMuutos, RestoreFromAnEmptyOrPlanlessBackupFolder) {
  test::PlanFiles f;
  test::MessageScript script;
  // Two attempts in one dialog, each starting with Yes to the backup folder. The first is
  // cancelled at the request to put a file in the empty folder, the second ends at the notice that
  // there are no plans.
  script.then(ui::Yes).then(ui::Cancel).then(ui::Yes).then(ui::Ok);
  yllapito("", "", [&](QWidget* d) {
    valitse(d, frmSuunMuutos::PalautaKopio);
    EXPECT_TRUE(hyvaksyJaJaiAuki(d));  // nothing there: cancelled
    // Written from inside the handler, between the attempts, so the folder is no longer empty yet
    // holds nothing that can be restored.
    test::writeFile(f.backup("lue minut.txt"), "x");
    test::onNextModal([&](QWidget* k) {
      test::click(k, "OK");
      test::click(k, "Peruuta");
    });
    EXPECT_TRUE(hyvaksyJaJaiAuki(d));
    test::click(d, "cmdPeruuta");
  });
  EXPECT_EQ(script.texts(),
            (QStringList{kPalautatko,
                         "Aseta varmuuskopion sisältävä tiedosto kansioon " +
                             gOhjelmanAsetukset.sVarmuuskopioKansio + ".",
                         kPalautatko, "Levyllä ei ole nykyisen Ralvo-version suunnitelmia."}));
}

TEST(frmSuunMuutos, RestoreFromAnotherFolder) {
  test::PlanFiles f;
  QTemporaryDir muualla;
  const QString lahde = f.plan("Muu.s90", muualla.path());
  test::setFarmName(lahde, "Muualta");
  // Queues the answer to the file dialog. The path is captured by value because the handler runs
  // after this lambda has returned.
  const auto selaa = [](const QString& polku) {
    test::onNextModal([polku](QWidget* k) {
      test::control<QLineEdit>(k, "txtTiedosto")->setText(polku);
      test::click(k, "OK");
    });
  };
  test::MessageScript script;
  // No means a source outside the backup folder. One answer is enough: the program folder has no
  // Muu.s90 yet, so nothing asks about overwriting.
  script.then(ui::No);
  yllapito("", "", [&](QWidget* d) {
    valitse(d, frmSuunMuutos::PalautaKopio);
    selaa(lahde);
    EXPECT_FALSE(hyvaksyJaJaiAuki(d));
  });
  EXPECT_EQ(test::farmName(f.folder.file("Muu.s90")), "Muualta");
  EXPECT_EQ(test::PlanFiles::registry(),
            QStringList{palautettu() + "|" + f.folder.file("Muu.s90")});

  // The copy in the program folder cannot be restored onto itself.
  script.clear();
  script.then(ui::No).then(ui::Ok);
  yllapito("", "", [&](QWidget* d) {
    valitse(d, frmSuunMuutos::PalautaKopio);
    selaa(f.folder.file("Muu.s90"));
    EXPECT_TRUE(hyvaksyJaJaiAuki(d));
    test::click(d, "cmdPeruuta");
  });
  EXPECT_EQ(script.lastText(),
            "Yrität palauttaa suunnitelmaa, joka jo on ohjelmakansiossa. Valitse toinen "
            "tallennusväline (es. levyke tai CD), josta palautettava suunnitelma luetaan.");
}

TEST(frmSuunMuutos, RepairBacksUpFirstAndKeepsEveryTablesRows) {
  test::PlanFiles f;
  const QString plan = f.plan("Koti.s90");
  // Adds 300 rows to LOHKOT, a NAYTTEET row per LOHKOT row and 49 KIRJAUKSET rows (keys 1 to 49),
  // then deletes LOHKOT keys 201 to 300. The deleted rows leave unused space in the file, which
  // the size check after the repair expects to be given back.
  test::rawSql(
      plan,
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
      "INSERT INTO LOHKOT (keyLohko) SELECT i FROM n;"
      "INSERT INTO NAYTTEET (fKeyLohko) SELECT keyLohko FROM LOHKOT;"
      "INSERT INTO KIRJAUKSET (lFKeyLohko) SELECT keyLohko FROM LOHKOT WHERE keyLohko < 50;"
      "DELETE FROM LOHKOT WHERE keyLohko > 200;");
  test::setFarmName(plan, "Kotitila");
  const QMap<QString, int> rivit = test::rowCounts(plan);
  // Connections kept for reuse are closed before the file is read as raw bytes, so that its size
  // and content are not taken while one still holds it open.
  db::closeIdleConnections();
  const QByteArray ennen = test::readFile(plan);
  const QString kysymys =
      "Tiedostosta otetaan ensin varmuuskopio.\nVarmuuskopio tallennetaan "
      "kansioon " +
      gOhjelmanAsetukset.sVarmuuskopioKansio + ".";
  const auto korjaa = [&](const QString& polku) {
    // The dialog closes here whatever the outcome: the same check holds for a finished repair, a
    // declined one and the refusals further down. The messages tell them apart.
    yllapito("Koti", polku, [&](QWidget* d) {
      valitse(d, frmSuunMuutos::KorjaaKanta);
      EXPECT_FALSE(hyvaksyJaJaiAuki(d));
    });
  };
  test::MessageScript script;
  script.then(ui::Ok).then(ui::Ok);
  korjaa(plan);
  EXPECT_EQ(script.texts(), (QStringList{kysymys, "Tietokannan korjaus on suoritettu."}));
  EXPECT_EQ(script.shown()[1].icon, ui::Icon::Warning);
  EXPECT_EQ(test::rowCounts(plan), rivit);
  EXPECT_EQ(test::rowCounts(f.backup("Koti ennen korjausta.s90")), rivit);
  EXPECT_EQ(test::farmName(plan), "Kotitila");
  EXPECT_TRUE(db::repairDatabase(plan).isEmpty());
  db::closeIdleConnections();
  EXPECT_LT(test::readFile(plan).size(), ennen.size());
  EXPECT_TRUE(QDir(f.folder.path()).entryList({".Koti*"}, QDir::Files | QDir::Hidden).isEmpty());

  // The backup exists: the next repair's lands beside it, asking nothing,
  // and a link at a free name's place is passed by, never written through.
  const QByteArray ensimmainen = test::readFile(f.backup("Koti ennen korjausta.s90"));
  QTemporaryDir muualla;
  const QString muistio = muualla.filePath("muistio.txt");
  test::writeFile(muistio, "oma teksti\n");
  // The link takes the name that would be next, so the second repair's backup is expected under 3.
  // Writing through the link would change muistio.txt in the other folder.
  ASSERT_TRUE(QFile::link(muistio, f.backup("Koti ennen korjausta 2.s90")));
  script.clear();
  script.then(ui::Ok).then(ui::Ok);
  korjaa(plan);
  EXPECT_EQ(script.texts(), (QStringList{kysymys, "Tietokannan korjaus on suoritettu."}));
  EXPECT_TRUE(test::readFile(f.backup("Koti ennen korjausta.s90")) == ensimmainen);
  EXPECT_EQ(test::readFile(muistio), "oma teksti\n");
  EXPECT_EQ(QFileInfo(f.backup("Koti ennen korjausta 2.s90")).symLinkTarget(), muistio);
  EXPECT_EQ(test::rowCounts(f.backup("Koti ennen korjausta 3.s90")), rivit);

  // Declined: told, and nothing written.
  db::closeIdleConnections();
  // Taken once for the declined repair and the three refusals after it; the comparison following
  // those refusals covers all four.
  const QByteArray korjattu = test::readFile(plan);
  script.clear();
  script.then(ui::Cancel).then(ui::Ok);
  korjaa(plan);
  EXPECT_EQ(script.texts(), (QStringList{kysymys, "Korjausta ei tehty."}));

  // Not the open plan, nothing but a plan, nothing that is not there.
  test::writeFile(f.folder.file("muistio.s90"), "teksti");
  script.clear();
  // Three refusals give three messages, and the backup question is not among them: the file is
  // checked before anything is asked.
  script.acceptAll();
  {
    db::PlanLock auki(plan);
    korjaa(plan);
  }
  korjaa(f.folder.file("muistio.s90"));
  korjaa(f.folder.file("puuttuu.s90"));
  EXPECT_EQ(script.texts(), (QStringList{kAvoinna, kEiSuunnitelma, "Tiedostoa ei löydy levyltä"}));
  EXPECT_EQ(test::readFile(plan), korjattu);

  // The backup folder set to the plan's own folder: the backup lands beside
  // the plan at its own name, never on the plan itself.
  gOhjelmanAsetukset.sVarmuuskopioKansio = f.folder.path() + '/';
  script.clear();
  script.then(ui::Ok).then(ui::Ok);
  korjaa(plan);
  EXPECT_EQ(script.texts(), (QStringList{"Tiedostosta otetaan ensin varmuuskopio.\nVarmuuskopio "
                                         "tallennetaan kansioon " +
                                             f.folder.path() + "/.",
                                         "Tietokannan korjaus on suoritettu."}));
  // No number in the name, since the plan's own folder has no earlier backup in it.
  EXPECT_EQ(test::rowCounts(f.folder.file("Koti ennen korjausta.s90")), rivit);
  EXPECT_EQ(test::rowCounts(plan), rivit);
}
