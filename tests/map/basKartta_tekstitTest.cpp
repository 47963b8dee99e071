// SPDX-License-Identifier: MIT
// Map texts: adding with the height of the map's settings, the topic order
// of a click, changing, moving, rotating through the bar and deleting, the
// format of one text, and the characters a map can hold.
#include <gtest/gtest.h>

#include <QDir>

#include "map/basKartta.h"
#include "map/basKartta_muokkaus.h"
#include "map/basKartta_tekstit.h"
#include "map/basKartta_tekstityyli.h"
#include "planwindow/PlanWindowState.h"
#include "platform/cad/CadCanvas.h"
#include "support/BmpFiles.h"
#include "support/MessageScript.h"
#include "support/ScriptedCanvasInput.h"
#include "support/TempProgramFolder.h"
#include "support/TestMaps.h"

using namespace ralvo;

namespace {

// Drives the map text operations on a fresh test map, with the user played by scripts: clicks come
// from a scripted input source, wordings and styles from a scripted dialog object, and message
// answers from a message script. The fixture joins the input source to the canvas, and its helpers
// add a text, read its record back by key or look whether the key is still there. Each test queues
// its clicks and answers before the call that uses them up, then compares the stored fields.
// Direct table access selects work slot 1 first and ends with an empty UseTable.
class ScriptedTextDialogs : public TekstienKysymykset {
 public:
  bool PyydaTeksti(QString& teksti, int maxPituus, const QString& opaste,
                   const QString& vanhaTeksti, const QString&) override {
    kysytyt << opaste;
    vanhat << vanhaTeksti;
    EXPECT_EQ(maxPituus, 40);
    // No answer left plays a cancelled dialog: teksti stays as it came.
    if (vastaukset.isEmpty()) return false;
    teksti = vastaukset.takeFirst();
    return true;
  }
  bool MuotoileTekstia(tTekstityyli& tyyli) override {
    // Kept before the changes below, so a test sees the style the routine offered and not the one
    // the dialog gave back.
    saatu = tyyli;
    if (!hyvaksy) return false;
    tyyli.vari = 3;
    tyyli.korkeusM = 7.5;
    return true;
  }
  QStringList vastaukset, kysytyt, vanhat;
  bool hyvaksy = true;
  tTekstityyli saatu;
};

class MapTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // A global, so it is cleared before and after each test and no value passes from one test to
    // the next.
    gKuvionVilkutusTauko = nullptr;
    taulu = test::newTestMap();
    c.setInputSource(&syote);
  }
  void TearDown() override { gKuvionVilkutusTauko = nullptr; }
  // Returns the key of the new text, empty if none was added. The click is queued before the call
  // because LisaaTeksti reads it while running, and the box is a local copy, so what the routine
  // does to it is lost here.
  QString lisaa(const QString& kerros, const QString& teksti, double x, double y) {
    QString laatikko = teksti;
    bool peruttu = false;
    syote.click(x, y);
    return LisaaTeksti(taulu, kerros, c, peruttu, laatikko, dialogit);
  }
  // A missing record fails the expectation but does not stop the test; the caller then compares
  // against whatever t holds.
  Kuviontietue tietue(const QString& kerros, const QString& avain) {
    Kuviontietue t;
    const QString id = KerroksenTunnusNimella(taulu, kerros, c);
    EXPECT_TRUE(LueKuviontietue(true, taulu, c, id, avain, t)) << avain.toStdString();
    return t;
  }
  // Looks the key up directly, with "E" in front as the index stores it. The result is taken
  // before the table is closed.
  bool onko(const QString& avain) {
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    c.SeekKey(QStringLiteral("E") + avain);
    const bool on = c.IsFound();
    c.UseTable({});
    return on;
  }

  test::TempProgramFolder kansio;
  cad::CadCanvas c;
  test::ScriptedCanvasInput syote;
  ScriptedTextDialogs dialogit;
  QString taulu;
  const QString nimet = QStringLiteral("LOHKOT_TXT");
  const QString hoito = QStringLiteral("HOITO_TXT");
};

}  // namespace

TEST_F(MapTexts, AddedTextTakesTheMapsHeightAndAnEmptyBoxAsksTheWording) {
  const QString a = lisaa(nimet, QStringLiteral("  Pelto 1 "), 10, 20);
  ASSERT_FALSE(a.isEmpty());
  const Kuviontietue t = tietue(nimet, a);
  EXPECT_EQ(t.text, QStringLiteral("Pelto 1"));
  EXPECT_EQ(t.rad, QStringLiteral("21"));  // settings record "6" of a new map
  EXPECT_EQ(t.vx1, QStringLiteral("10"));
  EXPECT_TRUE(t.descr.startsWith(QLatin1String("TEXT")) && t.descr.endsWith(QLatin1String("LM")));
  // The box held a wording, so the dialog was not needed.
  EXPECT_TRUE(dialogit.kysytyt.isEmpty());

  dialogit.vastaukset << QStringLiteral("Ohra");
  QString laatikko;
  bool peruttu = false;
  syote.click(5, 5);
  const QString b = LisaaTeksti(taulu, nimet, c, peruttu, laatikko, dialogit);
  EXPECT_EQ(tietue(nimet, b).text, QStringLiteral("Ohra"));
  EXPECT_EQ(dialogit.kysytyt.value(0),
            QStringLiteral("Anna lisättävä teksti (enintään 40 merkkiä)"));
  EXPECT_TRUE(laatikko.isEmpty());  // a wording from the dialog is not kept

  // The dialog cancelled: nothing is asked of the canvas, nothing stored.
  syote.prompts.clear();
  // "Ohra" was the one queued answer, so the dialog now finds its list empty and returns false.
  EXPECT_TRUE(LisaaTeksti(taulu, nimet, c, peruttu, laatikko, dialogit).isEmpty());
  EXPECT_TRUE(peruttu);
  EXPECT_TRUE(syote.prompts.isEmpty());
}

TEST_F(MapTexts, AddingWithoutTheSizeRecordRefuses) {
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  // "V6" is the key of the settings record that gives new texts their height. The seek must come
  // first, as the deletion takes the current record.
  c.SeekKey(QStringLiteral("V6"));
  c.DeleteCurrentRecord();
  c.UseTable({});
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  QString laatikko = QStringLiteral("Pelto");
  bool peruttu = false;
  EXPECT_TRUE(LisaaTeksti(taulu, nimet, c, peruttu, laatikko, dialogit).isEmpty());
  // The same result as a cancelled dialog, an empty key and peruttu true; the message is what
  // tells the two apart.
  EXPECT_TRUE(peruttu);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Tekstia ei voida lisätä, tekstin koko ei löydy."));
}

TEST_F(MapTexts, ClickOnTwoTopicsTakesTheFirstTickedInTopicOrder) {
  lisaa(nimet, QStringLiteral("Nimi"), 100, 100);
  lisaa(hoito, QStringLiteral("Hoito"), 100, 100);
  bool peruttu = false;
  QString poistettu;
  test::MessageScript viestit;
  // Both questions get No, so "Nimi" is still under the click in the second call and is passed
  // over there because its topic is not in the list.
  viestit.then(ui::No).then(ui::No);
  syote.click(101, 100).click(101, 100);
  EXPECT_TRUE(PoistaTeksti(taulu, {nimet, hoito}, c, peruttu, &poistettu).isEmpty());
  EXPECT_TRUE(PoistaTeksti(taulu, {hoito}, c, peruttu, &poistettu).isEmpty());
  ASSERT_EQ(viestit.count(), 2);
  EXPECT_EQ(viestit.texts()[0], QStringLiteral("Poistetaanko valittu teksti:\r\"Nimi\""));
  EXPECT_EQ(viestit.texts()[1], QStringLiteral("Poistetaanko valittu teksti:\r\"Hoito\""));
  EXPECT_TRUE(poistettu.isEmpty());
}

TEST_F(MapTexts, ChangingMovingAndDeletingOneText) {
  const QString a = lisaa(nimet, QStringLiteral("Pelto 1"), 10, 10);
  bool peruttu = false;
  // The wording: the old one offered, the new one stored trimmed.
  dialogit.vastaukset << QStringLiteral(" Pelto 2 ");
  syote.click(11, 10);
  EXPECT_EQ(MuutaTekstia(taulu, {nimet}, c, peruttu, dialogit), a);
  EXPECT_EQ(dialogit.vanhat.value(0), QStringLiteral("Pelto 1"));
  EXPECT_EQ(dialogit.kysytyt.value(0),
            QStringLiteral("Anna muutettava teksti (enintään 40 merkkiä)"));
  EXPECT_EQ(tietue(nimet, a).text, QStringLiteral("Pelto 2"));
  // The place: a right click at the new place cancels the move.
  syote.click(11, 10).click(300.5, 40);
  EXPECT_EQ(SiirraTekstia(taulu, {nimet}, c, peruttu), a);
  EXPECT_EQ(tietue(nimet, a).vx1, QStringLiteral("300.5"));
  // Picks the text half a metre from its new place, which also shows that the search follows the
  // move.
  syote.click(301, 40).cancel();
  EXPECT_TRUE(SiirraTekstia(taulu, {nimet}, c, peruttu).isEmpty());
  EXPECT_TRUE(peruttu);
  EXPECT_EQ(tietue(nimet, a).vx1, QStringLiteral("300.5"));
  // Deleting hands the wording back; a click on nothing deletes nothing.
  test::MessageScript viestit;
  viestit.then(ui::Yes);
  QString poistettu;
  // The miss must not ask anything, or it would use up the one Yes meant for the real deletion.
  // peruttu is still true from the cancelled move, so the call itself has to clear it.
  syote.click(5000, 5000);
  EXPECT_TRUE(PoistaTeksti(taulu, {nimet}, c, peruttu, &poistettu).isEmpty());
  EXPECT_FALSE(peruttu);
  syote.click(301, 40);
  EXPECT_EQ(PoistaTeksti(taulu, {nimet}, c, peruttu, &poistettu), a);
  EXPECT_EQ(poistettu, QStringLiteral("Pelto 2"));
  EXPECT_FALSE(onko(a));
}

TEST_F(MapTexts, RotationShowsTheAngleOnTheBarAndTheBarWritesIt) {
  const QString a = lisaa(nimet, QStringLiteral("Pelto"), 10, 10);
  {
    // Only the angle is filled in. The text is still found at (10, 10) below, so the blank fields
    // leave the stored place alone.
    Kuviontietue kulma;
    kulma.vx2 = QStringLiteral("365");
    ASSERT_TRUE(
        KirjoitaKuviontietue(true, taulu, c, KerroksenTunnusNimella(taulu, nimet, c), a, kulma));
  }
  QStringList palkki;
  QString tag;
  Kiertopalkki k;
  k.asetaAvain = [&](const QString& x) {
    tag = x;
    palkki << QStringLiteral("tag ") + x;
  };
  k.asetaArvo = [&](int v) {
    palkki << QStringLiteral("arvo %1").arg(v);
    // The window's bar writes only while its tag holds a key.
    if (!tag.isEmpty()) KirjoitaTekstinKulma(taulu, c, tag, v);
  };
  // While the final click is awaited, the user moves the bar to 90.
  syote.whileWaiting = [&](const QString& kehote) {
    // The prompt tells the last wait from the one for picking the text; by then the tag holds the
    // key, so the 90 is written.
    if (kehote == QLatin1String("Napsautus=lopeta")) k.asetaArvo(90);
  };
  bool yksi = true;
  syote.click(11, 10).click(0, 0);
  EXPECT_EQ(KierraTekstia(taulu, {nimet}, c, yksi, k), a);
  EXPECT_TRUE(yksi);
  // The order protects the record. 365 is shown as 365 - 360 = 5 while the tag is still empty, so
  // showing it writes nothing; the tag is emptied again before the bar returns to 0, so the stored
  // 90 stays.
  EXPECT_EQ(palkki, (QStringList{QStringLiteral("arvo 5"), QStringLiteral("tag ") + a,
                                 QStringLiteral("arvo 90"), QStringLiteral("tag "),
                                 QStringLiteral("arvo 0")}));
  EXPECT_EQ(tietue(nimet, a).vx2, QStringLiteral("90"));
  // Repeated: a left click asks again, a right click stops; a miss keeps going.
  syote.whileWaiting = nullptr;
  // yksi is both input and output: false asks for repeating, a miss leaves it false, and the right
  // click turns it true to end the caller's round.
  yksi = false;
  syote.click(5000, 5000);
  EXPECT_TRUE(KierraTekstia(taulu, {nimet}, c, yksi, k).isEmpty());
  EXPECT_FALSE(yksi);
  syote.click(11, 10).cancel();
  KierraTekstia(taulu, {nimet}, c, yksi, k);
  EXPECT_TRUE(yksi);
}

TEST_F(MapTexts, FormatOfOneTextStartsFromTheStyleAndItsOwnColour) {
  test::BmpSpec s;
  s.width = 100;
  s.height = 1000;
  const QString bitmap = test::writeBmp(kansio.file(QStringLiteral("tausta.bmp")), s);
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  // A map 200 m high on a bitmap of 1000 pixels makes 0.2 m a pixel, the scale by which point
  // sizes are compared with the text's 21 m.
  KirjoitaAsetus(c, QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("200"));
  c.UseTable({});
  // A global list of the sizes on offer; it is emptied at the end of the test.
  gFonttikoot = {QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12")};
  const QString a = lisaa(nimet, QStringLiteral("Pelto"), 10, 10);
  {
    Kuviontietue oma;
    oma.ecolor = QStringLiteral("9");
    ASSERT_TRUE(
        KirjoitaKuviontietue(true, taulu, c, KerroksenTunnusNimella(taulu, nimet, c), a, oma));
  }
  bool peruttu = false;
  syote.click(11, 10);
  EXPECT_EQ(MuotoileTekstia(taulu, {nimet}, c, peruttu, bitmap, dialogit), a);
  EXPECT_EQ(dialogit.saatu.fontti, QStringLiteral("Arial"));
  EXPECT_EQ(dialogit.saatu.vari, 9);      // the text's own colour wins over the style's
  EXPECT_EQ(dialogit.saatu.pisteet, 12);  // 21 m is above every offered size here
  const Kuviontietue t = tietue(nimet, a);
  EXPECT_EQ(t.ecolor, QStringLiteral("3"));
  EXPECT_EQ(t.rad, QStringLiteral("7.5"));
  // The dialog now returns before touching the style, so the 3 stored by the first call must
  // remain.
  dialogit.hyvaksy = false;
  syote.click(11, 10);
  EXPECT_TRUE(MuotoileTekstia(taulu, {nimet}, c, peruttu, bitmap, dialogit).isEmpty());
  EXPECT_EQ(tietue(nimet, a).ecolor, QStringLiteral("3"));
  gFonttikoot.clear();
}

TEST(MapTextCharacters, OnlyWhatTheMapsCodePageHolds) {
  // '?' has to pass as a character of its own, although conversions commonly put it in place of
  // one the code page lacks.
  for (const QChar ok : {u'a', u'Ä', u'ö', u'€', u'?', u' '})
    EXPECT_TRUE(KelpaakoKarttatekstiin(ok)) << int(ok.unicode());
  // 0x0161 + 1 is U+0162, the code point right after š; the others are a Greek and a Chinese
  // character.
  for (const QChar ei : {QChar(0x03A9), QChar(0x0161 + 1), QChar(0x4E2D)})
    EXPECT_FALSE(KelpaakoKarttatekstiin(ei)) << int(ei.unicode());
}
