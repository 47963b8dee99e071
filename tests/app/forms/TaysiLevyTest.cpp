// SPDX-License-Identifier: MIT
// A full disk in the windows whose OK stores: the store fails as one
// transaction, and the window stays open with what was chosen, so that OK
// stores it once there is room again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <vector>

#include "app/Kytkennat.h"
#include "frame/forms/Ohjelma.h"
#include "plandb/NameLists.h"
#include "plandb/tLohko.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/db/Database.h"
#include "support/FileSizeLimit.h"
#include "support/MessageScript.h"
#include "support/ReportPlan.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"
#include "support/forms/StartedProgram.h"

using namespace ralvo;

namespace {

// What the user typed and chose in a window: every text box and choice
// list (OK itself ticks the fertilizer boxes of the slots left empty).
QStringList kentat(QWidget* w) {
  QStringList out;
  for (QLineEdit* e : w->findChildren<QLineEdit*>()) out << e->objectName() + u'=' + e->text();
  for (QComboBox* c : w->findChildren<QComboBox*>())
    out << c->objectName() + u'=' + c->currentText();
  for (QListWidget* l : w->findChildren<QListWidget*>())
    out << l->objectName() + u'=' + QString::number(l->currentRow());
  out.sort();
  return out;
}

// The window's button of this text (not every window names its OK).
void paina(QWidget* w, const QString& teksti) {
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->text() == teksti && b->isVisible()) return b->click();
  ADD_FAILURE() << "no button " << teksti.toStdString();
}

class TaysiLevy : public ::testing::Test {
 protected:
  void SetUp() override {
    frmLannoitus::kytkennat() = {};
    asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
    polku = folder.file(QStringLiteral("Mäkelän tila.s90"));
    ASSERT_TRUE(plan.copyWithMainSamples(polku));
  }
  // The program with the plan open, made in the child of each case: a parent
  // that has painted a large window has started Qt's drawing threads, which
  // a forked child lacks, and the child's painting would wait for them.
  bool avaaOhjelma() {
    ohjelma = test::startProgram(folder.path());
    if (!ohjelma) return false;
    ohjelma->show();
    return test::openPlan(*ohjelma, polku);
  }
  void TearDown() override { test::closeProgram(ohjelma); }
  frmLannoitus* ikkuna() const { return frmLannoitus::nykyinen(); }
  QString planRows(int avain) const {
    return test::kysy(polku, QStringLiteral("SELECT tauluTamaVuosi || '|' || fKeyTamaVuosi FROM "
                                            "LOHKOT WHERE keyLohko = %1")
                                 .arg(avain));
  }

  // One window on a full disk, in a child: the plan window's button opens
  // it on the parcel, `valitse` makes the user's choices, OK fails and then,
  // with room again, stores. The answer is the faults seen (Vika bits).
  int kokeile(int avain, const QString& komento, const std::function<void(QWidget*)>& valitse,
              const QString& ok, const QString& peruuta, const std::vector<int>& vastaukset);

  test::ReportPlan plan;
  test::TempProgramFolder folder;
  std::unique_ptr<Ohjelma> ohjelma;
  QString polku;
};

// What went wrong in the child, one bit each.
enum Vika {
  Suljettiin = 1,          // the window closed after the failed store
  KentatMuuttuivat = 2,    // its entries changed
  SuunnitelmaMuuttui = 4,  // the plan file changed
  EiTallentunut = 8,       // OK with room again did not store and close
  EiViestia = 16,          // the failure was not told
  EiAvautunut = 32,        // the plan did not open
};

int TaysiLevy::kokeile(int avain, const QString& komento,
                       const std::function<void(QWidget*)>& valitse, const QString& ok,
                       const QString& peruuta, const std::vector<int>& vastaukset) {
  return test::runWithFileSizeLimit(1, [&] {
    // Opening writes the recent-plan list: the disk is full only from the
    // window on.
    test::liftFileSizeLimit();
    if (!avaaOhjelma()) return int(EiAvautunut);
    // The fixture's plans name their crops by text only; the windows want
    // the list's choice too.
    test::rawSql(polku, QStringLiteral("UPDATE VILJA SET KasviList = %1; UPDATE NURMI SET "
                                       "KasviList = 1; UPDATE MUUT SET lstKasvi = %2; UPDATE "
                                       "MARJA SET cmbKasvitIndeksi = 1;")
                            .arg(gViljakasvit.indexOf(QStringLiteral("Syysvehnä")))
                            .arg(gMuutKasvit.indexOf(QStringLiteral("Ruokaperuna"))));
    test::setFileSizeLimit(1);
    test::MessageScript viestit;
    viestit.acceptAll();
    for (int vastaus : vastaukset) viestit.then(vastaus);
    ikkuna()->ValitseListanLohko(avain);
    int v = 0;
    test::onNextModal([&](QWidget* d) {
      if (valitse) valitse(d);
      const QStringList nakyvat = kentat(d);
      const QByteArray tiedosto = test::readFile(polku);
      paina(d, ok);
      if (!d->isVisible()) v |= Suljettiin;
      if (kentat(d) != nakyvat) v |= KentatMuuttuivat;
      if (test::readFile(polku) != tiedosto) v |= SuunnitelmaMuuttui;
      if (viestit.count() == 0) v |= EiViestia;
      test::liftFileSizeLimit();
      if (d->isVisible()) paina(d, ok);
      if (d->isVisible()) {
        v |= EiTallentunut;
        paina(d, peruuta);
      }
    });
    ikkuna()->findChild<QPushButton*>(komento)->click();
    return v;
  });
}

TEST_F(TaysiLevy, CropWindowsStayOpenWithTheirEntriesAndStoreOnceThereIsRoom) {
  // The parcel, its window, a box the user ticks first, and the answers to
  // the boxes of the two OKs where the first button is not the user's (the
  // fertilization is not corrected; the disk error is seen).
  struct Tapaus {
    int avain;
    const char* nimi;
    const char* rasti;
    std::vector<int> vastaukset;
  };
  const Tapaus lohkot[] = {{test::ReportPlan::kSyysvilja, "Viljat", "chkLannoite", {}},
                           {test::ReportPlan::kNurmi2, "frmNurmet", nullptr, {}},
                           {test::ReportPlan::kMuut, "frmMuut", nullptr, {ui::No, ui::Ok, ui::No}},
                           {test::ReportPlan::kMarja, "frmMarjat", nullptr, {}}};
  for (const auto& [avain, nimi, rasti, vastaukset] : lohkot) {
    const QString ennen = planRows(avain);
    const int vika = kokeile(
        avain, QStringLiteral("cmdLannoitusMuuta"),
        [rasti = rasti](QWidget* d) {
          // Ticked as a user ticks it, its handler run: the window shows
          // what the click chose before OK.
          auto* ruutu = rasti ? test::control<QCheckBox>(d, QLatin1String(rasti)) : nullptr;
          if (ruutu && !ruutu->isChecked()) ruutu->click();
        },
        QStringLiteral("OK"), QStringLiteral("Peruuta"), vastaukset);
    EXPECT_EQ(vika, 0) << nimi;
    // Stored by the second OK: a new row of the same group.
    const QString jalkeen = planRows(avain);
    EXPECT_NE(jalkeen, ennen) << nimi;
    EXPECT_EQ(jalkeen.section(u'|', 0, 0), ennen.section(u'|', 0, 0)) << nimi;
  }
}

TEST_F(TaysiLevy, OtherStoringWindowsStayOpenWithTheirEntriesAndStoreOnceThereIsRoom) {
  // The window, the parcel, the plan window's button that opens it, the
  // user's choices, its buttons, and the plan rows it writes (%1 the parcel).
  struct Tapaus {
    const char* nimi;
    int avain;
    const char* komento;
    std::function<void(QWidget*)> valitse;
    const char* ok;
    const char* peruuta;
    const char* rivit;
  };
  const Tapaus ikkunat[] = {
      {"Kalkin valinta", test::ReportPlan::kKevatvilja, "cmdKalkitus",
       [](QWidget* d) { test::control<QRadioButton>(d, QStringLiteral("optKasvi_0"))->click(); },
       "Hyväksy", "Peruuta",
       "SELECT fKeyKalSu || '|' || (SELECT count(*) FROM KALKKI WHERE fKeyLohko = %1) FROM "
       "LOHKOT WHERE keyLohko = %1"},
  };
  for (const Tapaus& t : ikkunat) {
    const QString kysely = QString::fromUtf8(t.rivit).arg(t.avain);
    const QString ennen = test::kysy(polku, kysely);
    const int vika = kokeile(t.avain, QLatin1String(t.komento), t.valitse, QString::fromUtf8(t.ok),
                             QString::fromUtf8(t.peruuta), {});
    EXPECT_EQ(vika, 0) << t.nimi;
    EXPECT_NE(test::kysy(polku, kysely), ennen) << t.nimi;
  }
}

// A user's click on the parcel's row of the plan window's list.
void klikkaaLohkoa(QListWidget* lista, int avain) {
  for (int i = 0; i < lista->count(); ++i) {
    if (lista->item(i)->data(Qt::UserRole).toInt() != avain) continue;
    lista->scrollToItem(lista->item(i));
    const QPoint kohta = lista->visualItemRect(lista->item(i)).center();
    const QPointF ruudulla = lista->viewport()->mapToGlobal(QPointF(kohta));
    QMouseEvent painettu(QEvent::MouseButtonPress, QPointF(kohta), ruudulla, Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lista->viewport(), &painettu);
    QMouseEvent vapautettu(QEvent::MouseButtonRelease, QPointF(kohta), ruudulla, Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(lista->viewport(), &vapautettu);
    return;
  }
  ADD_FAILURE() << "no parcel " << avain;
}

// The bookkeeping typed into a parcel is not stored when another parcel is
// clicked on a full disk: the parcel stays selected and shown with its
// entries after one disk box, and a click with room again stores and moves.
TEST_F(TaysiLevy, BookkeepingKeepsItsParcelUntilThereIsRoom) {
  const int ensimmainen = test::ReportPlan::kSyysvilja, toinen = test::ReportPlan::kKevatvilja;
  const int vika = test::runWithFileSizeLimit(1, [&] {
    test::liftFileSizeLimit();
    if (!avaaOhjelma()) return int(EiAvautunut);
    test::MessageScript viestit;
    viestit.acceptAll();  // "Lasketaanko kokonaismäärä?": Kyllä
    ikkuna()->ValitseListanLohko(ensimmainen);
    test::typeText(ikkuna(), QStringLiteral("txtLannoite_1"), QStringLiteral("Y-lannos"));
    QWidget* maara = test::findControl(ikkuna(), QStringLiteral("txtKgHa_3"));
    test::typeText(ikkuna(), QStringLiteral("txtKgHa_3"), QStringLiteral("300"));
    QFocusEvent pois(QEvent::FocusOut);
    QApplication::sendEvent(maara, &pois);
    viestit.clear();
    const QString otsikko = test::textOf(ikkuna(), QStringLiteral("lblLohkonOtsikko"));
    const QStringList nakyvat = kentat(ikkuna());
    const QByteArray tiedosto = test::readFile(polku);
    QListWidget* lista = ikkuna()->lista();

    test::setFileSizeLimit(1);
    klikkaaLohkoa(lista, toinen);
    int v = 0;
    // The parcel, its header, its entries and its row stay; the plan as it was.
    if (lista->currentItem()->data(Qt::UserRole).toInt() != ensimmainen ||
        lista->selectedItems().size() != 1 ||
        test::textOf(ikkuna(), QStringLiteral("lblLohkonOtsikko")) != otsikko ||
        ikkuna()->dtaKirjanpito_.fKeyLohko() != ensimmainen || gLohko.keyLohko != ensimmainen)
      v |= Suljettiin;
    if (kentat(ikkuna()) != nakyvat) v |= KentatMuuttuivat;
    if (test::readFile(polku) != tiedosto) v |= SuunnitelmaMuuttui;
    if (viestit.count() != 1 || !viestit.lastText().startsWith(QStringLiteral("Levyvirhe.")))
      v |= EiViestia;

    test::liftFileSizeLimit();
    klikkaaLohkoa(lista, toinen);
    if (lista->currentItem()->data(Qt::UserRole).toInt() != toinen ||
        ikkuna()->dtaKirjanpito_.fKeyLohko() != toinen || gLohko.keyLohko != toinen ||
        viestit.count() != 1)
      v |= EiTallentunut;
    return v;
  });
  EXPECT_EQ(vika, 0) << "1 the parcel left, 2 entries changed, 4 plan changed, 8 not stored "
                        "and moved, 16 not one disk box";
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT lannoite1 || '|' || lannoite1KgHa FROM "
                                             "KIRJANPITO WHERE fKeyLohko = %1")
                                  .arg(test::ReportPlan::kSyysvilja)),
            QStringLiteral("Y-lannos|300"));
}

// Closing a plan on a full disk: what could not be stored is told with the
// disk box, never as the program's error.
TEST_F(TaysiLevy, ClosingAPlanTellsAFullDiskAsADiskError) {
  const int vika = test::runWithFileSizeLimit(1, [&] {
    test::liftFileSizeLimit();
    if (!avaaOhjelma()) return int(EiAvautunut);
    test::MessageScript viestit;
    viestit.acceptAll();
    // A memo typed: the close has something to store (an unchanged plan
    // stores nothing).
    ikkuna()
        ->findChild<QPlainTextEdit*>(QStringLiteral("txtTilanTamanVuodenMemo"))
        ->setPlainText(QStringLiteral("Kalkitus syksyllä"));
    test::setFileSizeLimit(1);
    ikkuna()->cmdSulje_Click();
    QApplication::processEvents();
    int v = 0;
    if (viestit.count() == 0) v |= EiViestia;
    for (const QString& t : viestit.texts())
      if (t.startsWith(QStringLiteral("Virhe ohjelman toiminnassa"))) v |= 64;
    return v;
  });
  EXPECT_EQ(vika, 0) << "16 not told, 64 told as the program's error";
}

}  // namespace
