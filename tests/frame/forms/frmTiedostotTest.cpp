// SPDX-License-Identifier: MIT
// The plan file dialog: opening, creating a plan from the template and
// saving a plan under a new name.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "frame/PlanFilesFixture.h"
#include "frame/forms/frmTiedostot.h"
#include "support/MessageScript.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Types the name into the dialog's name box and presses "Hyväksy".
void nameAndAccept(QWidget* d, const QString& name) {
  // setText replaces the whole text, so a name the dialog has filled in itself, as the save dialog
  // does, is not mixed with the new one.
  test::control<QLineEdit>(d, "txtTiedosto")->setText(name);
  test::click(d, "OK");
}

// Gives the texts in the order the list shows them. Should the control come back null, the loop is
// skipped and the result is empty, so the comparison fails and not the whole run.
QStringList items(QWidget* d, const char* list) {
  QStringList r;
  auto* l = test::control<QListWidget>(d, list);
  for (int i = 0; l && i < l->count(); ++i) r << l->item(i)->text();
  return r;
}

}  // namespace

TEST(frmTiedostot, NewPlanFromTheTemplateInTheProgramFolder) {
  test::PlanFiles f;
  test::MessageScript script;
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Uuden suunnitelman nimi");
    EXPECT_EQ(test::control<QLabel>(d, "TiedTyyppi")->text(), "Suunnitelma (*.s90)");
    // The folder's path ends in a slash and the label's does not, hence the one added here.
    EXPECT_EQ(test::control<QLabel>(d, "lblPolku")->text() + "/", f.folder.path());
    EXPECT_FALSE(test::control<QListWidget>(d, "TiedLista")->isEnabled());
    // Typed without an extension: the returned path shows that the dialog adds ".s90".
    nameAndAccept(d, "Kotitila");
  });
  const QString polku = frmTiedostot::LuoUusiDB("R90SUUNNITELMA");
  EXPECT_EQ(polku, f.folder.file("Kotitila.s90"));
  // The new plan is the template byte for byte; nothing is written into it at this stage.
  EXPECT_EQ(test::readFile(polku), test::readFile(f.folder.file("suunR90.db")));
  EXPECT_EQ(script.count(), 0);

  // A name in use (whatever the extension's case), a bad name, no name: the dialog stays.
  QFile::rename(polku, f.folder.file("Kotitila.S90"));
  // Three answers for three refusals, in the order the names are tried below.
  script.then(ui::Ok).then(ui::Ok).then(ui::Ok);
  test::onNextModal([&](QWidget* d) {
    nameAndAccept(d, "Kotitila");
    // Refused for its hyphen: letters, digits and spaces are what the message allows.
    nameAndAccept(d, "koti-tila");
    // Spaces are allowed within a name, but nothing but spaces counts as no name.
    nameAndAccept(d, "  ");
    EXPECT_TRUE(d->isVisible());
    test::click(d, "Peruuta");
  });
  EXPECT_EQ(frmTiedostot::LuoUusiDB("R90SUUNNITELMA"), "");
  EXPECT_EQ(
      script.texts(),
      (QStringList{"Antamasi nimi (tai sen alkuosa) on jo käytössä. Muuta nimeä tai hakemistoa",
                   "Tiedostonimessä sallitaan vain aakkosmerkkejä, numeroita ja välilyönti.",
                   "Tiedoston nimi puuttuu."}));
  EXPECT_EQ(script.shown()[2].icon, ui::Icon::Information);
}

TEST(frmTiedostot, MissingTemplateRefusesTheNewPlan) {
  test::PlanFiles f;
  // With the template gone the dialog still opens; the lack is told when a name is accepted, and
  // the dialog stays until it is cancelled.
  QFile::remove(f.folder.file("suunR90.db"));
  test::MessageScript script;
  script.then(ui::Ok);
  test::onNextModal([&](QWidget* d) {
    nameAndAccept(d, "Uusi");
    EXPECT_TRUE(d->isVisible());
    test::click(d, "Peruuta");
  });
  EXPECT_EQ(frmTiedostot::LuoUusiDB("R90SUUNNITELMA"), "");
  EXPECT_EQ(script.lastText(), "Tiedosto " + f.folder.file("suunR90.db") +
                                   " puuttuu levyltä. Uutta lohkotiedostoa ei voida luoda.");
  // The refusal must leave no empty or partial plan under the name that was typed.
  EXPECT_FALSE(QFile::exists(f.folder.file("Uusi.s90")));
}

TEST(frmTiedostot, OpenListsPlansAndAcceptsOnlyAPlan) {
  test::PlanFiles f;
  f.plan("Aho.s90");
  f.plan("Mäkelä.S90");
  // Has a plan's extension but not its contents. It is therefore listed like the others and
  // refused when it is accepted.
  test::writeFile(f.folder.file("roska.s90"), "ei suunnitelma");
  ASSERT_TRUE(QDir().mkpath(f.folder.file("vanhat")));
  test::MessageScript script;
  script.then(ui::Ok);
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Avaa suunnitelma");
    EXPECT_EQ(items(d, "TiedLista"), (QStringList{"Aho.s90", "Mäkelä.S90", "roska.s90"}));
    EXPECT_TRUE(items(d, "Polku").contains("vanhat"));
    auto* asema = test::control<QComboBox>(d, "Asema");
    // findData gives -1 for a missing entry, so zero or more means that the home folder is
    // offered.
    EXPECT_GE(asema->findData(QDir::homePath()), 0);
    EXPECT_EQ(asema->currentData().toString() + "/", f.folder.path());
    nameAndAccept(d, "roska.s90");
    EXPECT_TRUE(d->isVisible());
    // A click on a file puts its name into the name box.
    auto* lista = test::control<QListWidget>(d, "TiedLista");
    // The signal is emitted directly, without a mouse event. Row 1 is Mäkelä.S90 in the order
    // checked above.
    Q_EMIT lista->itemClicked(lista->item(1));
    EXPECT_EQ(test::control<QLineEdit>(d, "txtTiedosto")->text(), "Mäkelä.S90");
    test::click(d, "OK");
  });
  EXPECT_EQ(frmTiedostot::FRMHaeDBNimi("R90SUUNNITELMA"), f.folder.file("Mäkelä.S90"));
  // Named as no plan, as the command line and the start window name it.
  EXPECT_EQ(script.texts(),
            QStringList{"Suunnitelmatiedosto roska.s90 on vioittunut tai se ei ole suunnitelma, "
                        "eikä sitä voida lukea. Palauta suunnitelma varmuuskopiosta tai valitse "
                        "toinen tiedosto."});

  // Entering a folder of the folder list shows its files.
  f.plan("Vanha.s90", f.folder.file("vanhat"));
  test::onNextModal([&](QWidget* d) {
    auto* polku = test::control<QListWidget>(d, "Polku");
    // value(0) gives a null item when "vanhat" is not found, where indexing the empty list would
    // be an error.
    Q_EMIT polku->itemActivated(polku->findItems("vanhat", Qt::MatchExactly).value(0));
    EXPECT_EQ(test::control<QLabel>(d, "lblPolku")->text(), f.folder.file("vanhat"));
    EXPECT_EQ(items(d, "TiedLista"), QStringList{"Vanha.s90"});
    test::click(d, "Peruuta");
  });
  // A cancelled dialog answers with an empty path, even after the user has moved to another folder
  // in it.
  EXPECT_EQ(frmTiedostot::SelaaSuunnitelma("R90SUUNNITELMA"), "");
}

TEST(frmTiedostot, SaveAsCopiesAndAsksBeforeOverwriting) {
  test::PlanFiles f;
  const QString plan = f.plan("Kotitila.s90");
  test::setFarmName(plan, "Kotitila");
  // Kept for the comparison after the plan has been saved onto itself: answering Yes must not
  // empty or alter the file.
  const QByteArray tavut = test::readFile(plan);
  test::MessageScript script;

  // Onto itself: asked, agreed, and still nothing is copied, which is told.
  script.then(ui::Yes).then(ui::Ok);
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Tallenna uudella nimellä");
    EXPECT_EQ(test::control<QLabel>(d, "TiedTyyppi")->text(), "Suunnitelma (*.s90)");
    EXPECT_EQ(test::control<QLineEdit>(d, "txtTiedosto")->text(), "Kotitila.s90");
    test::click(d, "OK");
  });
  // The empty path tells the caller that no copy came about, although the overwriting was agreed
  // to.
  EXPECT_EQ(frmTiedostot::TallennaNimella(plan), "");
  ASSERT_EQ(script.count(), 2);
  EXPECT_TRUE(script.texts()[0].startsWith("Tiedosto on jo olemassa. Tallenna päälle?"));
  EXPECT_EQ(script.texts()[1],
            "Kopiota ei tehty: '" + plan +
                "' on kopioitava tiedosto itse. Valitse toinen nimi tai kansio.");
  EXPECT_EQ(script.shown()[0].buttons, ui::Buttons::YesNo);
  EXPECT_EQ(test::readFile(plan), tavut);

  // A new name into the backup folder.
  script.clear();
  // A full path in the name box decides the folder too, and a missing extension is added: "Kopio"
  // ends up as Kopio.s90 among the backups.
  test::onNextModal([&](QWidget* d) { nameAndAccept(d, f.backups.path() + "/Kopio"); });
  const QString kopio = frmTiedostot::TallennaNimella(plan);
  EXPECT_EQ(kopio, f.backup("Kopio.s90"));
  EXPECT_EQ(test::farmName(kopio), "Kotitila");
  EXPECT_EQ(script.count(), 0);

  // An existing file: the question names when each of the two was changed,
  // with No preselected; No keeps the dialog open; cancelling gives nothing.
  test::setFarmName(kopio, "Vanha kopio");
  // One-digit day, month and hour: the message shows them without a leading zero, but pads minutes
  // and seconds, as in "1.3.2026 8:05:09".
  const QDateTime vanhempi(QDate(2026, 3, 1), QTime(8, 5, 9));
  const QDateTime uudempi(QDate(2026, 12, 17), QTime(14, 30, 0));
  // The times are set after the last write to either file, because a later write would bring the
  // modification time back to the present.
  for (const auto& [tiedosto, aika] : {std::pair{kopio, vanhempi}, std::pair{plan, uudempi}}) {
    QFile t(tiedosto);
    ASSERT_TRUE(t.open(QIODevice::ReadWrite));
    ASSERT_TRUE(t.setFileTime(aika, QFileDevice::FileModificationTime));
  }
  script.clear();
  script.then(ui::No);
  test::onNextModal([&](QWidget* d) {
    nameAndAccept(d, f.backups.path() + "/Kopio.s90");
    EXPECT_TRUE(d->isVisible());
    test::click(d, "Peruuta");
  });
  EXPECT_EQ(frmTiedostot::TallennaNimella(plan), "");
  EXPECT_EQ(test::farmName(kopio), "Vanha kopio");
  ASSERT_EQ(script.count(), 1);
  EXPECT_EQ(script.lastText(),
            "Tiedosto on jo olemassa. Tallenna päälle?\n\nOlemassa oleva "
            "tiedosto: '" +
                kopio + "', muutettu 1.3.2026 8:05:09.\nKopioitava tiedosto: '" + plan +
                "', muutettu 17.12.2026 14:30:00.");
  // Buttons count from 0, so in a Yes and No box 1 is No.
  EXPECT_EQ(script.shown()[0].defaultButton, 1) << "No preselected";
}

// An extension without a label gives an empty text. The capitals are not treated alike: ".S90" has
// the label of ".s90", while ".S50" has none.
TEST(frmTiedostot, TypeLabelOfTheSaveAsKind) {
  const struct {
    const char* tarkennin;
    const char* teksti;
  } cases[] = {{".s90", "Suunnitelma (*.s90)"},         {".S90", "Suunnitelma (*.s90)"},
               {".s50", "Suunnitelma (*.s50)"},         {".S50", ""},
               {".lsu", "Lannoitusuunnitelma (*.lsu)"}, {".txt", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(frmTiedostot::tyyppiTekstiTarkentimelle(c.tarkennin), c.teksti) << c.tarkennin;
}
