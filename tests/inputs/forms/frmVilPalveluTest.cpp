// SPDX-License-Identifier: MIT
// The laboratory import on the offscreen platform: a file read into the
// list, a sample moved onto the card with the reminders, the refusals, and
// the file picker.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "inputs/forms/Viljavuuskortti.h"
#include "inputs/forms/frmVilPalvelu.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "support/MessageScript.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// The column row of the laboratory file, with 15 fields counting the leading "%". In the files
// below "&" begins the laboratory's lines, "%" the columns and "#" a sample. A "VL/" column holds
// the class of the value named after it.
const char kOtsikko[] = "%;NRO;TUNNISTE;PIMAAL;MULTAV;PIpH;VL/PIpH;P;VL/P;K;VL/K;Ca;VL/Ca;Mg;VL/Mg";

// Ties the import window to the card the way the program does, through the card's tiedotLevylta
// hook, and clears the shared parcel, samples and plan window state around each test.
class frmVilPalveluTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tyhjenna();
    Viljavuuskortti::tiedotLevylta() = frmVilPalvelu::NaytaKortille;
  }
  void TearDown() override {
    // The import window is shared and outlives the card, so it has to be dropped here or its list
    // would carry over to the next test.
    frmVilPalvelu::pura();
    Viljavuuskortti::tiedotLevylta() = nullptr;
    tyhjenna();
  }
  static void tyhjenna() {
    gLohko = tLohko();
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    gSuunnitelmaikkuna.reset();
  }
  // Writes the bytes as they are, replacing a file of the same name. The file is closed when the
  // function returns, so the caller can read it at once.
  QString kirjoita(const QString& nimi, const QByteArray& tavut) {
    const QString polku = kansio.filePath(nimi);
    QFile f(polku);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tavut);
    return polku;
  }
  QTemporaryDir kansio;
};

// Reads the text through the property system, so that the same helper serves labels and line
// edits.
QString teksti(QWidget* d, const char* nimi) {
  return test::findControl(d, QString::fromUtf8(nimi))->property("text").toString();
}
QString lista(QWidget* d, const QString& nimi) {
  return test::control<QComboBox>(d, nimi)->currentText();
}

}  // namespace

TEST_F(frmVilPalveluTest, ASampleMovesOntoTheCardWithItsReminders) {
  const QString polku =
      kirjoita("analtul.dat",
               QByteArray("&1\r\n&:Viljavuuspalvelu\r\n&:Peltotie 1\r\n&:00100 Kylä\r\n") +
                   kOtsikko + "\r\n#;12;Kotipelto;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4\r\n");
  test::MessageScript viestit;
  viestit.then(ui::Ok);  // the reminder of a file read
  // Created after SetUp has set the hook, which is what "Hae" opens the import window through.
  Viljavuuskortti kortti;
  ASSERT_TRUE(test::findControl(&kortti, "cmdHae")->isEnabled());
  // Two values typed beforehand. The file has no column for either, yet they should fare
  // differently: the 25 stays, as it is not the laboratory's, and the copper value is emptied.
  test::control<QLineEdit>(&kortti, "MKerPaks")->setText(QStringLiteral("25"));
  test::control<QLineEdit>(&kortti, "txtCuPitoisuus")->setText(QStringLiteral("3"));

  QStringList rivit;
  QString lkm, nimi, osoite;
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Lohkojen viljavuustiedot");
    // The file is read while the window is already up. ikkuna() gives the same window that the
    // handler was called with.
    ASSERT_TRUE(frmVilPalvelu::ikkuna().LueAnaltulLista(polku));
    auto* l = test::control<QListWidget>(d, "lstNaytteet");
    for (int i = 0; i < l->count(); ++i) rivit << l->item(i)->text();
    lkm = teksti(d, "lblLohkojenLkm");
    nimi = teksti(d, "lblOsoite_0");
    osoite = teksti(d, "lblOsoite_1");
    EXPECT_EQ(test::control<QLabel>(d, "lblOsoite_0")->textFormat(), Qt::PlainText);
    l->setCurrentRow(0);
    test::control<QCheckBox>(d, "chkTunniste")->setChecked(true);
    // Takes the sample off the list once it is moved, which is why the list is found empty at the
    // end.
    test::control<QCheckBox>(d, "chkPoistaNimi")->setChecked(true);
    // A successful move also closes the window, so there is no "Sulje" here as there is in the
    // refused case.
    test::click(d, "cmdSiirra");
  });
  test::click(&kortti, "cmdHae");

  EXPECT_EQ(rivit, QStringList{"12 | Kotipelto"});
  EXPECT_EQ(lkm, " 1 lohkoa.");
  EXPECT_EQ(nimi, "Viljavuuspalvelu");
  EXPECT_EQ(osoite, "Peltotie 1  00100 Kylä");
  EXPECT_EQ(
      viestit.texts(),
      QStringList{"Levykkeiden tiedoissa saattaa olla virheitä. Tarkista JOKAISEN "
                  "siirtämäsi lohkon viljavuustietojen oikeellisuus lomakkeelta tai kartalta."});
  // The -1 is what the suppressed run further down lacks: there this field stays 0 after the same
  // kind of move.
  EXPECT_EQ(gSuunnitelmaikkuna.levyke.mbIlmoitaLevykevirheista_2, 0);
  EXPECT_EQ(gSuunnitelmaikkuna.levyke.mbIlmoitaLevykevirheista_1, -1);

  QWidget* k = &kortti;
  EXPECT_EQ(teksti(k, "Lohko"), "Kotipelto");
  EXPECT_EQ(teksti(k, "txtNaytteenNro"), "12");
  EXPECT_EQ(teksti(k, "txtNaytteenTunniste"), "Kotipelto");
  // The file's "hkHtS" is split in two: the prefix "hk" goes to its own list and "HtS" is
  // completed to the list's full wording.
  EXPECT_EQ(lista(k, "Maalaji"), "HtS, hietasavi");
  EXPECT_EQ(lista(k, "MaalEtuliite"), "hk, hiekkainen");
  EXPECT_EQ(lista(k, "Multavuus"), "m, multava");
  // The file has no subsoil column, so the list goes to "-".
  EXPECT_EQ(lista(k, "JankonMaalaji"), "-");
  EXPECT_EQ(teksti(k, "txtPH"), "6,3");
  // The class number of the file is turned into a word: 5 for pH is "Hyvä", and 4 below is
  // "Tyydyttävä".
  EXPECT_EQ(lista(k, "Viljavuusarvo_0"), "Hyvä");
  EXPECT_EQ(teksti(k, "txtPPitoisuus"), "12,5");
  EXPECT_EQ(lista(k, "Viljavuusarvo_2"), "Tyydyttävä");
  EXPECT_EQ(teksti(k, "txtCuPitoisuus"), "");
  EXPECT_EQ(lista(k, "Viljavuusarvo_5"), "-");
  EXPECT_EQ(teksti(k, "MKerPaks"), "25");         // not the laboratory's
  EXPECT_EQ(gLohkonNaytteet.naytteidenLkm(), 0);  // enters when the card stores it

  // The card's acceptance now reminds; the window kept its (emptied) list.
  EXPECT_EQ(test::control<QListWidget>(&frmVilPalvelu::ikkuna(), "lstNaytteet")->count(), 0);
}

TEST_F(frmVilPalveluTest, RefusalsLeaveTheCardAndGiveAnEmptyList) {
  // Thirteen fields on the column row and on both samples, so the lines are readable although
  // VL/Ca is missing. The lack only matters when a sample is moved.
  const QByteArray ilmanCaLeimaa =
      "%;NRO;TUNNISTE;PIMAAL;PIpH;VL/PIpH;P;VL/P;K;VL/K;Ca;Mg;VL/Mg\n#;1;A;HtS;6;5;12;4;180;4;2100;"
      "350;4\n#;2;B;Ct;6;5;12;4;180;4;2100;350;4\n";
  const QString hyva = kirjoita("analtul.dat", ilmanCaLeimaa);
  // The length is given because the bytes contain zeros; without it the content would end after
  // the "#". The zeros are what makes the file count as something other than text.
  const QString huono = kirjoita("b_analtul.dat", QByteArray("#\0;\0", 4));
  test::MessageScript viestit;
  Viljavuuskortti kortti;
  frmVilPalvelu& w = frmVilPalvelu::ikkuna();
  auto* l = test::control<QListWidget>(&w, "lstNaytteet");

  ASSERT_TRUE(w.LueAnaltulLista(hyva));
  EXPECT_EQ(l->count(), 2);
  viestit.then(ui::Ok);
  // Nothing has been selected in the list yet, so there is no sample to move.
  EXPECT_FALSE(w.SiirraNayteKortille());
  EXPECT_EQ(viestit.lastText(), "Valitse listasta siirrettävä näyte.");

  // A file with its laboratory's name and address, then a refused one.
  const QString osoitteella =
      kirjoita("c_analtul.dat",
               QByteArray("&1\r\n&:Viljavuuspalvelu\r\n&:Peltotie 1\r\n&:00100 Kylä\r\n") +
                   kOtsikko + "\r\n#;12;Kotipelto;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4\r\n");
  // Read first so that the labels have something in them. The refused file after it must then
  // empty them along with the list.
  ASSERT_TRUE(w.LueAnaltulLista(osoitteella));
  ASSERT_EQ(teksti(&w, "lblOsoite_0"), "Viljavuuspalvelu");
  viestit.then(ui::Ok);
  EXPECT_FALSE(w.LueAnaltulLista(huono));
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Analyysitiedoston ") + huono +
                                    " lukeminen epäonnistui.\nTiedosto ei ole tekstitiedosto.");
  EXPECT_EQ(l->count(), 0);
  // Nothing of the previous file stays beside the empty list.
  for (const char* nimi : {"lblLohkojenLkm", "lblOsoite_0", "lblOsoite_1", "lblOsoite_3"})
    EXPECT_EQ(teksti(&w, nimi), QString()) << nimi;

  // Missing columns: named, then the reading failure; the card untouched.
  bool auki = false;
  test::onNextModal([&](QWidget* d) {
    ASSERT_TRUE(w.LueAnaltulLista(hyva));
    // The second row, so that the move starts from a proper selection and fails on the missing
    // column alone.
    l->setCurrentRow(1);
    // Two boxes follow each other: the first names the missing value and the second tells that the
    // reading failed.
    viestit.then(ui::Ok).then(ui::Ok);
    test::click(d, "cmdSiirra");
    // Noted before "Sulje", since the point is that the failed move did not close the window.
    auki = d->isVisible();
    test::click(d, "cmdSulje");
  });
  test::click(&kortti, "cmdHae");
  EXPECT_TRUE(auki);
  // The earlier refusals are in the script as well, so only the last two texts are compared; this
  // guards the index against going below zero.
  ASSERT_GE(viestit.count(), 2);
  EXPECT_EQ(viestit.texts().mid(viestit.count() - 2),
            (QStringList{"Seuraavia arvoja ei löydy: Ca-leima .Lohkon tietoja ei pystytä "
                         "siirtämään.",
                         QStringLiteral("Analyysitiedoston ") + hyva + " lukeminen epäonnistui."}));
  EXPECT_EQ(lista(&kortti, "Maalaji"), "-");
  EXPECT_EQ(teksti(&kortti, "txtNaytteenNro"), "-");
}

// A line whose fields cannot be told apart is not offered, and the reading
// says how many it took and which lines it left.
TEST_F(frmVilPalveluTest, LinesOfAnotherFieldCountAreLeftOutAndNamed) {
  // Sample 103 has its name in quotes, so the semicolon inside belongs to the name and the line
  // has 15 fields. On the line of 104 the same name is unquoted and splits in two, which makes 16.
  // It is the third line of the file, counting the column row as the first.
  const QString polku = kirjoita(
      "analtul.dat", QByteArray(kOtsikko) +
                         "\r\n#;103;\"Lähde; pelto\";hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4"
                         "\r\n#;104;Lähde; pelto;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4\r\n");
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  frmVilPalvelu& w = frmVilPalvelu::ikkuna();
  ASSERT_TRUE(w.LueAnaltulLista(polku));
  auto* l = test::control<QListWidget>(&w, "lstNaytteet");
  // Only the quoted sample is listed, and its name is shown without the quotes.
  ASSERT_EQ(l->count(), 1);
  EXPECT_EQ(l->item(0)->text(), "103 | Lähde; pelto");
  EXPECT_EQ(teksti(&w, "lblLohkojenLkm"), " 1 lohkoa.");
  EXPECT_EQ(viestit.texts(),
            QStringList{"Tiedostosta luettiin 1 näytettä. Näitä näytteitä ei luettu, koska "
                        "niiden kenttiä ei voida tunnistaa:\nrivi 3 (104 | Lähde): rivillä on "
                        "16 kenttää, otsikkorivillä 15"});
}

TEST_F(frmVilPalveluTest, NoReminderWhenSuppressed) {
  // The last line has no line end, and its sample must be read all the same.
  const QString polku =
      kirjoita("analtul.dat", QByteArray(kOtsikko) + "\n#;1;A;HtS;m;6;5;12;4;180;4;2100;5;350;4");
  test::MessageScript viestit;
  Viljavuuskortti kortti;
  // Suppresses the reminder. No answers are prepared, and the count of 0 below shows that no box
  // came up.
  gSuunnitelmaikkuna.levyke.mbEstaVirheilmoitus = -1;
  test::onNextModal([&](QWidget* d) {
    ASSERT_TRUE(frmVilPalvelu::ikkuna().LueAnaltulLista(polku));
    test::control<QListWidget>(d, "lstNaytteet")->setCurrentRow(0);
    test::click(d, "cmdSiirra");
  });
  test::click(&kortti, "cmdHae");
  EXPECT_EQ(viestit.count(), 0);
  EXPECT_EQ(gSuunnitelmaikkuna.levyke.mbIlmoitaLevykevirheista_1, 0);
  EXPECT_EQ(lista(&kortti, "Maalaji"), "HtS, hietasavi");
}

TEST_F(frmVilPalveluTest, ThePickerStartsInTheFolderOfTheLastFileRead) {
  const QString polku =
      kirjoita("ANALTUL.DAT", QByteArray(kOtsikko) +
                                  "\r\n#;12;Kotipelto;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4\r\n");
  test::MessageScript viestit;
  viestit.acceptAll();
  QString ensin, sitten;
  test::onNextModal([&](QWidget* d) {
    ensin = teksti(d, "lblKansio");
    test::reject(d);
  });
  // Nothing has been read from the test's folder yet, so the picker has to start somewhere else.
  // This makes the later match with that folder mean something.
  test::click(&frmVilPalvelu::ikkuna(), "cmdLueLevylta");
  EXPECT_NE(ensin, kansio.path());
  ASSERT_TRUE(frmVilPalvelu::ikkuna().LueAnaltulLista(polku));
  // The window that read the file is dropped on purpose: the folder has to be remembered outside
  // it.
  frmVilPalvelu::pura();  // the next parcel's window
  test::onNextModal([&](QWidget* d) {
    sitten = teksti(d, "lblKansio");
    test::reject(d);
  });
  test::click(&frmVilPalvelu::ikkuna(), "cmdLueLevylta");
  EXPECT_EQ(sitten, kansio.path());
}

TEST_F(frmVilPalveluTest, ThePickerTakesOnlyAnAnaltulFile) {
  // The content plays no part here, as the picker goes by the names: it lists the files ending in
  // .dat and opens only the one with the right name.
  kirjoita("tulos.dat", "x");
  const QString oikea = kirjoita("ANALTUL.DAT", "x");
  kirjoita("muu.txt", "x");
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  QStringList tiedostot;
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Avaa");
    auto* l = test::control<QListWidget>(d, "fleTiedosto");
    for (int i = 0; i < l->count(); ++i) tiedostot << l->item(i)->text();
    // The wrong name is tried first. After the message the picker stays open, and the second
    // choice is made in the same window.
    l->setCurrentRow(tiedostot.indexOf("tulos.dat"));
    test::click(d, "cmdAvaa");
    l->setCurrentRow(tiedostot.indexOf("ANALTUL.DAT"));
    test::click(d, "cmdAvaa");
  });
  frmAvaaAnaltulDat valitsin;
  QString polku;
  ASSERT_TRUE(valitsin.AvaaAnaltulDat(kansio.path(), polku));
  // The ending is matched in upper and lower case alike, and muu.txt is left out. The accepted
  // "ANALTUL.DAT" shows that the case of the name does not matter either.
  EXPECT_EQ(tiedostot, (QStringList{"ANALTUL.DAT", "tulos.dat"}));
  EXPECT_EQ(viestit.texts(), QStringList{"Avaa tiedosto, jonka nimi on 'analtul.dat'"});
  EXPECT_EQ(polku, oikea);
}

// The same file read again for the next parcel (the window is dropped after
// each card): its refused line is told at the first read only, and a sample
// moved with "Poista käsitelty näyte listasta" stays off the list, the box
// still ticked. The same bytes written again are the same file; the file
// changed on the disk is another file: told again, listed whole.
TEST_F(frmVilPalveluTest, TheNextParcelsReadTellsOnceAndKeepsMovedSamplesOff) {
  // Sample 2 has an unquoted semicolon in its name and so one field too many. Of the three only 1
  // and 3 can be listed.
  const QByteArray rivit = QByteArray(kOtsikko) +
                           "\r\n#;1;Kotipelto;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4"
                           "\r\n#;2;Lähde; pelto;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4"
                           "\r\n#;3;Rantapelto;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4\r\n";
  const QString polku = kirjoita("analtul.dat", rivit);
  test::MessageScript viestit;
  viestit.acceptAll();
  // Asks for the window anew at each call, because the one used before has been dropped by pura()
  // in between.
  const auto naytteet = [] {
    QStringList t;
    auto* l = test::control<QListWidget>(&frmVilPalvelu::ikkuna(), "lstNaytteet");
    for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
    return t;
  };
  // Counts the boxes that name the left-out line, so the reminders shown in the same run do not
  // disturb the number.
  const auto hylatyt = [&] {
    int n = 0;
    for (const QString& t : viestit.texts()) n += t.contains(QStringLiteral("rivi 3 (2 | Lähde)"));
    return n;
  };
  // Two parcels in turn: the first finds sample 1 on top and moves it, the second must find 3 on
  // top, since 1 is gone and 2 was never listed.
  for (const QString& nro : {QStringLiteral("1"), QStringLiteral("3")}) {
    Viljavuuskortti kortti;
    test::onNextModal([&](QWidget* d) {
      ASSERT_TRUE(frmVilPalvelu::ikkuna().LueAnaltulLista(polku));
      auto* l = test::control<QListWidget>(d, "lstNaytteet");
      ASSERT_GT(l->count(), 0);
      EXPECT_EQ(l->item(0)->text().left(1), nro);
      l->setCurrentRow(0);
      test::control<QCheckBox>(d, "chkPoistaNimi")->setChecked(true);
      test::click(d, "cmdSiirra");
    });
    test::click(&kortti, "cmdHae");
    EXPECT_EQ(teksti(&kortti, "txtNaytteenNro"), nro);
    frmVilPalvelu::pura();  // as the plan window does after the card
  }
  EXPECT_EQ(hylatyt(), 1) << viestit.texts().join(u'|').toStdString();
  ASSERT_TRUE(frmVilPalvelu::ikkuna().LueAnaltulLista(polku));
  // Both readable samples have been moved, so the list is empty although the file still holds
  // them.
  EXPECT_EQ(naytteet(), QStringList());
  // This window is a new one after pura(), so the tick has been remembered outside the window.
  EXPECT_TRUE(test::control<QCheckBox>(&frmVilPalvelu::ikkuna(), "chkPoistaNimi")->isChecked());
  EXPECT_EQ(hylatyt(), 1);

  // The same lines written over it again (a copy of the same file, a touch):
  // the same file, as its bytes are.
  kirjoita("analtul.dat", rivit);
  ASSERT_TRUE(frmVilPalvelu::ikkuna().LueAnaltulLista(polku));
  EXPECT_EQ(naytteet(), QStringList());
  EXPECT_EQ(hylatyt(), 1);

  // The laboratory's corrected file over it: a new file.
  kirjoita("analtul.dat", rivit + "#;4;Uusi;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4\r\n");
  ASSERT_TRUE(frmVilPalvelu::ikkuna().LueAnaltulLista(polku));
  EXPECT_EQ(naytteet(), (QStringList{"1 | Kotipelto", "3 | Rantapelto", "4 | Uusi"}));
  EXPECT_EQ(hylatyt(), 2);
}
