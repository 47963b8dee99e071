// SPDX-License-Identifier: MIT
// The background bitmap: its header, its stored path, showing and hiding it,
// the calibration, and the small path routines.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "map/basKartta.h"
#include "map/basKartta_tausta.h"
#include "platform/cad/CadCanvas.h"
#include "support/BmpFiles.h"
#include "support/MessageScript.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

// Gives each test a new map table in a farm folder and drives the background routines through its
// path, with bitmaps written beside it. The routines work by way of the table: a picture's path is
// stored there first, and showing, hiding and the in-use check then read it back. The map's size
// is a separate setting in the same table, which calibration joins to the picture's pixel size.
// Refusals are read from a message script, which also answers the message boxes.
class Background : public ::testing::Test {
 protected:
  void SetUp() override {
    juuri = HaeKarttojenJuurikansio();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with paths
    // built on an empty root.
    ASSERT_FALSE(juuri.isEmpty());
    QDir(juuri).mkdir(QStringLiteral("tila1"));
    kansio = juuri + QStringLiteral("/tila1");
    LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), kansio);
    taulu = kansio + QStringLiteral("/pelto");
  }
  QString bmp(const QString& nimi, const test::BmpSpec& s = {}) {
    return test::writeBmp(QDir(kansio).filePath(nimi), s);
  }
  // Writes the size as text into the settings record "1". The setting goes to the table open on
  // the canvas, so the table is opened first, and it is closed again because the routines under
  // test open it themselves from the path.
  void asetaMitat(const QString& lev, const QString& kork) {
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    KirjoitaAsetus(c, QStringLiteral("1"), lev, kork);
    c.UseTable({});
  }

  test::TempProgramFolder ohjelma;
  cad::CadCanvas c;
  QString juuri, kansio, taulu;
};

}  // namespace

// Size and colour depth are judged apart: a header can give one and refuse the other. A zero
// vertical density loses the size but keeps depth 24, and 2 bits per pixel loses the depth but
// keeps the size.
TEST_F(Background, HeaderGivesSizeAndDepthOrTheRightRefusal) {
  struct Tapaus {
    const char* nimi;
    test::BmpSpec spec;
    bool koko;
    int syvyys;
    const char* viesti;  // of LueKuvanMitat
  };
  test::BmpSpec v4;
  // The info header's length tells its version: 108 bytes is V4, 124 is V5, and the old 12-byte
  // core header further down is refused for both size and depth.
  v4.headerSize = 108;
  test::BmpSpec v5;
  v5.headerSize = 124;
  v5.width = 2000;
  v5.ppmX = 1000;
  test::BmpSpec eiTiheytta;
  eiTiheytta.ppmY = 0;
  test::BmpSpec kaksiBittia;
  kaksiBittia.bits = 2;
  test::BmpSpec eiTasoja;
  eiTasoja.planes = 0;
  test::BmpSpec vanhaOtsikko;
  vanhaOtsikko.headerSize = 12;
  const Tapaus tapaukset[] = {
      {"v3", {}, true, 24, ""},
      {"v4", v4, true, 24, ""},
      {"v5", v5, true, 24, ""},
      {"0ppm", eiTiheytta, false, 24, "Kuvatiedoston mitat puuttuva."},
      {"2bit", kaksiBittia, true, 0, ""},
      {"planes", eiTasoja, false, 0,
       "Kuvatiedoston otsikko on väärä. Sen mittoja ei voida palauttaa."},
      {"core", vanhaOtsikko, false, 0,
       "Kuvatiedoston otsikko on väärä. Sen mittoja ei voida palauttaa."},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const QString polku = bmp(QString::fromLatin1(t.nimi) + QStringLiteral(".bmp"), t.spec);
    test::MessageScript viestit;
    viestit.acceptAll();
    double lev = 0, kork = 0;
    EXPECT_EQ(LueKuvanMitat(polku, true, lev, kork), t.koko);
    EXPECT_EQ(viestit.lastText(), QString::fromUtf8(t.viesti));
    if (t.koko) {
      // The size is in metres, pixels divided by pixels per metre: the V5 case gives 2000 / 1000 =
      // 2.
      EXPECT_DOUBLE_EQ(lev, double(t.spec.width) / t.spec.ppmX);
    }
    // The script is emptied so that the count below belongs to the depth call alone: one message
    // when the depth is 0, none otherwise.
    viestit.clear();
    EXPECT_EQ(LueKuvanVarisyvyys(polku, true), t.syvyys);
    EXPECT_EQ(viestit.count(), t.syvyys ? 0 : 1);
  }
}

TEST_F(Background, ShortOrMissingOrSpecialFilesReadAsNoBitmap) {
  const QString lyhyt = QDir(kansio).filePath(QStringLiteral("lyhyt.bmp"));
  QFile f(lyhyt);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A bitmap's file header takes 14 bytes and its common info header 40, so 40 bytes in all end
  // inside the info header.
  f.write(test::bmpBytes({}).left(40));
  f.close();
  test::MessageScript viestit;
  viestit.acceptAll();
  double lev = 0, kork = 0;
  // With false as the second argument a header that is too short is refused without a message. The
  // loop below shows the limit of that silence: a name that is no regular file is still reported.
  EXPECT_FALSE(LueKuvanMitat(lyhyt, false, lev, kork));
  EXPECT_EQ(viestit.count(), 0);
  EXPECT_EQ(LueKuvanVarisyvyys(lyhyt, false), 0);
  EXPECT_FALSE(OnkoKuvaLadattavissa(c, lyhyt));
  // A folder or a device is never opened as a bitmap.
  EXPECT_FALSE(OnkoKuvaLadattavissa(c, kansio));
  // This device gives zero bytes without end, so it has to be refused by its kind and not by
  // reading it through.
  EXPECT_FALSE(OnkoKuvaLadattavissa(c, QStringLiteral("/dev/zero")));
  // A device, a folder or nothing at the name is told naming it, never as
  // the program's own fault.
  for (const QString& polku :
       {QStringLiteral("/dev/zero"), kansio, QDir(kansio).filePath(QStringLiteral("ei.bmp"))}) {
    viestit.clear();
    EXPECT_FALSE(LueKuvanMitat(polku, false, lev, kork));
    EXPECT_EQ(LueKuvanVarisyvyys(polku, false), 0);
    // One message comes from the size call and one from the depth call.
    ASSERT_EQ(viestit.count(), 2) << polku.toStdString();
    for (const QString& t : viestit.texts()) {
      EXPECT_TRUE(t.contains(polku)) << t.toStdString();
      EXPECT_FALSE(t.startsWith(QStringLiteral("Virhe ohjelman toiminnassa"))) << t.toStdString();
    }
  }
}

TEST_F(Background, PathIsStoredWholeInFourPiecesOrNotAtAll) {
  test::MessageScript viestit;
  viestit.acceptAll();
  const QString pisteKansio = QStringLiteral("/home/k/.local/share/ralvo/");
  // The folder part has 27 characters and the extension 4, so 129 letters fill the path to exactly
  // 160, the longest that is stored: four pieces of 40. The dot in the folder name and the
  // upper-case extension must not disturb it.
  const QString pitka = pisteKansio + QString(160 - pisteKansio.size() - 4, u'a') + ".BMP";
  ASSERT_EQ(pitka.size(), 160);
  ASSERT_TRUE(TallennaTaustakartanNimi(c, taulu, pitka));
  QString luettu;
  EXPECT_TRUE(LueTaustakartanNimi(c, taulu, luettu));
  EXPECT_EQ(luettu, pitka);
  EXPECT_EQ(viestit.count(), 0);

  // A blank at the end of a piece is part of the path.
  const QString valilyonti =
      QStringLiteral("/r_kartat/") + QString(29, u'x') + QStringLiteral(" tila/p.bmp");
  // 10 characters of folder and 29 letters put the blank at index 39, the last place of the first
  // piece, where trimming the piece on reading would lose it.
  ASSERT_EQ(valilyonti.at(39), u' ');
  ASSERT_TRUE(TallennaTaustakartanNimi(c, taulu, valilyonti));
  EXPECT_TRUE(LueTaustakartanNimi(c, taulu, luettu));
  EXPECT_EQ(luettu, valilyonti);
  // The euro sign has a place in Windows-1252 and is stored; U+0100 in the refusals below has none
  // there and is turned down, not replaced by another letter.
  const QString euro = QStringLiteral("/kuvat/pelto€.bmp");
  ASSERT_TRUE(TallennaTaustakartanNimi(c, taulu, euro));
  EXPECT_TRUE(LueTaustakartanNimi(c, taulu, luettu));
  EXPECT_EQ(luettu, euro);
  // The long path goes back in, so that each refusal below can be checked against a stored name
  // that fills all four pieces.
  ASSERT_TRUE(TallennaTaustakartanNimi(c, taulu, pitka));

  const char* kEiSellaisenaan =
      "Taustakartan tiedostonimeä ei voida tallentaa karttaan sellaisenaan. Siirrä kuva "
      "toiseen kansioon tai muuta sen nimeä.";
  struct Kielto {
    QString polku;
    const char* viesti;
  };
  // The first path is both too long and wrongly ended, and the extension is what gets reported.
  // The second is 3 + 154 + 4 = 161 characters, one too many. The third has .bmp only in a folder
  // name, which does not count. In the last one 30 letters move the blank to index 40, the start
  // of the second piece, and there it is refused.
  const Kielto kiellot[] = {
      {pitka + u'x', "Taustakartan tarkenninosa on väärin (olisi oltava BMP)"},
      {QStringLiteral("/a/") + QString(154, u'b') + ".bmp",
       "Taustakartan tiedostonimeä ei voida tallentaa. Tiedostonimen ja polun yhteispituus on "
       "liian suuri."},
      {QStringLiteral("/kuvat.bmp/pelto.png"),
       "Taustakartan tarkenninosa on väärin (olisi oltava BMP)"},
      {QStringLiteral("/kuvat/pelto\u0100.bmp"), kEiSellaisenaan},
      {QStringLiteral("/r_kartat/") + QString(30, u'x') + QStringLiteral(" tila/p.bmp"),
       kEiSellaisenaan},
  };
  for (const Kielto& k : kiellot) {
    SCOPED_TRACE(k.polku.toStdString());
    viestit.clear();
    EXPECT_FALSE(TallennaTaustakartanNimi(c, taulu, k.polku));
    EXPECT_EQ(viestit.lastText(), QString::fromUtf8(k.viesti));
    EXPECT_TRUE(LueTaustakartanNimi(c, taulu, luettu));
    EXPECT_EQ(luettu, pitka);  // the stored one stays
  }
  // A map that lost a settings record stores nothing, not three pieces.
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  c.SeekKey(QStringLiteral("V4"));
  ASSERT_TRUE(c.IsFound());
  c.DeleteCurrentRecord();
  c.UseTable({});
  viestit.clear();
  // The new path would fit in the first piece, yet the lost V4 record stops the whole write.
  EXPECT_FALSE(TallennaTaustakartanNimi(c, taulu, QStringLiteral("/uusi.bmp")));
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Taustakartan nimen tallentaminen ei onnistunut. "));
  EXPECT_FALSE(LueTaustakartanNimi(c, taulu, luettu));
  // A failed read still leaves in the output the pieces it found, here the start of the old path,
  // so callers must go by the return value and not by the text.
  EXPECT_TRUE(luettu.startsWith(pisteKansio));
}

// Pixel rows count downwards and map metres upwards, so the first tie point joins the picture's
// bottom left corner, pixel 0, 500, to map 0, 0, and the second joins the opposite corner to 400,
// 200.
TEST_F(Background, CalibrationTiesTheCornersToTheMapSize) {
  test::BmpSpec s;
  s.width = 1000;
  s.height = 500;
  const QString polku = bmp(QStringLiteral("pelto.bmp"), s);
  asetaMitat(QStringLiteral("400"), QStringLiteral("200"));
  test::MessageScript viestit;
  bool mittakaava = false;
  ASSERT_TRUE(KalibroiKartta(c, taulu, polku, mittakaava));
  EXPECT_TRUE(mittakaava);
  EXPECT_EQ(viestit.count(), 0);
  const auto& k = c.calibration();
  ASSERT_TRUE(k.has_value());
  // Pixel column 500 is x = 200 m; the bottom row y = 0.
  const double x = k->map1.x() + (500 - k->pixel1.x()) * (k->map2.x() - k->map1.x()) /
                                     (k->pixel2.x() - k->pixel1.x());
  EXPECT_DOUBLE_EQ(x, 200);
  EXPECT_EQ(k->pixel1, QPointF(0, 500));
  EXPECT_EQ(k->map1, QPointF(0, 0));
  EXPECT_EQ(k->map2, QPointF(400, 200));

  // A new background resets the size: the default 100 by 200 and the notice.
  viestit.acceptAll();
  const QString toinen = bmp(QStringLiteral("uusi.bmp"), s);
  // The callback stands where the user would choose a file, and the path it returns is the one
  // taken into use.
  EXPECT_EQ(HaeUusiTausta(c, taulu, [&](const QString&, const QString&) { return toinen; }),
            toinen);
  ASSERT_TRUE(KalibroiKartta(c, taulu, toinen, mittakaava));
  // Calibration succeeds with the default size too; only this flag tells the caller that the scale
  // does not come from the map's own settings.
  EXPECT_FALSE(mittakaava);
  EXPECT_EQ(c.calibration()->map2, QPointF(100, 200));
  EXPECT_TRUE(viestit.lastText().startsWith(
      QStringLiteral("Kartan leveyttä ja korkeutta ei ole asetettu. \r\nOhjema käyttää "
                     "oletusarvoja lev.= 100m ja kork.= 200m .")));
  EXPECT_EQ(c.backgroundImage(), toinen);
}

TEST_F(Background, ShowingAndHidingNameTheMissingFile) {
  test::MessageScript viestit;
  viestit.acceptAll();
  EXPECT_EQ(NaytaTausta(c, taulu), QString());
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Taustakarttaa ei ole asennettu.\nAsenna karttaan "
                                               "uusi tausta painikkeella \"Tausta\"."));
  const QString puuttuva = kansio + QStringLiteral("/poistettu.bmp");
  // A name can be stored although no file is there. The absence comes out when the background is
  // shown or hidden.
  TallennaTaustakartanNimi(c, taulu, puuttuva);
  EXPECT_EQ(NaytaTausta(c, taulu), QString());
  EXPECT_TRUE(viestit.lastText().contains(QStringLiteral("Puuttuva tiedosto on: ") + puuttuva));
  EXPECT_EQ(PiilotaTausta(c, taulu), QString());

  test::BmpSpec s;
  s.width = 30;
  s.height = 20;
  const QString polku = bmp(QStringLiteral("pelto.bmp"), s);
  TallennaTaustakartanNimi(c, taulu, polku);
  viestit.clear();
  EXPECT_EQ(PiilotaTausta(c, taulu), polku);
  // Hiding puts up a blank area of the picture's own pixel size, 30 by 20, and so it has to read
  // the picture as well. The path is still returned, but no image is set on the canvas.
  EXPECT_EQ(c.blankBackground(), QSize(30, 20));
  EXPECT_EQ(c.backgroundImage(), QString());
  EXPECT_EQ(NaytaTausta(c, taulu), polku);
  EXPECT_EQ(c.backgroundImage(), polku);
  EXPECT_EQ(viestit.count(), 0);
}

TEST_F(Background, AFileThatIsNoPictureIsNotCalledMissing) {
  test::MessageScript viestit;
  viestit.acceptAll();
  const QString polku = kansio + QStringLiteral("/teksti.bmp");
  test::writeFile(polku, "ei kuva");
  TallennaTaustakartanNimi(c, taulu, polku);
  // Both ways are tried because hiding needs the picture's size just as showing does, and must
  // give the same reason when the file cannot be read.
  for (const bool nayta : {true, false}) {
    EXPECT_EQ(nayta ? NaytaTausta(c, taulu) : PiilotaTausta(c, taulu), QString());
    EXPECT_TRUE(viestit.lastText().contains(QStringLiteral("ei ole kelvollinen BMP-kuva")));
    EXPECT_TRUE(viestit.lastText().contains(QStringLiteral("Tiedosto on: ") + polku));
    EXPECT_FALSE(viestit.lastText().contains(QStringLiteral("Puuttuva")));
  }
}

// A picture the map refuses (its header claims 100000 x 100000 pixels)
// changes nothing: the stored name, the map's size and the background shown
// stay as they were, and the refusal names the file.
TEST_F(Background, ARefusedNewPictureLeavesTheStoredOneTheSizeAndTheShownOne) {
  test::BmpSpec s;
  s.width = 30;
  s.height = 20;
  const QString vanha = bmp(QStringLiteral("pelto.bmp"), s);
  ASSERT_TRUE(TallennaTaustakartanNimi(c, taulu, vanha));
  asetaMitat(QStringLiteral("400"), QStringLiteral("200"));
  test::MessageScript viestit;
  viestit.acceptAll();
  // The old picture has to be on the canvas before the refusal, or the last check would have
  // nothing to protect.
  ASSERT_EQ(NaytaTausta(c, taulu), vanha);
  QByteArray tavut = test::bmpBytes({});
  // A bitmap holds its width at byte 18 and its height at byte 22, as 32-bit little-endian
  // numbers. Only these are changed, so the header stays well formed and the claimed size is the
  // cause of the refusal.
  qToLittleEndian<qint32>(100000, tavut.data() + 18);
  qToLittleEndian<qint32>(100000, tavut.data() + 22);
  const QString valtava = kansio + QStringLiteral("/valtava.bmp");
  test::writeFile(valtava, tavut);
  ASSERT_FALSE(OnkoKuvaLadattavissa(c, valtava));

  viestit.clear();
  // The empty result means that the chosen file was not taken. The checks below cover the three
  // things a new background would otherwise replace: stored name, map size and shown image.
  EXPECT_EQ(HaeUusiTausta(c, taulu, [&](const QString&, const QString&) { return valtava; }),
            QString());
  EXPECT_TRUE(viestit.lastText().contains(QStringLiteral("Tiedosto on: ") + valtava));
  QString luettu;
  EXPECT_TRUE(LueTaustakartanNimi(c, taulu, luettu));
  EXPECT_EQ(luettu, vanha);
  double leveys = 0, korkeus = 0;
  EXPECT_TRUE(LueKartanMitat(c, taulu, leveys, korkeus));
  EXPECT_EQ(leveys, 400);
  EXPECT_EQ(korkeus, 200);
  EXPECT_EQ(c.backgroundImage(), vanha);
}

// A map table that does not open (cut short, or counting records beyond
// the file) is named as damaged with the way back, its backup; it is not
// a map without a background.
TEST_F(Background, ADamagedMapTableIsToldAsDamagedNotAsOneWithoutBackground) {
  const QString dbf = taulu + QStringLiteral(".dbf");
  const QByteArray ehja = test::readFile(dbf);
  ASSERT_GT(ehja.size(), 200);
  QByteArray liikaa = ehja;
  // Bytes 4 to 7 of a dbf header hold the record count, low byte first. Adding 1000 claims records
  // that the file has no bytes for, while the rest of the table stays whole.
  qToLittleEndian<quint32>(qFromLittleEndian<quint32>(liikaa.constData() + 4) + 1000,
                           liikaa.data() + 4);
  const QString odotettu = QStringLiteral("Karttataulu ") + dbf +
                           QStringLiteral(
                               " on vioittunut, eikä sitä voida lukea. Palauta kartan varmuuskopio "
                               "painikkeella \"Käsittele karttoja\" ja hae tarvittaessa tausta "
                               "painikkeella \"Hae tausta\".");
  const struct {
    const char* tapaus;
    QByteArray tavut;
  } tapaukset[] = {{"cut short", ehja.left(ehja.size() - 100)}, {"count beyond", liikaa}};
  // Starts two days back and moves on a minute for each case, so the two damaged files get
  // different times and neither meets that of the table made in SetUp.
  QDateTime aika = QDateTime::currentDateTime().addDays(-2);
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.tapaus);
    test::writeFile(dbf, t.tavut);
    // Another time than the table read before had, whatever the clock's step.
    aika = aika.addSecs(60);
    QFile f(dbf);
    // Setting a file's time needs an open file, and ReadWrite keeps the bytes just written where
    // WriteOnly alone would empty it. The time is set after the write because writing changes it.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(aika, QFileDevice::FileModificationTime));
    f.close();
    test::MessageScript viestit;
    viestit.acceptAll();
    EXPECT_EQ(NaytaTausta(c, taulu), QString());
    EXPECT_EQ(PiilotaTausta(c, taulu), QString());
    // Showing and hiding report the damage once each, with the same text.
    EXPECT_EQ(viestit.texts(), QStringList({odotettu, odotettu}));
  }
}

// A map table in a code page that is not read is told so, naming it: it is
// not damaged, and no backup brings it back.
TEST_F(Background, ATableInACodePageNotReadIsToldSoNotAsDamaged) {
  // The .cpg file beside a table names its code page. The table's own bytes stay as they were, so
  // the refusal can come only from that name.
  test::writeFile(taulu + QStringLiteral(".cpg"), "CP1251");
  test::MessageScript viestit;
  viestit.acceptAll();
  EXPECT_EQ(NaytaTausta(c, taulu), QString());
  ASSERT_EQ(viestit.texts().size(), 1);
  EXPECT_EQ(viestit.texts().front(),
            QStringLiteral("Karttataulun ") + QFileInfo(taulu).fileName() +
                QStringLiteral(".dbf merkistöä (CP1251) ei tueta. Tallenna taulu merkistössä "
                               "UTF-8, 1252, 850 tai 437."));
}

// The answer has three values: 0 when no map of the folder uses the picture, 1 when one does, and
// 2 when the folder is not there. A caller that tests only for non-zero would take a missing
// folder for a picture in use.
TEST_F(Background, ABackgroundServesOneMapOfTheFarm) {
  test::MessageScript viestit;
  viestit.acceptAll();
  const QString polku = bmp(QStringLiteral("pelto.bmp"));
  EXPECT_EQ(OnkoTaustaKaytossa(c, kansio, polku), 0);
  TallennaTaustakartanNimi(c, taulu, polku);
  EXPECT_EQ(OnkoTaustaKaytossa(c, kansio, polku), 1);
  // Paths keep their case here: another case is another file.
  EXPECT_EQ(OnkoTaustaKaytossa(c, kansio, polku.toUpper()), 0);
  EXPECT_EQ(OnkoTaustaKaytossa(c, kansio + QStringLiteral("/ei"), polku), 2);
}

TEST(MapPaths, NamesFromPaths) {
  struct Tapaus {
    const char* polku;
    const char* ilmanTarkennetta;
    const char* kartta;
    const char* tila;
  };
  // A path without an extension gives an empty string from PoistaTarkenne, not the path itself. A
  // bare file name gives neither map nor farm name, and a file right under the root gives a map
  // name but no farm. Only a dot in the last part counts, so the folder tila.1 stays whole.
  const Tapaus tapaukset[] = {
      {"/r/tila1/PELTO.DBF", "/r/tila1/PELTO", "PELTO", "tila1"},
      {"/r/tila.1/pelto.dbf", "/r/tila.1/pelto", "pelto", "tila.1"},
      {"/r/tila1/pelto", "", "pelto", "tila1"},
      {"pelto.dbf", "pelto", "", ""},
      {"/pelto.dbf", "/pelto", "pelto", ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.polku);
    const QString p = QString::fromLatin1(t.polku);
    EXPECT_EQ(PoistaTarkenne(p), QString::fromLatin1(t.ilmanTarkennetta));
    EXPECT_EQ(KartanNimiPolusta(p), QString::fromLatin1(t.kartta));
    EXPECT_EQ(TilanNimiPolusta(p), QString::fromLatin1(t.tila));
  }
}

TEST(MapSize, OnlyAFarmSizedMapIsAccepted) {
  const QString kielto =
      QStringLiteral("Kartan leveyden ja korkeuden on oltava 1 - 100000 metriä.");
  const struct {
    // Both limits belong to the range, as 1 by 100000 shows, and each side is checked by itself.
    // The pair 0 by 0 is accepted although it lies outside the range; 0.5 and 100000.5 show that
    // fractions are not rounded into it.
    double leveys, korkeus;
    bool kelpaa;
  } cases[] = {{100, 200, true}, {0, 0, true},      {1, 100000, true},     {130, 99999999, false},
               {-5, 100, false}, {0.5, 100, false}, {100, 100000.5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.leveys << " x " << c.korkeus);
    EXPECT_EQ(KartanMittojenVirhe(c.leveys, c.korkeus), c.kelpaa ? QString() : kielto);
  }
}

// The map's own reader answers whether a picture is taken and its size: a
// picture stored top row first has its height positive in the calibration,
// and a stored background that no longer shows (here cut to its header
// after it was stored) is told with the file's name and why, not shown
// blank.
TEST_F(Background, TheReaderThatShowsThePictureGivesItsSizeOrWhyNot) {
  test::MessageScript viestit;
  viestit.acceptAll();
  test::BmpSpec s;
  s.width = 1000;
  s.height = 500;
  // A bitmap stored top row first marks this with a negative height. The calibration must still
  // come out as for the usual order, with pixel 0, 500 at the bottom left and 1000, 0 at the top
  // right.
  s.topDown = true;
  const QString polku = bmp(QStringLiteral("ylhaalta.bmp"), s);
  asetaMitat(QStringLiteral("400"), QStringLiteral("200"));
  ASSERT_TRUE(TarkastaTaustakuva(c, polku));
  bool mittakaava = false;
  ASSERT_TRUE(KalibroiKartta(c, taulu, polku, mittakaava));
  EXPECT_EQ(c.calibration()->pixel1, QPointF(0, 500));
  EXPECT_EQ(c.calibration()->pixel2, QPointF(1000, 0));

  ASSERT_TRUE(TallennaTaustakartanNimi(c, taulu, polku));
  ASSERT_EQ(NaytaTausta(c, taulu), polku);
  EXPECT_EQ(viestit.count(), 0);
  // Now it claims 16000 x 16000 pixels, past what the image reader takes
  // whole, with none of their rows.
  QByteArray tavut = test::bmpBytes({});
  // At 24 bits per pixel the claimed picture would need 16000 * 16000 * 3 = 768 million bytes, and
  // the file has only those of a small bitmap. The stored path is unchanged, so the fault shows up
  // first when the picture is read again.
  qToLittleEndian<qint32>(16000, tavut.data() + 18);
  qToLittleEndian<qint32>(16000, tavut.data() + 22);
  test::writeFile(polku, tavut);
  for (const bool nayta : {true, false}) {
    SCOPED_TRACE(nayta);
    viestit.clear();
    EXPECT_EQ(nayta ? NaytaTausta(c, taulu) : PiilotaTausta(c, taulu), QString());
    // Exactly one message is allowed for each try, so the reader's reason and the file's name must
    // come in the same text.
    ASSERT_EQ(viestit.count(), 1);
    EXPECT_TRUE(viestit.lastText().contains(QStringLiteral("Tiedosto on: ") + polku));
    EXPECT_TRUE(viestit.lastText().contains(
        QStringLiteral("Tiedosto loppuu ennen kuvan viimeistä riviä.")));
  }
}
