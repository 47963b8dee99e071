// SPDX-License-Identifier: MIT
// The plan window on a fixture plan: opening (rows, tags, caption, the
// bookkeeping row's parcel selected, menus replaced), the refusals of an
// open (a lock held elsewhere, an unreadable catalogue), a plan row that is
// gone, closing (what is stored, the recent entry, a new plan registered),
// quitting declined, the farm-data menu and the window's own buttons.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <span>
#include <thread>
#include <tuple>
#include <utility>

#include "app/CalculatorHooks.h"
#include "frame/RowCalculator.h"
#include "frame/SettingsFile.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/frmAloitus.h"
#include "frame/forms/frmRivilaskin.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColKaytetytLannat.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsLanta.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "planwindow/PlanReading.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/basLANLOMAKE.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/Error.h"
#include "platform/TempFile.h"
#include "platform/TempSweep.h"
#include "platform/db/ChangeNotices.h"
#include "platform/db/Database.h"
#include "platform/ui/Wait.h"
#include "platform/ui/forms/Application.h"
#include "support/ChildProcess.h"
#include "support/FileSizeLimit.h"
#include "support/LockHolder.h"
#include "support/MessageScript.h"
#include "support/QtPrinters.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

using namespace ralvo;

namespace {

const QString kKirjanpitoEiTasmaa =
    QStringLiteral("Virhe ohjelman toiminnassa. Kirjanpito ei täsmää lohkon tietoihin.");

// Three parcels, one planned; the bookkeeping table's first row is parcel 3.
void taytaSuunnitelma(const QString& polku, bool tila = true) {
  QString sql = QStringLiteral(
      "INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, Pala, tauluTamaVuosi, "
      "fKeyTamaVuosi, fKeyVilja, fKeyKalSu, sNumeroListassa) VALUES "
      "(1, 'Kotipelto', '12', 'P1', 2.5, 'UUSI ', 0, 0, 0, ''),"
      "(2, 'alapelto', '', 'P2', 1.25, 'VILJA', 1, 1, 4, ''),"
      "(3, 'Mäkipelto', '7', 'P3', 0.75, 'UUSI ', 0, 0, 0, '03');"
      "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES (1, 1, -1), (2, 1, -1), "
      "(3, 1, -1);"
      "INSERT INTO VILJA (keyVilja, fKeyLohko, mikaVuosi, txtKasvilaji, KasviList, lanInd, lanKg, "
      "sKasvinsuojelu) VALUES (1, 2, 'UUSI ', 'Ohra', 2, 1, 300, 'Ruiskutus');"
      "INSERT INTO KIRJANPITO (fKeyLohko, txtMuistilappu, chkKasvipeite) VALUES (3, 'lappu', -1), "
      "(1, '', 0);");
  if (tila)
    sql += QStringLiteral(
        "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, laidunvyohyke, fdtxtTiltu, "
        "sSuunnittelutapa, iVahennettyLannoitus, iLaajaperainenNurmituotanto, "
        "fdtxtTamanVuodenMemo, fdtxtEdVuodenMemo, fdtxtTilanSallitutLannoitteet) VALUES "
        "('Koetila', '2026', 1, 0, '123', 'Tarkennettu', 2, 2, 'tämä', 'viime', '**');");
  test::rawSql(polku, sql);
}

using test::kysy;

struct Suunnitelmaikkuna : test::PlanWindowFixture {
  // Parcels 1-5, each with its sample and bookkeeping row, on a farm;
  // `lohkot` and `viljat` the rows of the parcel and grain plan tables.
  void viisiLohkoa(const QString& lohkot, const QString& viljat) const {
    test::rawSql(
        polku,
        QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, "
                       "perLohTunnus, Pala, tauluTamaVuosi, fKeyTamaVuosi, fKeyVilja, "
                       "fKeyKalSu, sNumeroListassa) VALUES ") +
            lohkot +
            QStringLiteral(";INSERT INTO VILJA (keyVilja, fKeyLohko, mikaVuosi, "
                           "txtKasvilaji, KasviList, lanInd, lanKg) VALUES ") +
            viljat +
            QStringLiteral(";INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES "
                           "(1, 1, -1), (2, 1, -1), (3, 1, -1), (4, 1, -1), (5, 1, -1);"
                           "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1), (2), (3), (4), (5);"
                           "INSERT INTO TILA (nimi, suunnitteluvuosi, sSuunnittelutapa) VALUES "
                           "('Koetila', '2026', 'Tarkennettu');"));
  }
  template <class T>
  T* osa(const char* nimi) const {
    T* t = ikkuna()->findChild<T*>(QLatin1String(nimi));
    EXPECT_NE(t, nullptr) << nimi;
    return t;
  }
  QStringList valikkorivi() const {
    QStringList r;
    for (QAction* a : ohjelma->menuBar()->actions()) r << a->objectName();
    return r;
  }
  // The user's click on the list row of the parcel.
  void painaLohkoa(std::int32_t avain) {
    QListWidget* lista = ikkuna()->lista();
    const int rivi = EtsiItemData(lista, avain);
    ASSERT_GE(rivi, 0);
    const QPoint kohta = lista->visualItemRect(lista->item(rivi)).center();
    QMouseEvent painallus(QEvent::MouseButtonPress, kohta, lista->viewport()->mapToGlobal(kohta),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lista->viewport(), &painallus);
    kasitteleTapahtumat();
  }
  // The plan that another program left (its parcels "Uusi<key>") read
  // again: the list and the shown parcel come from it, and what was typed
  // for the parcel shown before ("kirjoitettu") went to no parcel. Then the
  // window closed and the next round starts from an empty plan again.
  void uusiTiedostoLuettu() {
    ASSERT_NE(ikkuna(), nullptr);
    EXPECT_EQ(rivit(), (QStringList{"03 Uusi3 (7); 0,75 ha  ", "Uusi1 (12); 2,50 ha  ",
                                    "Uusi2; 1,25 ha  [Kaura ]"}));
    const QListWidgetItem* valittu = ikkuna()->lista()->currentItem();
    ASSERT_NE(valittu, nullptr);
    EXPECT_EQ(valittu->data(Qt::UserRole).toInt(), gLohko.keyLohko);
    EXPECT_EQ(gLohko.Lohko.trimmed(), QStringLiteral("Uusi") + QString::number(gLohko.keyLohko));
    EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT COUNT(*) FROM KIRJANPITO WHERE "
                                               "txtMuistilappu = 'kirjoitettu'")),
              QStringLiteral("0"));
    ikkuna()->cmdSulje_Click();
    kasitteleTapahtumat();
    ASSERT_TRUE(QFile::remove(polku));
    tyhjaSuunnitelma();
  }
  // An empty plan in the plan's place, for the next round.
  void tyhjaSuunnitelma() const {
    ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("suunR90.db")), polku));
    QFile::setPermissions(polku, QFile::permissions(polku) | QFile::WriteOwner);
  }
  bool kaytossa(const char* nimi) const {
    if (QAction* a = ikkuna()->valikko(QLatin1String(nimi))) return a->isEnabled();
    return osa<QPushButton>(nimi)->isEnabled();
  }
  void kasitteleTapahtumat() { ui::processEventsUntil(ui::tickCount(), 20); }
};

}  // namespace

TEST_F(Suunnitelmaikkuna, OpensWithRowsTagsCaptionAndTheBookkeepingParcelSelected) {
  taytaSuunnitelma(polku);
  test::MessageScript script;
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  ASSERT_NE(ikkuna(), nullptr);
  EXPECT_EQ(script.count(), 0) << script.texts().join("|").toStdString();
  EXPECT_EQ(rivit(), (QStringList{"03 Mäkipelto (7); 0,75 ha  ", "alapelto; 1,25 ha  [Kaura ]",
                                  "Kotipelto (12); 2,50 ha  "}))
      << "sorted without regard to case, numbered first";
  EXPECT_EQ(ohjelma->windowTitle(), QFileInfo(polku).fileName() + QStringLiteral(" \u2014 Ralvo"));
  EXPECT_EQ(ikkuna()->lista()->currentItem()->data(Qt::UserRole).toInt(), 3);
  EXPECT_EQ(gLohko.keyLohko, 3);
  EXPECT_TRUE(osa<QLabel>("txtMuistilappuOn")->isVisibleTo(ikkuna()));
  EXPECT_EQ(osa<QLabel>("lblVapaatAla")->text(), QStringLiteral("4,50"));
  EXPECT_EQ(osa<QLabel>("lblvalmiitAla")->text(), QStringLiteral("1,25 ha"));
  EXPECT_EQ(osa<QLabel>("lblKalSuYht")->text(), QStringLiteral("1,25 ha"));
  EXPECT_EQ(gSuunnitellutLohkot.size(), 2u);
  const PlanWindowState& s = gSuunnitelmaikkuna;
  EXPECT_EQ(s.pubDBPolku, polku);
  EXPECT_EQ(s.pubTilanNimi, QStringLiteral("Koetila"));
  EXPECT_EQ(s.pubSuunnitteluvuosi, QStringLiteral("2026"));
  EXPECT_EQ(s.miTilanVahennettyLannoitus, 2);
  EXPECT_EQ(s.msSuunnitelmanVersio, QStringLiteral("9.0"));
  EXPECT_EQ(s.colKasvinsuojelurivit, QStringList{QStringLiteral("Ruiskutus")});
  EXPECT_EQ(osa<QPlainTextEdit>("txtTilanTamanVuodenMemo")->toPlainText(), QStringLiteral("tämä"));
  EXPECT_TRUE(db::planLockHeld(polku));

  // The plan window's menus replace the main window's.
  EXPECT_TRUE(valikkorivi().contains("mnuPerustiedot"));
  EXPECT_FALSE(valikkorivi().contains("mnuLajikeN"));
  for (const char* nimi :
       {"mnuSulje", "mnuLopeta", "mnuTilatiedot", "mnuSuunnitteluvuosi", "mnuOhje_0", "mnuOhje_2",
        "cmdJarjestaLista", "cmdPainike_0", "cmdPainike_3", "cmdSulje", "cmdLopeta", "cmdOhje"})
    EXPECT_TRUE(kaytossa(nimi)) << nimi;
  for (const char* nimi :
       {"mnuTulosta", "mnuMuutaHintoja", "mnuKarjanlanta", "mnuLajikkeet",
        "cmdLannoitusSuunnittele", "cmdJaa", "cmdPoista", "cmdKartta", "cmdPainike_2", "cmdUusi"})
    EXPECT_FALSE(kaytossa(nimi)) << nimi << " has no hook yet";
}

// The paints of each widget while it lives.
struct Maalaukset : QObject {
  std::map<const QObject*, int> kerrat;
  Maalaukset() { qApp->installEventFilter(this); }
  ~Maalaukset() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* kohde, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++kerrat[kohde];
    return false;
  }
  int operator()(const QObject* w) { return kerrat[w]; }
};

TEST_F(Suunnitelmaikkuna, TheWholeWindowIsSeenWhileThePlanLoadsAndWhatTheLoadKeepsIsPaintedOnce) {
  taytaSuunnitelma(polku);
  kasitteleTapahtumat();  // the main window on the screen, as a user has it
  Maalaukset maalattu;
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  // Painted before the open returned to the event loop, so seen while the
  // plan was read: the panes with their labels and buttons too.
  QWidget* rivit = ikkuna()->lista()->viewport();
  EXPECT_EQ(maalattu(rivit), 1);
  for (const char* nimi : {"lblVapaatAla", "lblKalSuYht", "lblLohkonOtsikko", "tabKirjanpito"})
    EXPECT_EQ(maalattu(osa<QWidget>(nimi)), 1) << nimi;
  const char* const ennallaan[] = {"cmdUusi", "cmdYhdista", "cmdSulje", "cmdOhje", "cmdPainike_0"};
  for (const char* nimi : ennallaan) EXPECT_EQ(maalattu(osa<QWidget>(nimi)), 1) << nimi;
  kasitteleTapahtumat();
  EXPECT_EQ(maalattu(rivit), 2) << "the rows read";
  EXPECT_EQ(maalattu(osa<QWidget>("lblVapaatAla")), 2) << "the total read";
  for (const char* nimi : ennallaan)
    EXPECT_EQ(maalattu(osa<QWidget>(nimi)), 1) << nimi << " is as it was before the load";
}

TEST_F(Suunnitelmaikkuna, TheMenuBarStaysShownAsItsMenusAreSwappedOnOpenAndBackOnClose) {
  taytaSuunnitelma(polku);
  kasitteleTapahtumat();
  const QStringList paaikkunan = valikkorivi();
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  EXPECT_TRUE(ohjelma->menuBar()->isVisible());
  EXPECT_EQ(valikkorivi(), (QStringList{"mnuTiedosto", "mnuNPK", "mnuKarjanlanta", "mnuVarasto",
                                        "mnuKaytetyt", "mnuLajikkeet", "mnuPerustiedot",
                                        "mnuLaskin", "mnuOhjevalikko", "mnuNayttokartta"}));
  ikkuna()->cmdSulje_Click();
  EXPECT_TRUE(ohjelma->menuBar()->isVisible());
  EXPECT_EQ(valikkorivi(), paaikkunan);
}

TEST_F(Suunnitelmaikkuna, EveryOpenShowsTheStylesPicturesOnTheIconButtons) {
  taytaSuunnitelma(polku);
  const std::pair<const char*, QStyle::StandardPixmap> kuvat[] = {
      {"cmdPainike_0", QStyle::SP_FileDialogContentsView},
      {"cmdPainike_1", QStyle::SP_ComputerIcon},
      {"cmdLopeta", QStyle::SP_DialogCloseButton}};
  for (int kerta = 0; kerta < 2; ++kerta) {
    ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
    for (const auto& [nimi, kuva] : kuvat) {
      const QIcon odotettu = ikkuna()->style()->standardIcon(kuva);
      EXPECT_EQ(osa<QPushButton>(nimi)->icon().pixmap(16).toImage(), odotettu.pixmap(16).toImage())
          << nimi << " on open " << kerta + 1;
    }
    ikkuna()->cmdSulje_Click();
  }
}

TEST_F(Suunnitelmaikkuna, OpeningSweepsWhatAKilledCopyLeftBesideThePlan) {
  taytaSuunnitelma(polku);
  const QString kansio = QFileInfo(polku).absolutePath();
  const QString jaanne = kansio + u'/' + files::tempName(QFileInfo(polku).fileName(), 0x00c0ffee);
  const QString oma = kansio + QStringLiteral("/muistio.txt");
  for (const QString& p : {jaanne, jaanne + QStringLiteral("-journal"), oma}) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const time_t ennen = time_t(files::programStartNs() / 1000000000) - 60;
    const struct timespec t[2] = {{ennen, 0}, {ennen, 0}};
    ::futimens(f.handle(), t);
  }
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  EXPECT_FALSE(QFileInfo::exists(jaanne));
  EXPECT_FALSE(QFileInfo::exists(jaanne + QStringLiteral("-journal")));
  EXPECT_TRUE(QFileInfo::exists(oma));
}

// Scrolling moves both panes; the pointing map only on a screen at most 600
// pixels high (ctest runs this once more on such a screen).
// Rows numbered against the order the parcels are read in land anywhere in
// the list; each planned parcel's tag still goes on its own row.
TEST_F(Suunnitelmaikkuna, EachPlannedParcelTagsItsOwnRowWhereverTheListPutsIt) {
  viisiLohkoa(
      QStringLiteral("(1, 'A', '', 'P1', 1, 'UUSI ', 0, 0, 0, '04'),"
                     "(2, 'B', '', 'P2', 1, 'VILJA', 1, 1, 0, '02'),"
                     "(3, 'C', '', 'P3', 1, 'UUSI ', 0, 0, 0, '05'),"
                     "(4, 'D', '', 'P4', 1, 'VILJA', 2, 2, 0, '01'),"
                     "(5, 'E', '', 'P5', 1, 'UUSI ', 0, 0, 0, '03')"),
      QStringLiteral("(1, 2, 'UUSI ', 'Ohra', 2, 1, 300), (2, 4, 'UUSI ', 'Ohra', 2, 1, 300)"));
  test::MessageScript script;
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  EXPECT_EQ(script.count(), 0) << script.texts().join("|").toStdString();
  EXPECT_EQ(rivit(), (QStringList{"01 D; 1,00 ha  [Kaura ]", "02 B; 1,00 ha  [Kaura ]",
                                  "03 E; 1,00 ha  ", "04 A; 1,00 ha  ", "05 C; 1,00 ha  "}));
}

// A name's letters reach the list as stored, the first one too, also for a
// planned parcel whose row takes its tag.
TEST_F(Suunnitelmaikkuna, TheListShowsEachNameAsStored) {
  viisiLohkoa(QStringLiteral("(1, 'Ölkkylä', '1-A', 'P1', 1, 'UUSI ', 0, 0, 0, ''),"
                             "(2, 'Äijälä', '', 'P2', 1, 'VILJA', 1, 1, 0, ''),"
                             "(3, 'Åsbacka', 'Ö2', 'P3', 1, 'UUSI ', 0, 0, 0, '07'),"
                             "(4, 'Øvre', '', 'P4', 1, 'UUSI ', 0, 0, 0, ''),"
                             "(5, 'Ébène', '', 'P5', 1, 'UUSI ', 0, 0, 0, '')"),
              QStringLiteral("(1, 2, 'UUSI ', 'Ohra', 2, 1, 300)"));
  test::MessageScript script;
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  QStringList nahty = rivit();
  nahty.sort();
  QStringList odotettu{"Ölkkylä (1-A); 1,00 ha  ", "Äijälä; 1,00 ha  [Kaura ]",
                       "07 Åsbacka (Ö2); 1,00 ha  ", "Øvre; 1,00 ha  ", "Ébène; 1,00 ha  "};
  odotettu.sort();
  EXPECT_EQ(nahty, odotettu);
}

// The dots of a capital "Ö" are drawn in the list, not cut off by its row:
// the row of "Ölkkylä" shows ink above its first letter where the row of
// "Olkkylä" shows none, for a name stored composed or decomposed (as a
// sync tool or another system may store it).
TEST_F(Suunnitelmaikkuna, TheListDrawsTheMarksAboveACapital) {
  viisiLohkoa(QStringLiteral("(1, 'Olkkylä', '1-A', 'P1', 1, 'UUSI ', 0, 0, 0, ''),"
                             "(2, 'Ölkkylä', '1-A', 'P2', 1, 'UUSI ', 0, 0, 0, ''),"
                             "(3, 'O\u0308lkkylä', '1-A', 'P3', 1, 'UUSI ', 0, 0, 0, ''),"
                             "(4, 'Äijälä', '', 'P4', 1, 'UUSI ', 0, 0, 0, ''),"
                             "(5, 'Kotipelto', '', 'P5', 1, 'UUSI ', 0, 0, 0, '')"),
              QStringLiteral("(1, 1, 'UUSI ', 'Ohra', 2, 1, 300)"));
  test::MessageScript script;
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  kasitteleTapahtumat();
  QListWidget* lista = ikkuna()->lista();
  // None of the rows compared is highlighted.
  ikkuna()->ValitseListanLohko(5);
  kasitteleTapahtumat();
  const auto rivinKuva = [&](std::int32_t avain) {
    const int rivi = EtsiItemData(lista, avain);
    EXPECT_GE(rivi, 0) << avain;
    if (rivi < 0) return QImage();
    const QRect ala = lista->visualItemRect(lista->item(rivi));
    return lista->viewport()->grab(ala).toImage().convertToFormat(QImage::Format_Grayscale8);
  };
  const QImage o = rivinKuva(1);
  for (const std::int32_t avain : {2, 3}) {
    SCOPED_TRACE(avain == 2 ? "composed" : "decomposed");
    const QImage oo = rivinKuva(avain);
    ASSERT_EQ(oo.size(), o.size());
    // Ink where the plain O's row has none: the dots (and nothing else, as
    // the two rows are otherwise the same).
    int pisteita = 0;
    for (int y = 0; y < o.height(); ++y)
      for (int x = 0; x < o.width(); ++x)
        if (qGray(oo.pixel(x, y)) < 128 && qGray(o.pixel(x, y)) >= 200) ++pisteita;
    EXPECT_GE(pisteita, 2) << "the row's height " << o.height();
  }
}

// A tag sorts with the row's text, and rows that sort equal stand last read
// first, as when each row was put in its place as it came.
TEST_F(Suunnitelmaikkuna, TagsSortWithTheRowAndEqualRowsStandLastReadFirst) {
  viisiLohkoa(QStringLiteral("(1, 'a', '', 'P1', 1, 'UUSI ', 0, 0, 0, ''),"
                             "(2, 'A', '', 'P2', 1, 'VILJA', 1, 1, 0, ''),"
                             "(3, 'A', '', 'P3', 1, 'UUSI ', 0, 0, 0, ''),"
                             "(4, 'B', '', 'P4', 1, 'UUSI ', 0, 0, 0, ''),"
                             "(5, 'a', '', 'P5', 1, 'UUSI ', 0, 0, 0, '')"),
              QStringLiteral("(1, 2, 'UUSI ', 'Ohra', 2, 1, 300)"));
  test::MessageScript script;
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  EXPECT_EQ(script.count(), 0) << script.texts().join("|").toStdString();
  EXPECT_EQ(rivit(), (QStringList{"a; 1,00 ha  ", "a; 1,00 ha  ", "A; 1,00 ha  ",
                                  "A; 1,00 ha  [Kaura ]", "B; 1,00 ha  "}));
  QList<int> avaimet;
  for (int i = 0; i < ikkuna()->lista()->count(); ++i)
    avaimet << ikkuna()->lista()->item(i)->data(Qt::UserRole).toInt();
  EXPECT_EQ(avaimet, (QList<int>{5, 1, 3, 2, 4}));
}

TEST_F(Suunnitelmaikkuna, ScrollingMovesTheMapPaneOnlyOnALowScreen) {
  taytaSuunnitelma(polku);
  test::MessageScript script;
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  const bool matala = ikkuna()->screen()->geometry().height() <= 600;
  auto* palkki = osa<QScrollBar>("scrlPystyvieritys");
  palkki->setRange(0, 200);
  palkki->setValue(40);
  EXPECT_EQ(osa<QWidget>("picSisakehysOikea")->y(), -40);
  EXPECT_EQ(osa<QWidget>("picSisakehysVasen")->y(), -40);
  EXPECT_EQ(osa<QWidget>("picKarttakehys")->y(), matala ? -40 : 0);
  palkki->setValue(0);
  EXPECT_EQ(osa<QWidget>("picKarttakehys")->y(), 0);
}

TEST_F(Suunnitelmaikkuna, HookedCommandsAreEnabledAndRunOnThePlan) {
  taytaSuunnitelma(polku);
  int jaettu = 0;
  frmLannoitus::kytkennat().komennot[QStringLiteral("cmdJaa")] = [&](frmLannoitus& w) {
    jaettu = w.lista()->count();
  };
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  ASSERT_TRUE(kaytossa("cmdJaa"));
  osa<QPushButton>("cmdJaa")->click();
  EXPECT_EQ(jaettu, 3);
  EXPECT_FALSE(kaytossa("cmdYhdista"));
}

TEST_F(Suunnitelmaikkuna, AStoredMaskIsFittedToTheCatalogueWhenItCanBeApplied) {
  taytaSuunnitelma(polku);
  test::rawSql(polku, QStringLiteral("UPDATE TILA SET fdtxtTilanSallitutLannoitteet = ' *'"));
  QString asetettu;
  frmLannoitus::kytkennat().asetaSallitutMaskista = [&](const QString& m) { asetettu = m; };
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  const int n = int(gLannoitteet.size()) - 1;
  ASSERT_GT(n, 2);
  EXPECT_EQ(asetettu, QStringLiteral(" *") + QString(n - 2, u'*')) << "padded to the catalogue";
}

TEST_F(Suunnitelmaikkuna, APlanHeldByAnotherRunningCopyIsRefused) {
  taytaSuunnitelma(polku);
  const pid_t toinen = test::holdPlanLockInChild(polku);
  test::MessageScript script;
  script.then(ui::Ok);
  EXPECT_FALSE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  test::killChild(toinen);
  EXPECT_EQ(
      script.lastText(),
      QStringLiteral("Suunnitelma on jo avattu toiseen ohjelmaan, sitä ei voi avata uudelleen."));
  EXPECT_EQ(ikkuna(), nullptr);
  EXPECT_TRUE(gSuunnitelmaikkuna.pubDBPolku.isEmpty());
}

// Two copies started on one plan in the same second: the lock is the open's
// before its window is built, so the copy that comes second finds it taken
// and is told the plan is open, instead of taking it from under this half-built
// window (which then failed with a disk error).
TEST_F(Suunnitelmaikkuna, TheLockIsTakenBeforeTheWindowIsBuilt) {
  taytaSuunnitelma(polku);
  struct Toinen : QObject {
    QString suunnitelma;
    int sai = -1;  // 0 the other copy took the lock, 1 it found it taken
    bool eventFilter(QObject* kohde, QEvent* e) override {
      if (sai < 0 && e->type() == QEvent::Show && dynamic_cast<frmLannoitus*>(kohde))
        sai = test::runInChild([this] {
          try {
            db::PlanLock lukko(suunnitelma);
            return 0;
          } catch (const Error& e) {
            return e.number() == db::kPlanLocked ? 1 : 2;
          }
        });
      return false;
    }
  } toinen;
  toinen.suunnitelma = polku;
  qApp->installEventFilter(&toinen);
  test::MessageScript script;
  const bool avattu = ohjelma->kytkennat.avaaSuunnitelma(polku);
  qApp->removeEventFilter(&toinen);
  EXPECT_TRUE(avattu);
  EXPECT_EQ(toinen.sai, 1);
  EXPECT_EQ(script.count(), 0) << script.texts().join("|").toStdString();
}

// A plan cut to half its size is named damaged, with its backup as the way
// back, whichever way it is opened; nothing opens and no lock stays.
TEST_F(Suunnitelmaikkuna, APlanCutShortIsCalledDamagedOnEveryWayOfOpeningIt) {
  taytaSuunnitelma(polku);
  {
    QFile f(polku);
    ASSERT_TRUE(f.resize(f.size() / 2));
  }
  ASSERT_TRUE(LisaaSuunnitelmaListaan(QStringLiteral("Koetila"), polku));
  TaytaSuunnitelmalista();
  gViimeisetSuunnitelmat = QStringList{polku};
  const QString vioittunut =
      QStringLiteral("Suunnitelmatiedosto ") + QFileInfo(polku).fileName() +
      QStringLiteral(" on vioittunut, eikä sitä voida lukea. Palauta suunnitelma varmuuskopiosta.");
  const struct {
    const char* tapa;
    std::function<void()> avaa;
  } tavat[] = {
      {"the start window's list",
       [&] {
         ohjelma->aloitus()->findChild<QListWidget*>("lstSuunnitelmat")->setCurrentRow(0);
         ohjelma->aloitus()->painikettaPainettu(frmAloitus::Avaa);
       }},
      {"the recent plans", [&] { ohjelma->avaaViimeisin(1); }},
      {"the file dialog",
       [&] {
         test::onNextModal([&](QWidget* d) {
           test::control<QLineEdit>(d, "txtTiedosto")->setText(QFileInfo(polku).fileName());
           test::click(d, "OK");
           EXPECT_TRUE(d->isVisible()) << "the dialog stays for another choice";
           test::click(d, "Peruuta");
         });
         frmLannoitus::VanhaLannoituslomake(std::nullopt);
       }},
  };
  for (const auto& t : tavat) {
    SCOPED_TRACE(t.tapa);
    test::MessageScript script;
    script.acceptAll();
    t.avaa();
    kasitteleTapahtumat();
    EXPECT_EQ(script.texts().join('\n').toStdString(), vioittunut.toStdString());
    EXPECT_EQ(ikkuna(), nullptr);
    EXPECT_FALSE(db::planLockHeld(polku));
  }
}

// Another program (a sync tool) may put a new file in the plan's place while
// it opens, here as the window shows, between the open's first read and its
// last: the open reads the one version it began on, rows and memos alike.
TEST_F(Suunnitelmaikkuna, AnOpenReadsOneVersionOfAPlanReplacedMeanwhile) {
  taytaSuunnitelma(polku);
  const QString toinen = polku + QStringLiteral(".toinen");
  ASSERT_TRUE(QFile::copy(polku, toinen));
  test::rawSql(toinen, QStringLiteral("UPDATE LOHKOT SET Lohko = 'Toinen' || keyLohko; "
                                      "UPDATE TILA SET fdtxtTamanVuodenMemo = 'toinen'"));
  struct Korvaaja : QObject {
    QString mika, mihin;
    bool korvattu = false;
    bool eventFilter(QObject* kohde, QEvent* e) override {
      if (!korvattu && e->type() == QEvent::Show && dynamic_cast<frmLannoitus*>(kohde))
        korvattu = ::rename(QFile::encodeName(mika).constData(),
                            QFile::encodeName(mihin).constData()) == 0;
      return false;
    }
  } korvaaja;
  korvaaja.mika = toinen;
  korvaaja.mihin = polku;
  qApp->installEventFilter(&korvaaja);
  test::MessageScript script;
  const bool avattu = frmLannoitus::VanhaLannoituslomake(polku);
  qApp->removeEventFilter(&korvaaja);
  ASSERT_TRUE(avattu);
  ASSERT_TRUE(korvaaja.korvattu);
  EXPECT_EQ(rivit(), (QStringList{"03 Mäkipelto (7); 0,75 ha  ", "alapelto; 1,25 ha  [Kaura ]",
                                  "Kotipelto (12); 2,50 ha  "}));
  EXPECT_EQ(osa<QPlainTextEdit>("txtTilanTamanVuodenMemo")->toPlainText(), QStringLiteral("tämä"));
}

// A plan replaced on the disk while its window is open (a sync tool, a copy
// renamed over it; here the parcels renamed and their bookkeeping rows in
// another order): the user's next click on the list is told in words and the
// plan read again, so the list and the shown parcel come from one file, and
// the bookkeeping typed for a parcel of the old file goes to no parcel of the
// new one. A file gone altogether closes the window.
TEST_F(Suunnitelmaikkuna, APlanReplacedOnTheDiskIsToldAndReadAgain) {
  for (const bool poissa : {false, true}) {
    SCOPED_TRACE(poissa ? "the file gone" : "another file in its place");
    taytaSuunnitelma(polku);
    test::MessageScript script;
    ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
    ASSERT_EQ(gLohko.keyLohko, 3);
    // Typed for the shown parcel 3, stored when another one is chosen.
    ikkuna()->dtaKirjanpito_.aseta(QStringLiteral("txtMuistilappu"),
                                   db::Value(QStringLiteral("kirjoitettu")));
    const QString uusi = polku + QStringLiteral(".uusi");
    ASSERT_TRUE(QFile::copy(polku, uusi));
    test::rawSql(uusi, QStringLiteral("UPDATE KIRJANPITO SET fKeyLohko = 4 - fKeyLohko; "
                                      "UPDATE LOHKOT SET Lohko = 'Uusi' || keyLohko"));
    if (poissa)
      ASSERT_TRUE(QFile::remove(polku));
    else
      ASSERT_EQ(::rename(QFile::encodeName(uusi).constData(), QFile::encodeName(polku).constData()),
                0);
    script.acceptAll();
    // The user clicks the row of parcel 1.
    ASSERT_EQ(ikkuna()->lista()->item(2)->data(Qt::UserRole).toInt(), 1);
    painaLohkoa(1);
    ASSERT_GE(script.count(), 1);
    EXPECT_TRUE(script.texts().front().startsWith(
        QStringLiteral("Suunnitelmatiedosto on muuttunut levyllä: ")))
        << script.texts().join("|").toStdString();
    EXPECT_TRUE(script.texts().front().contains(QFileInfo(polku).fileName()));
    EXPECT_EQ(script.count(), 1) << script.texts().join("|").toStdString();
    if (poissa) {
      EXPECT_EQ(ikkuna(), nullptr);
      EXPECT_FALSE(db::planLockHeld(polku));
      QFile::remove(uusi);
      tyhjaSuunnitelma();
      continue;
    }
    uusiTiedostoLuettu();
  }
}

namespace {

// Runs SQL on a connection of its own, as another program would, leaving
// this process's connections as they are.
void toisenOhjelmanSql(const QString& polku, const char* sql) {
  sqlite3* h = nullptr;
  ASSERT_EQ(
      sqlite3_open_v2(QFile::encodeName(polku).constData(), &h, SQLITE_OPEN_READWRITE, nullptr),
      SQLITE_OK);
  char* virhe = nullptr;
  EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &virhe), SQLITE_OK) << (virhe ? virhe : "");
  sqlite3_free(virhe);
  sqlite3_close(h);
}

// The file's inode, its modification time, and SQLite's change counter in
// its header.
struct Leima {
  ino_t inode = 0;
  timespec aika = {};
  QByteArray laskuri;
};
Leima leima(const QString& polku) {
  Leima l;
  struct stat st {};
  if (::stat(QFile::encodeName(polku).constData(), &st) == 0) {
    l.inode = st.st_ino;
    l.aika = st.st_mtim;
  }
  QFile f(polku);
  if (f.open(QIODevice::ReadOnly)) l.laskuri = f.read(28).mid(24);
  return l;
}

}  // namespace

// A plan changed in place by another program while its window is open (the
// file keeps its inode): another plan's bytes written over it, also with its
// time put back where the kernel does not report the write, or another
// program's commit. The user's next click is told in words and the plan read
// again; the bookkeeping typed for the shown parcel goes to no parcel.
TEST_F(Suunnitelmaikkuna, APlanChangedInPlaceByAnotherProgramIsToldAndReadAgain) {
  enum class Tapa { TavutPaalle, TavutJaAikaTakaisin, ToisenCommit, SuljettunaCommit };
  const std::pair<Tapa, const char*> tavat[] = {
      {Tapa::TavutPaalle, "another plan's bytes written over it"},
      {Tapa::TavutJaAikaTakaisin, "the same, its time put back, no change notices"},
      {Tapa::ToisenCommit, "another program's commit"},
      {Tapa::SuljettunaCommit, "another program's commit while this one had it closed"},
  };
  const char* muutos =
      "UPDATE KIRJANPITO SET fKeyLohko = 4 - fKeyLohko; UPDATE LOHKOT SET Lohko = 'Uusi' || "
      "keyLohko";
  for (const auto& [tapa, nimi] : tavat) {
    SCOPED_TRACE(nimi);
    taytaSuunnitelma(polku);
    // From the open on, as on a file system whose changes the kernel does
    // not report: only the file's own header tells of the change.
    db::testing::setChangeNotices(tapa != Tapa::TavutJaAikaTakaisin);
    test::MessageScript script;
    ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
    ASSERT_EQ(gLohko.keyLohko, 3);
    ikkuna()->dtaKirjanpito_.aseta(QStringLiteral("txtMuistilappu"),
                                   db::Value(QStringLiteral("kirjoitettu")));
    const Leima ennen = leima(polku);
    const qint64 ennenKoko = QFileInfo(polku).size();
    if (tapa == Tapa::ToisenCommit) {
      toisenOhjelmanSql(polku, muutos);
    } else if (tapa == Tapa::SuljettunaCommit) {
      db::closeIdleConnections();
      toisenOhjelmanSql(polku, muutos);
    } else {
      const QString uusi = polku + QStringLiteral(".uusi");
      ASSERT_TRUE(QFile::copy(polku, uusi));
      toisenOhjelmanSql(uusi, muutos);
      toisenOhjelmanSql(uusi, "UPDATE TILA SET nimi = nimi; UPDATE TILA SET nimi = nimi");
      QFile lahde(uusi), kohde(polku);
      ASSERT_TRUE(lahde.open(QIODevice::ReadOnly));
      const QByteArray tavut = lahde.readAll();
      ASSERT_TRUE(kohde.open(QIODevice::ReadWrite | QIODevice::Truncate));
      ASSERT_EQ(kohde.write(tavut), tavut.size());
      kohde.close();
      QFile::remove(uusi);
      if (tapa == Tapa::TavutJaAikaTakaisin) {
        const timespec ajat[2] = {ennen.aika, ennen.aika};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(polku).constData(), ajat, 0), 0);
        ASSERT_EQ(QFileInfo(polku).size(), tavut.size());
        ASSERT_EQ(tavut.size(), ennenKoko) << "a stamp that only the header's counter tells";
      }
    }
    const Leima jalkeen = leima(polku);
    ASSERT_EQ(jalkeen.inode, ennen.inode) << "changed in place";
    ASSERT_NE(jalkeen.laskuri, ennen.laskuri);
    script.acceptAll();
    ASSERT_EQ(ikkuna()->lista()->item(2)->data(Qt::UserRole).toInt(), 1);
    painaLohkoa(1);
    db::testing::setChangeNotices(true);
    ASSERT_EQ(script.count(), 1) << script.texts().join("|").toStdString();
    EXPECT_TRUE(script.texts().front().startsWith(
        QStringLiteral("Suunnitelmatiedosto on muuttunut levyllä: ")))
        << script.texts().front().toStdString();
    uusiTiedostoLuettu();
  }
}

// The program's own writes between commands never count as another's: the
// bookkeeping stored as the user moves from parcel to parcel, a write of
// its own through the database layer, also with the layer's connections
// closed between (as a copy of the plan closes them) and with no change
// notices from the kernel.
TEST_F(Suunnitelmaikkuna, TheProgramsOwnWritesAreNotTakenForAnotherProgramsChange) {
  for (const bool ilmoitukset : {true, false}) {
    SCOPED_TRACE(ilmoitukset ? "change notices" : "no change notices");
    db::testing::setChangeNotices(ilmoitukset);
    taytaSuunnitelma(polku);
    test::MessageScript script;
    ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
    const auto klikkaa = [&](int avain) {
      painaLohkoa(avain);
      EXPECT_EQ(gLohko.keyLohko, avain);
    };
    ikkuna()->dtaKirjanpito_.aseta(QStringLiteral("txtMuistilappu"),
                                   db::Value(QStringLiteral("kolmannelle")));
    klikkaa(1);
    ikkuna()->dtaKirjanpito_.aseta(QStringLiteral("txtMuistilappu"),
                                   db::Value(QStringLiteral("ensimmäiselle")));
    klikkaa(3);
    {
      db::Database d(polku);
      d.execute(QStringLiteral("UPDATE TILA SET fdtxtTamanVuodenMemo = 'oma'"));
    }
    klikkaa(1);
    {
      db::Database d(polku);
      d.execute(QStringLiteral("UPDATE TILA SET fdtxtEdVuodenMemo = 'oma'"));
    }
    db::closeIdleConnections();
    klikkaa(3);
    EXPECT_EQ(script.count(), 0) << script.texts().join("|").toStdString();
    EXPECT_EQ(kysy(polku, "SELECT txtMuistilappu FROM KIRJANPITO WHERE fKeyLohko = 3"),
              QStringLiteral("kolmannelle"));
    EXPECT_EQ(kysy(polku, "SELECT txtMuistilappu FROM KIRJANPITO WHERE fKeyLohko = 1"),
              QStringLiteral("ensimmäiselle"));
    ikkuna()->cmdSulje_Click();
    kasitteleTapahtumat();
    ASSERT_TRUE(QFile::remove(polku));
    tyhjaSuunnitelma();
  }
  db::testing::setChangeNotices(true);
}

// The plan file's mode set to what it is, an attribute set (as a sync client
// does), a link made and removed, a touch, its time set back, the same bytes
// copied over it with their times or put in its place as a new file (as a
// backup tool does): the file's times move, its bytes stay, and the user's
// next click goes on with the memo typed. Only a true change of a parcel by another program is told
// and the plan read again.
TEST_F(Suunnitelmaikkuna, OnlyAChangeOfThePlansBytesIsAnotherProgramsChange) {
  const QByteArray tiedosto = QFile::encodeName(polku);
  const QByteArray linkki = tiedosto + ".linkki";
  const QString varmuuskopio = polku + QStringLiteral(".kopio");
  // The plan copied aside and back with cp and the options given.
  const auto kopioiPaalle = [&](QStringList valinnat) {
    QFile::remove(varmuuskopio);
    const bool kopioitu =
        QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-p"), polku, varmuuskopio}) == 0 &&
        QProcess::execute(QStringLiteral("cp"), valinnat << varmuuskopio << polku) == 0;
    QFile::remove(varmuuskopio);
    return kopioitu;
  };
  const auto ajatTaakse = [&](time_t sekunteja) {
    struct stat st {};
    if (::stat(tiedosto.constData(), &st) != 0) return false;
    st.st_mtim.tv_sec -= sekunteja;
    const timespec ajat[2] = {st.st_atim, st.st_mtim};
    return ::utimensat(AT_FDCWD, tiedosto.constData(), ajat, 0) == 0;
  };
  const struct {
    const char* nimi;
    bool muutos;  // of the bytes
    std::function<bool()> kosketa;
  } kosketukset[] = {
      {"its mode set to what it is", false,
       [&] {
         struct stat st {};
         return ::stat(tiedosto.constData(), &st) == 0 &&
                ::chmod(tiedosto.constData(), st.st_mode & 07777) == 0;
       }},
      {"an attribute set", false,
       [&] { return ::setxattr(tiedosto.constData(), "user.ralvo.koe", "1", 1, 0) == 0; }},
      {"a link made and removed", false,
       [&] {
         return ::link(tiedosto.constData(), linkki.constData()) == 0 &&
                ::unlink(linkki.constData()) == 0;
       }},
      {"touched", false,
       [&] { return ::utimensat(AT_FDCWD, tiedosto.constData(), nullptr, 0) == 0; }},
      {"its time set back", false, [&] { return ajatTaakse(3600); }},
      {"the same bytes copied over it with their times (cp -p)", false,
       [&] { return kopioiPaalle({QStringLiteral("-p")}); }},
      {"the same bytes put in its place as a new file (cp -p --remove-destination)", false,
       [&] {
         struct stat ennen {
         }, jalkeen{};
         return ::stat(tiedosto.constData(), &ennen) == 0 &&
                kopioiPaalle({QStringLiteral("-p"), QStringLiteral("--remove-destination")}) &&
                ::stat(tiedosto.constData(), &jalkeen) == 0 && jalkeen.st_ino != ennen.st_ino;
       }},
      {"a parcel changed by another program", true,
       [&] {
         toisenOhjelmanSql(polku, "UPDATE LOHKOT SET Lohko = 'Uusi' || keyLohko");
         return true;
       }},
  };
  for (const bool ilmoitukset : {true, false}) {
    for (const auto& [nimi, muutos, kosketa] : kosketukset) {
      SCOPED_TRACE(std::string(nimi) + (ilmoitukset ? ", change notices" : ", no change notices"));
      db::testing::setChangeNotices(ilmoitukset);
      taytaSuunnitelma(polku);
      test::MessageScript script;
      script.acceptAll();
      ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
      osa<QPlainTextEdit>("txtTilanTamanVuodenMemo")->setPlainText(QStringLiteral("kirjoitettu"));
      struct stat ennen {
      }, jalkeen{};
      ASSERT_EQ(::stat(tiedosto.constData(), &ennen), 0);
      // The file's times come from the kernel's coarse clock: a tick apart.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ASSERT_TRUE(kosketa());
      ASSERT_EQ(::stat(tiedosto.constData(), &jalkeen), 0);
      ASSERT_TRUE(jalkeen.st_ctim.tv_sec != ennen.st_ctim.tv_sec ||
                  jalkeen.st_ctim.tv_nsec != ennen.st_ctim.tv_nsec);
      painaLohkoa(1);
      EXPECT_EQ(script.count(), muutos ? 1 : 0) << script.texts().join("|").toStdString();
      if (muutos)
        EXPECT_TRUE(script.texts().value(0).startsWith(
            QStringLiteral("Suunnitelmatiedosto on muuttunut levyllä: ")));
      ASSERT_NE(ikkuna(), nullptr);
      EXPECT_EQ(gLohko.Lohko.trimmed(), muutos ? QStringLiteral("Uusi%1").arg(gLohko.keyLohko)
                                               : QStringLiteral("Kotipelto"));
      ikkuna()->cmdSulje_Click();
      kasitteleTapahtumat();
      EXPECT_EQ(kysy(polku, "SELECT fdtxtTamanVuodenMemo FROM TILA"),
                muutos ? QStringLiteral("tämä") : QStringLiteral("kirjoitettu"));
      ASSERT_TRUE(QFile::remove(polku));
      tyhjaSuunnitelma();
    }
  }
  db::testing::setChangeNotices(true);
}

// Where no more memory can be mapped (a shared server's limit on a process's
// address space), the open reads the plan or says in words why not: it
// neither waits for ever nor ends the program.
TEST_F(Suunnitelmaikkuna, AnOpenUnderAnAddressSpaceLimitReadsThePlanOrSaysWhy) {
  taytaSuunnitelma(polku);
  const int tulos = test::runWithAddressSpaceLimit(24L << 20, [&] {
    ::alarm(60);  // a hang ends the child, not the test program
    // Unpainted: Qt's own painting waits for threads of its own that cannot
    // start either.
    ohjelma->hide();
    test::MessageScript script;
    script.acceptAll();
    if (frmLannoitus::VanhaLannoituslomake(polku)) return rivit().size() == 3 ? 0 : 3;
    return script.count() > 0 ? 1 : 2;
  });
  EXPECT_TRUE(tulos == 0 || tulos == 1)
      << tulos << ": 2 refused without a word, 3 rows missing, 101 threw, -1 killed or hung";
}

TEST_F(Suunnitelmaikkuna, AnUnreadableCatalogueFailsTheOpenAndStoresNothing) {
  taytaSuunnitelma(polku);
  test::rawSql(polku, QStringLiteral("DELETE FROM LANNOITTEET"));
  test::MessageScript script;
  script.acceptAll();
  frmLannoitus::kytkennat().muodostaSallittujenMaski = [] { return QStringLiteral("  "); };
  EXPECT_FALSE(frmLannoitus::VanhaLannoituslomake(polku));
  kasitteleTapahtumat();
  EXPECT_EQ(ikkuna(), nullptr);
  EXPECT_TRUE(gSuunnitelmaikkuna.pubDBPolku.isEmpty());
  EXPECT_FALSE(db::planLockHeld(polku));
  EXPECT_EQ(kysy(polku, "SELECT fdtxtTamanVuodenMemo FROM TILA"), QStringLiteral("tämä"));
  EXPECT_TRUE(valikkorivi().contains("mnuTiedosto") && valikkorivi().contains("mnuLajikeN"))
      << "the main window's menus are back";
}

TEST_F(Suunnitelmaikkuna, AParcelWhosePlanRowIsGoneOpensUnplannedWithAWarning) {
  taytaSuunnitelma(polku);
  test::rawSql(polku, QStringLiteral("DELETE FROM VILJA"));
  test::MessageScript script;
  script.then(ui::Ok);
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  ASSERT_EQ(script.count(), 1);
  EXPECT_TRUE(script.lastText().contains(QStringLiteral("alapelto")))
      << script.lastText().toStdString();
  EXPECT_EQ(rivit()[1], QStringLiteral("alapelto; 1,25 ha  "));
  EXPECT_EQ(gSuunnitellutLohkot.size(), 1u);
}

// The open appends each parcel's summary without a search, as every one is
// new then; a plan recorded again after the open still finds its entry.
TEST_F(Suunnitelmaikkuna, APlanRecordedAgainAfterTheOpenKeepsItsOneEntry) {
  taytaSuunnitelma(polku);
  test::MessageScript script;
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  ASSERT_EQ(gSuunnitellutLohkot.size(), 2u);
  ASSERT_TRUE(LueLohko(polku, 2));
  ASSERT_TRUE(readCropPlan(polku, kVilja, 1));
  gViljaSuunnitelma.lanKg = 250;
  std::int16_t yhteensa = 0;
  ikkuna()->PaivitaLohkonYhteenveto(kVilja, 2, yhteensa);
  EXPECT_EQ(gSuunnitellutLohkot.size(), 2u);
  EXPECT_EQ(gViljaYhteenvedot.size(), 2u);
  EXPECT_EQ(gViljaYhteenvedot[1].lanKg, 250.0f);
  EXPECT_EQ(script.count(), 0) << script.texts().join("|").toStdString();
}

namespace {

// A parcel of each group, every field a summary shows set: crop, the
// fertilizer slots, the trace elements, plant protection, manure and seed.
void taytaRyhmat(const QString& polku) {
  test::rawSql(
      polku,
      QStringLiteral(
          "INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, Pala, "
          "tauluTamaVuosi, fKeyTamaVuosi, sNumeroListassa) VALUES "
          "(1, 'Vilja', '1', 'P1', 2.5, 'VILJA', 7, ''), (2, 'Nurmi', '2', 'P2', 1.5, 'NURMI', 7, "
          "''),"
          "(3, 'Muut', '3', 'P3', 0.5, 'MUUT ', 7, ''), (4, 'Marja', '4', 'P4', 3.25, 'MARJA', 7, "
          "'');"
          "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES (1, 1, -1), (2, 1, -1),"
          "(3, 1, -1), (4, 1, -1);"
          "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1), (2), (3), (4);"
          "INSERT INTO TILA (nimi, suunnitteluvuosi) VALUES ('Koetila', '2026');"
          "INSERT INTO LANTA (keyLanta, fKeyLohko, fKeySuunnitelma, keyLantalaji, maara, "
          "lantanimi, "
          "saantiN) VALUES (1, 1, 7, 2, 30, 'Naudan lietelanta', 40), (2, 4, 7, 2, 20, "
          "'Sian lietelanta', 30);"
          "INSERT INTO SIEMEN (keySiemen, fKeyLohko, mikaVuosi, lajike0, kgHa0, yhteensa0, "
          "lajike1, "
          "kgHa1, yhteensa1) VALUES (5, 1, 'UUSI ', 'Vilde', 200, 500, 'Harbinger', 20, 50),"
          "(6, 3, 'UUSI ', 'Mirakel', 8, 4, '', 0, 0);"
          "INSERT INTO VILJA (keyVilja, fKeyLohko, mikaVuosi, KasviList, txtKasvilaji, lanInd, "
          "lanKg, "
          "syysvilja, syysvilInd, syysvilKg, lannanKaytto, siemenenKaytto, fKeySiemen, "
          "sKasvinsuojelu, BLanNimi, BLanKg, CuLanNimi, CuLanKg, tarveN) VALUES (7, 1, "
          "'UUSI ', 3, 'Syysvehnä', 1, 300, -1, 2, 150, 1, 1, 5, 'Ruiskutus', 'Boori', 2, "
          "'Kupari', 3, "
          "120);"
          "INSERT INTO NURMI (keyNurmi, fKeyLohko, mikaVuosi, txtKasvilaji, optTuotantomuoto, "
          "korjuukerrat, iPerustaminenSyksylla, lan1Ind, lan1Kg, lan2Ind, lan2Kg, lan3Ind, lan3Kg, "
          "lan4Ind, lan4Kg, lan4Kerralle, ZnLanNimi, ZnLanKg, sKasvinsuojelu) VALUES (7, 2, 'UUSI "
          "', "
          "'Timotei', 2, 2, 1, 1, 250, 2, 200, 3, 150, 1, 40, 2, 'Sinkki', 4, 'Torjunta');"
          "INSERT INTO MUUT (keyMuut, fKeyLohko, mikaVuosi, txtKasvilaji, lanInd, lanKg, lan2Ind, "
          "lan2Kg, siemenenKaytto, fKeySiemen, MnLanNimi, MnLanKg) VALUES (7, 3, 'UUSI ', 'Rypsi', "
          "2, "
          "180, 3, 42.5, 1, 6, 'Mangaani', 5);"
          "INSERT INTO MARJA (keyMarjat, fKeyLohko, mikaVuosi, txtKasvinNimi, lan1Ind, lan1Kg, "
          "lan2Ind, lan2Kg, lan3Ind, lan3Kg, lan4Ind, lan4Kg, lan4Kerralle, lannanKaytto, "
          "MgLanNimi, MgLanKg, sKasvinsuojelu) VALUES (7, 4, 'UUSI ', 'Mansikka', 1, 80, 2, 60, 3, "
          "40, 2, 20, 3, 1, 'Magnesium', 6, 'Harso');"));
}

// A summary row's fields, to compare rows whole.
auto pohja(const auto& r) {
  const TraceElementFertilizers& h = r;
  return std::tuple(r.keyLohko, r.Pala, r.lannanKaytto, r.siemenenKaytto, r.lajike0.str(),
                    r.yhteensa0, r.lajike1.str(), r.yhteensa1, h.BLanNimi, h.BLanKg, h.CuLanNimi,
                    h.CuLanKg, h.ZnLanNimi, h.ZnLanKg, h.MnLanNimi, h.MnLanKg, h.MgLanNimi,
                    h.MgLanKg);
}
auto paikat(const YhteenvedonLannoitepaikat& r) {
  return std::tuple(r.lan1Ind, r.lan1Kg, r.lan2Ind, r.lan2Kg, r.lan3Ind, r.lan3Kg, r.lan4Ind,
                    r.lan4Kg, r.lan4Kerralle);
}
auto kentat(const tViljaYhteenveto& r) {
  return std::tuple_cat(pohja(r), std::tuple(r.txtKasvilaji, r.lanInd, r.lanKg, r.syysvilja,
                                             r.syysvilInd, r.syysvilKg));
}
auto kentat(const tNurmiYhteenveto& r) {
  return std::tuple_cat(pohja(r), paikat(r), std::tuple(r.txtKasvilaji, r.optTuotantomuoto));
}
auto kentat(const tMuutYhteenveto& r) {
  return std::tuple_cat(pohja(r),
                        std::tuple(r.txtKasvilaji, r.lanInd, r.lanKg, r.lan2Ind, r.lan2Kg));
}
auto kentat(const tMarjaYhteenveto& r) {
  return std::tuple_cat(pohja(r), paikat(r), std::tuple(r.txtKasvinNimi));
}

// The parcel's summary made from its plan row read whole, into `y`; its text.
template <class Suunnitelma, class Paivita>
QString kokonaanLuettuna(const QString& polku, std::int32_t keyLohko,
                         std::span<const PlanColumn<Suunnitelma>> sarakkeet, PlanSummaries& y,
                         Paivita paivita) {
  tLohko lohko;
  EXPECT_TRUE(readParcel(polku, keyLohko, lohko));
  Suunnitelma s;
  PlanRecordOf<Suunnitelma> tietue(s, sarakkeet);
  clsColLanta lannat;
  tSiemenSuunnitelma siemen;
  EXPECT_TRUE(readCropPlan(polku, *cropGroup(lohko.tauluTamaVuosi), tietue, lannat, siemen,
                           lohko.fKeyTamaVuosi));
  clsColKaytetytLannat kaytetyt;
  std::int16_t rivi = 0;
  return paivita(y, s, {lohko, siemen, lannat, gLannoitteet, kaytetyt}, rivi);
}

}  // namespace

// The list reads of each plan row only what its summaries show: a field it
// missed would leave in the summary another parcel's value or none.
TEST_F(Suunnitelmaikkuna, EachGroupsSummaryIsTheOneItsWholeRowGives) {
  taytaRyhmat(polku);
  test::MessageScript script;
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  EXPECT_EQ(script.count(), 0) << script.texts().join("|").toStdString();

  PlanSummaries odotettu;
  const QStringList tekstit = {kokonaanLuettuna<tViljaSuunnitelma>(
                                   polku, 1, viljaSarakkeet(), odotettu, paivitaViljaYhteenveto),
                               kokonaanLuettuna<tNurmiSuunnitelma>(
                                   polku, 2, nurmiSarakkeet(), odotettu, paivitaNurmiYhteenveto),
                               kokonaanLuettuna<tMuutSuunnitelma>(polku, 3, muutSarakkeet(),
                                                                  odotettu, paivitaMuutYhteenveto),
                               kokonaanLuettuna<tMarjaSuunnitelma>(
                                   polku, 4, marjaSarakkeet(), odotettu, paivitaMarjaYhteenveto)};
  QStringList saadut;
  for (std::int32_t avain = 1; avain <= 4; ++avain) {
    const tSuunniteltuLohko* l = suunniteltuLohko(gYhteenvedot, avain);
    ASSERT_NE(l, nullptr) << avain;
    saadut << l->sYhteenvetoTeksti;
  }
  EXPECT_EQ(saadut, tekstit);
  QStringList suojaus = gSuunnitelmaikkuna.colKasvinsuojelurivit;
  suojaus.sort();
  EXPECT_EQ(suojaus, (QStringList{"Harso", "Ruiskutus", "Torjunta"}));
  ASSERT_EQ(gViljaYhteenvedot.size(), 2u);
  ASSERT_EQ(gNurmiYhteenvedot.size(), 2u);
  ASSERT_EQ(gMuutYhteenvedot.size(), 2u);
  ASSERT_EQ(gMarjaYhteenvedot.size(), 2u);
  EXPECT_EQ(kentat(gViljaYhteenvedot[1]), kentat(odotettu.vilja[1]));
  EXPECT_EQ(kentat(gNurmiYhteenvedot[1]), kentat(odotettu.nurmi[1]));
  EXPECT_EQ(kentat(gMuutYhteenvedot[1]), kentat(odotettu.muut[1]));
  EXPECT_EQ(kentat(gMarjaYhteenvedot[1]), kentat(odotettu.marja[1]));
  // Each group's record holds its last plan whole; the manure is the one of
  // the plan read last (parcels 1 and 4 have manure).
  EXPECT_EQ(gViljaSuunnitelma.tarveN, 120);
  EXPECT_EQ(gMarjaSuunnitelma.MgLanNimi, QStringLiteral("Magnesium"));
  std::vector<std::int32_t> avaimet;
  ASSERT_TRUE(lueLohkojenAvaimet(polku, avaimet));
  const std::map<std::int32_t, QString> lannat = {{1, QStringLiteral("Naudan lietelanta")},
                                                  {4, QStringLiteral("Sian lietelanta")}};
  const auto lanta = lannat.find(avaimet.back());
  ASSERT_EQ(gLannat.LevityskertojenLkm(), lanta == lannat.end() ? 0 : 1);
  if (lanta != lannat.end()) EXPECT_EQ(gLannat.HaeLanta(1)->lantanimi.trimmed(), lanta->second);
}

TEST_F(Suunnitelmaikkuna, AReadOnlyPlanGetsItsWriteBitAndKeepsItsCase) {
  taytaSuunnitelma(polku);
  QFile::setPermissions(polku, QFile::ReadOwner | QFile::ReadGroup);
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  EXPECT_TRUE(QFile::permissions(polku) & QFile::WriteOwner);
  EXPECT_TRUE(ohjelma->windowTitle().contains(QStringLiteral("Koe Tila.s90")));
}

// The main window names the open plan as desktop programs name a document:
// the file's name, then the program's, the whole path as the window's file
// path; closing the plan takes both away.
TEST_F(Suunnitelmaikkuna, TitleNamesThePlanFileThenTheProgram) {
  taytaSuunnitelma(polku);
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  EXPECT_EQ(ohjelma->windowTitle(), QStringLiteral("Koe Tila.s90 \u2014 Ralvo"));
  EXPECT_EQ(ohjelma->windowFilePath(), polku);
  osa<QPushButton>("cmdSulje")->click();
  kasitteleTapahtumat();
  EXPECT_EQ(ohjelma->windowFilePath(), QString());
}

TEST_F(Suunnitelmaikkuna, CloseStoresTheRowMemosMaskAndRecentEntry) {
  taytaSuunnitelma(polku);
  // The flags as stored, until the user disallows the second fertilizer.
  QString maski = QStringLiteral("**");
  frmLannoitus::kytkennat().muodostaSallittujenMaski = [&] { return maski; };
  ohjelma->aloitus()->mbOnRuudulla = true;
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  maski = QStringLiteral("* ");
  osa<QPlainTextEdit>("txtTilanTamanVuodenMemo")->setPlainText(QStringLiteral("uusi muistio"));
  ikkuna()->dtaKirjanpito_.aseta(QStringLiteral("lanta"), db::Value(QStringLiteral("Liete")));
  osa<QPushButton>("cmdSulje")->click();
  kasitteleTapahtumat();
  EXPECT_EQ(ikkuna(), nullptr);
  EXPECT_EQ(kysy(polku, "SELECT fdtxtTamanVuodenMemo FROM TILA"), QStringLiteral("uusi muistio"));
  EXPECT_EQ(kysy(polku, "SELECT fdtxtEdVuodenMemo FROM TILA"), QStringLiteral("viime"));
  EXPECT_EQ(kysy(polku, "SELECT fdtxtTilanSallitutLannoitteet FROM TILA"), QStringLiteral("* "));
  EXPECT_EQ(kysy(polku, "SELECT lanta FROM KIRJANPITO WHERE fKeyLohko = 3"),
            QStringLiteral("Liete"));
  EXPECT_EQ(gViimeisetSuunnitelmat.value(0), polku);
  EXPECT_EQ(ohjelma->windowTitle(), QStringLiteral("Ralvo-lannoitussuunnittelu"));
  EXPECT_TRUE(valikkorivi().contains("mnuLajikeN"));
  EXPECT_FALSE(db::planLockHeld(polku));
  EXPECT_TRUE(gSuunnitelmaikkuna.pubDBPolku.isEmpty());
  EXPECT_EQ(gSuunnitellutLohkot.size(), 1u);
  EXPECT_EQ(gLannoitteet.size(), 1u);
  EXPECT_TRUE(ohjelma->aloitus()->naytetaanko()) << "the start window comes back";
}

TEST_F(Suunnitelmaikkuna, AnAllBlankMaskLeavesTheStoredOne) {
  taytaSuunnitelma(polku);
  frmLannoitus::kytkennat().muodostaSallittujenMaski = [] { return QStringLiteral("  "); };
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  ikkuna()->cmdSulje_Click();
  EXPECT_EQ(kysy(polku, "SELECT fdtxtTilanSallitutLannoitteet FROM TILA"), QStringLiteral("**"));
}

TEST_F(Suunnitelmaikkuna, ANewEmptyPlanClosedWithoutAFarmIsRegisteredToBeNamed) {
  test::onNextModal([](QWidget* d) {
    test::control<QLineEdit>(d, "txtTiedosto")->setText(QStringLiteral("Uusitila"));
    test::click(d, "OK");
  });
  frmLannoitus::UusiLannoituslomake();
  ASSERT_NE(ikkuna(), nullptr);
  const QString uusi = gSuunnitelmaikkuna.pubDBPolku;
  EXPECT_EQ(uusi, folder.file(QStringLiteral("Uusitila.s90")));
  EXPECT_TRUE(ikkuna()->mbUusiSuunnitelma);
  EXPECT_EQ(ikkuna()->lista()->count(), 0);
  EXPECT_EQ(osa<QLabel>("lblVapaatAla")->text(), QStringLiteral("0,00"));
  EXPECT_FALSE(kaytossa("cmdJarjestaLista"));
  EXPECT_GT(gLannoitteet.size(), 1u) << "the catalogue of the basic data";
  // Closing asks the farm data of a plan that has none; declined.
  test::onNextModal([](QWidget* d) { test::click(d, "Peruuta"); });
  ikkuna()->cmdSulje_Click();
  std::vector<tSuunnitelmarivi> rekisteri;
  ASSERT_TRUE(LueSuunnitelmarekisteri(rekisteri));
  ASSERT_FALSE(rekisteri.empty());
  EXPECT_EQ(rekisteri.back().tunnus, QStringLiteral("Korjaa nimi"));
  EXPECT_EQ(rekisteri.back().polku, uusi);
}

TEST_F(Suunnitelmaikkuna, APlanWithoutAFarmRowAsksItWhenOpened) {
  taytaSuunnitelma(polku, false);
  test::onNextModal([](QWidget* d) { test::click(d, "Peruuta"); });
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku))
      << "a declined farm dialog keeps the plan open";
  EXPECT_EQ(ikkuna()->lista()->count(), 3);
  EXPECT_EQ(kysy(polku, "SELECT COUNT(*) FROM TILA"), QStringLiteral("0"));
}

TEST_F(Suunnitelmaikkuna, DecliningToQuitChangesNothing) {
  taytaSuunnitelma(polku);
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  const QStringList viimeiset = gViimeisetSuunnitelmat;
  test::MessageScript script;
  script.then(ui::No);
  osa<QPushButton>("cmdLopeta")->click();
  EXPECT_EQ(script.lastText(), QStringLiteral("Lopetatko koko ohjelman?"));
  EXPECT_EQ(script.shown().back().buttons, ui::Buttons::YesNo);
  ASSERT_NE(ikkuna(), nullptr);
  EXPECT_TRUE(ohjelma->isVisible());
  EXPECT_EQ(gViimeisetSuunnitelmat, viimeiset);
  EXPECT_EQ(gSuunnitelmaikkuna.pubDBPolku, polku);
}

TEST_F(Suunnitelmaikkuna, FarmDataMenuShowsTheStoredFarmAndStoresTheChange) {
  taytaSuunnitelma(polku);
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  test::MessageScript script;
  script.then(ui::Ok);  // the warning of planned parcels
  QString nimi;
  bool keski = false;
  test::onNextModal([&](QWidget* d) {
    nimi = test::control<QLineEdit>(d, "txtTilanNimi")->text();
    keski = test::control<QRadioButton>(d, "btnVyohyke_1")->isChecked();
    test::control<QLineEdit>(d, "txtTilanNimi")->setText(QStringLiteral("Uusitila"));
    test::onNextModal([](QWidget* vuosi) {
      test::control<QLineEdit>(vuosi, "txtVuosi")->setText(QStringLiteral("2027"));
      test::click(vuosi, "cmdOK");
    });
    test::click(d, "OK");
  });
  ikkuna()->valikko(QStringLiteral("mnuTilatiedot"))->trigger();
  EXPECT_EQ(nimi, QStringLiteral("Koetila"));
  EXPECT_TRUE(keski);
  EXPECT_TRUE(script.lastText().startsWith(QStringLiteral("Tilatietojen muuttaminen")));
  EXPECT_EQ(kysy(polku, "SELECT nimi FROM TILA"), QStringLiteral("Uusitila"));
  EXPECT_EQ(kysy(polku, "SELECT suunnitteluvuosi FROM TILA"), QStringLiteral("2027"));
  EXPECT_EQ(gSuunnitelmaikkuna.pubSuunnitteluvuosi, QStringLiteral("2027"));
}

TEST_F(Suunnitelmaikkuna, PlanningYearMenuAlsoChangesTheYearInUse) {
  taytaSuunnitelma(polku);
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  test::onNextModal([](QWidget* d) {
    test::control<QLineEdit>(d, "txtVuosi")->setText(QStringLiteral("2027"));
    test::click(d, "cmdOK");
  });
  ikkuna()->valikko(QStringLiteral("mnuSuunnitteluvuosi"))->trigger();
  EXPECT_EQ(kysy(polku, "SELECT suunnitteluvuosi FROM TILA"), QStringLiteral("2027"));
  EXPECT_EQ(gSuunnitelmaikkuna.pubSuunnitteluvuosi, QStringLiteral("2027"));
}

TEST_F(Suunnitelmaikkuna, PlantCoverShareOfTheListedTotal) {
  taytaSuunnitelma(polku);
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  test::MessageScript script;
  script.then(ui::Ok);
  osa<QPushButton>("cmdPainike_3")->click();
  EXPECT_EQ(script.lastText(),
            QStringLiteral("Lohkoista on merkitty kasvipeitteisiksi 0,75 ha.\nSe on kokonaisalasta "
                           "16,7 %."));
}

TEST_F(Suunnitelmaikkuna, ClickingAParcelReadsItAndAddsItsMissingBookkeepingRow) {
  taytaSuunnitelma(polku);
  test::rawSql(polku, QStringLiteral("UPDATE LOHKOT SET pHarvo = '5.1' WHERE keyLohko = 2"));
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  test::MessageScript script;
  ASSERT_TRUE(ikkuna()->ValitseLohkoIndeksilla(1));  // parcel 2 has no bookkeeping row
  EXPECT_EQ(script.count(), 0) << script.texts().join("|").toStdString();
  EXPECT_EQ(gLohko.keyLohko, 2);
  EXPECT_EQ(ikkuna()->dtaKirjanpito_.fKeyLohko(), 2);
  EXPECT_FALSE(osa<QLabel>("txtMuistilappuOn")->isVisibleTo(ikkuna()));
  EXPECT_EQ(osa<QLabel>("lblKalSuTehty")->text(), QStringLiteral("Suunniteltu"));
  EXPECT_EQ(osa<QLabel>("lblLohkonOtsikko")->text(),
            QStringLiteral("   alapelto   1,25 ha   P2     "));
  // The pH stored with a point shows with the comma of every pH.
  EXPECT_EQ(osa<QLabel>("lblpH")->text().trimmed(), QStringLiteral("5,1"));

  // While the guard is set a click reads nothing.
  gSuunnitelmaikkuna.pubTabOhjaintaEiPaiviteta = -1;
  ikkuna()->lista()->setCurrentRow(2);
  ikkuna()->KlikkaaVapaatListaa();
  EXPECT_EQ(gLohko.keyLohko, 2);
}

// Whatever a list command throws, the list's guard is back when the fault
// reaches the event loop, whose box says the command was not finished: the
// parcel the user then clicks is the parcel read and edited.
TEST_F(Suunnitelmaikkuna, AFaultInAListCommandLeavesTheListAndTheParcelInStep) {
  taytaSuunnitelma(polku);
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  ASSERT_EQ(gLohko.keyLohko, 3);
  // The buttons' check, which the list's commands run with the guard set.
  bool heita = true;
  frmLannoitus::kytkennat().komennot[QStringLiteral("cmdTase")] = [](frmLannoitus&) {};
  frmLannoitus::kytkennat().ehdot[QStringLiteral("cmdTase")] = [&heita] {
    if (std::exchange(heita, false)) throw Error(5, QStringLiteral("Virheellinen kutsu"));
    return true;
  };
  const ui::Application::EscapeHandler testin = ui::Application::setEscapeHandler({});
  test::MessageScript script;
  script.acceptAll();
  QTimer::singleShot(0, ikkuna(), [this] { ikkuna()->PoistaVapaatListasta(3); });
  kasitteleTapahtumat();
  ui::Application::setEscapeHandler(testin);
  ASSERT_FALSE(heita) << "the command did not meet the fault";
  EXPECT_EQ(gSuunnitelmaikkuna.pubTabOhjaintaEiPaiviteta, 0);
  ASSERT_EQ(script.count(), 1);
  EXPECT_TRUE(script.lastText().endsWith(QStringLiteral("\nToiminto jäi kesken.")))
      << script.lastText().toStdString();
  QListWidget* lista = ikkuna()->lista();
  for (int i = 0; i < lista->count(); ++i)
    if (lista->item(i)->data(Qt::UserRole).toInt() == 1) lista->setCurrentRow(i);
  ikkuna()->KlikkaaVapaatListaa();
  EXPECT_EQ(gLohko.keyLohko, 1);
  EXPECT_EQ(ikkuna()->dtaKirjanpito_.fKeyLohko(), 1);
}

TEST_F(Suunnitelmaikkuna, AParcelWithoutSamplesFailsTheClickAndLeavesNoCurrentParcel) {
  taytaSuunnitelma(polku);
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  test::rawSql(polku, QStringLiteral("DELETE FROM NAYTTEET WHERE fKeyLohko = 1"));
  test::MessageScript script;
  script.acceptAll();
  ikkuna()->ValitseLohkoIndeksilla(2);
  EXPECT_EQ(script.lastText(), kKirjanpitoEiTasmaa);
  EXPECT_EQ(gLohko.keyLohko, 0);
}

TEST_F(Suunnitelmaikkuna, SelectedAreasGoToTheRowCalculatorAskingTheChoicesUntilToldNot) {
  taytaSuunnitelma(polku);
  gLaskimenSiirtotapa.reset();
  kytkeLaskimet(ohjelma->kytkennat);
  ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  for (const char* nimi : {"cmdPainike_1", "mnuLaskin_neli", "mnuLaskin_rivi", "cmdAlatLaskimeen"})
    EXPECT_TRUE(kaytossa(nimi)) << nimi;
  QListWidget* lista = ikkuna()->lista();
  lista->clearSelection();
  lista->item(1)->setSelected(true);
  lista->item(2)->setSelected(true);
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(d->objectName(), "frmLaskimenAsetukset");
    test::control<QCheckBox>(d, "chkAlaKysySeuraavallaKerralla")->setChecked(true);
    test::click(d, "OK");
  });
  osa<QPushButton>("cmdAlatLaskimeen")->click();
  frmRivilaskin* laskin = frmRivilaskin::ladattu();
  ASSERT_NE(laskin, nullptr);
  EXPECT_TRUE(laskin->isVisible());
  EXPECT_EQ(laskin->parentWidget(), ohjelma.get());  // kept above the main window
  // No question the second time.
  osa<QPushButton>("cmdAlatLaskimeen")->click();
  auto* alat = laskin->findChild<QListWidget*>("lstAlat");
  ASSERT_EQ(alat->count(), 4);
  EXPECT_EQ(rivinLuku(alat->item(0)->text()), "+1,25");
  EXPECT_EQ(rivinSelite(alat->item(0)->text()), "alapelto,  kaura");
  EXPECT_EQ(rivinLuku(alat->item(1)->text()), "+2,50");
  EXPECT_EQ(rivinSelite(alat->item(1)->text()), "Kotipelto (12)");
  EXPECT_EQ(laskin->findChild<QLabel*>("lblSumma")->text(), "+7,50");

  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(d->objectName(), "Calculator");
    test::click(d, "cmdOKNeli");
  });
  osa<QPushButton>("cmdPainike_1")->click();
  delete laskin;
  gLaskimenSiirtotapa.reset();
}
