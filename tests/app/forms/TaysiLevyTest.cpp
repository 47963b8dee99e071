// A full disk in the windows whose OK stores: the store fails as one
// transaction, and the window stays open with what was chosen, so that OK
// stores it once there is room again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <vector>

#include "app/Kytkennat.h"
#include "frame/forms/Ohjelma.h"
#include "plandb/NameLists.h"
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
    ohjelma = std::make_unique<Ohjelma>();
    ohjelma->avausikkunanKestoMs = 0;
    kytkeOhjelma(*ohjelma);
    ohjelma->paivitaKomennot();
    if (!ohjelma->kaynnista()) return false;
    ohjelma->show();
    test::MessageScript hiljaa;
    hiljaa.acceptAll();
    if (!ohjelma->kytkennat.avaaSuunnitelma(polku)) return false;
    QApplication::processEvents();
    return true;
  }
  void TearDown() override {
    if (frmLannoitus* w = frmLannoitus::nykyinen()) w->parentWidget()->close();
    ohjelma.reset();
    frmLannoitus::kytkennat() = {};
    db::closeIdleConnections();
  }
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
          if (rasti) test::control<QCheckBox>(d, QLatin1String(rasti))->setChecked(true);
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
    const int vika = kokeile(t.avain, QLatin1String(t.komento), t.valitse,
                             QString::fromUtf8(t.ok), QString::fromUtf8(t.peruuta), {});
    EXPECT_EQ(vika, 0) << t.nimi;
    EXPECT_NE(test::kysy(polku, kysely), ennen) << t.nimi;
  }
}

// Closing a plan on a full disk: what could not be stored is told with the
// disk box, never as the program's error.
TEST_F(TaysiLevy, ClosingAPlanTellsAFullDiskAsADiskError) {
  const int vika = test::runWithFileSizeLimit(1, [&] {
    test::liftFileSizeLimit();
    if (!avaaOhjelma()) return int(EiAvautunut);
    test::MessageScript viestit;
    viestit.acceptAll();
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
