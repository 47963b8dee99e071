// SPDX-License-Identifier: MIT
// Farm and map names, background copies, backup and restore of a map, the
// plan's links by map, and the map window's run-long list of recent maps.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <optional>

#include "map/KartanLiitokset.h"
#include "map/KartanTiedostot.h"
#include "map/KarttaLukko.h"
#include "map/Karttaikkuna.h"
#include "map/KarttojenHallinta.h"
#include "map/KuvionAvain.h"
#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "plandb/State.h"
#include "platform/DiskSteps.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/DrawingTable.h"
#include "support/FailOneStep.h"
#include "support/FileSizeLimit.h"
#include "support/LockHolder.h"
#include "support/MessageScript.h"
#include "support/Nelio.h"
#include "support/OrdinaryUser.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"

using namespace ralvo;

TEST(MapNames, FarmAndMapNamesAreCheckedAfterTrimming) {
  struct Tapaus {
    const char* nimi;
    const char* tila;    // "" = valid farm name
    const char* kartta;  // "" = valid map name
  };
  const char* pitkaTila = "Nimi on liian pitkä, merkkejä sallitaan enintään 20.";
  const char* pitkaKartta = "Nimi on liian pitkä, merkkejä sallitaan enintään 8.";
  const char* tilaMerkit = "Nimessä sallitaan vain merkkejä a..ö, 0..9 ja välilyönti";
  const char* karttaMerkit = "Nimessä sallitaan vain merkkejä a..ö, 0..9. Ei välilyöntiä.";
  const Tapaus tapaukset[] = {
      {"  Pelto 1  ", "", karttaMerkit},
      {"Äijälä", "", ""},
      {"pöllö8", "", ""},
      {"Åland", tilaMerkit, karttaMerkit},
      {"", "Anna nimi.", "Anna nimi."},
      {"   ", "Anna nimi.", "Anna nimi."},
      {"abcdefghi", "", pitkaKartta},
      {" abcdefgh ", "", ""},
      {"abcdefghijklmnopqrstu", pitkaTila, pitkaKartta},
      {"a.b", tilaMerkit, karttaMerkit},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    EXPECT_EQ(TarkastaTilanNimi(QString::fromUtf8(t.nimi)), QString::fromUtf8(t.tila));
    EXPECT_EQ(TarkastaKartanNimi(QString::fromUtf8(t.nimi)), QString::fromUtf8(t.kartta));
  }
  EXPECT_TRUE(NimiKaytossa({QStringLiteral("pelto.dbf")}, QStringLiteral("PELTO.DBF")));
  EXPECT_FALSE(NimiKaytossa({QStringLiteral("pelto.dbf")}, QStringLiteral("pelto2.dbf")));
}

namespace {

class MapFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    juuri = HaeKarttojenJuurikansio();
    ASSERT_TRUE(QDir(juuri).mkpath(QStringLiteral("tila1")));
    kansio = juuri + QStringLiteral("/tila1");
    LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), kansio);
    taulu = kansio + QStringLiteral("/pelto");
    kopiot = ohjelma.file(QStringLiteral("kopiot"));
    QDir().mkpath(kopiot);
  }
  // A figure drawn on the map with the key it is given; that key.
  QString uusiKuvio(double x) {
    EXPECT_TRUE(AvaaKarttataulu(taulu, 1, c, kLohkot));
    const QString avain = UusiMonikulmionAvain(c);
    if (!avain.isEmpty()) test::piirraNelio(c, kLohkot, avain, x, 0, 10);
    c.UseTable({});
    return avain;
  }
  static void tyhja(const QString& polku) {
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Keeps the map's records and index as they are now (vanha, ndx).
  void talteen() {
    c.SelectWorkSlot(1);
    c.UseTable({});
    vanha = test::readFile(taulu + ".dbf");
    ndx = test::readFile(taulu + ".ndx");
  }
  // The kept bytes back in the same files, no undo: the next view write goes
  // in place.
  void ennallaan() {
    test::writeFile(taulu + ".dbf", vanha);
    test::writeFile(taulu + ".ndx", ndx);
    QFile::remove(taulu + QStringLiteral(".dbf-undo"));
  }
  // A view write of two layers in a child, killed at that step of its file
  // operations (0: not killed); whether it ran to its end.
  bool kirjoitaNakyma(int tappo) {
    const pid_t lapsi = ::fork();
    if (lapsi == 0) {
      cad::CadCanvas k;
      k.SelectWorkSlot(1);
      k.UseTable(taulu);
      k.HideLayer(QStringLiteral("LOHKOT"));
      k.HideLayer(QStringLiteral("VIIVAT"));
      k.UseTable({});
      int askeleet = 0;
      files::testing::setStepHook([&](files::testing::Step s) {
        if (s != files::testing::Step::Renamed && ++askeleet == tappo) ::raise(SIGKILL);
        return 0;
      });
      k.CloseCanvas();
      ::_exit(0);
    }
    int tila = 0;
    ::waitpid(lapsi, &tila, 0);
    return WIFEXITED(tila);
  }

  test::TempProgramFolder ohjelma;
  cad::CadCanvas c;
  QString juuri, kansio, taulu, kopiot;
  QByteArray vanha, ndx;
};

}  // namespace

TEST_F(MapFiles, BackgroundCopiesTakeTheFirstFreeName) {
  EXPECT_EQ(TaustanKopionNimi(kansio, QStringLiteral("Pelto")), QStringLiteral("pelto.bmp"));
  tyhja(kansio + QStringLiteral("/PELTO.BMP"));
  EXPECT_EQ(TaustanKopionNimi(kansio, QStringLiteral("pelto")), QStringLiteral("tausta1.bmp"));
  tyhja(kansio + QStringLiteral("/tausta1.bmp"));
  EXPECT_EQ(TaustanKopionNimi(kansio, QStringLiteral("pelto")), QStringLiteral("tausta2.bmp"));
  for (int n = 2; n <= 99; ++n) tyhja(kansio + QStringLiteral("/tausta%1.bmp").arg(n));
  EXPECT_EQ(TaustanKopionNimi(kansio, QStringLiteral("pelto")), QString());
}

TEST_F(MapFiles, BackupCopiesThePairOrLeavesNothing) {
  QString virhe;
  EXPECT_EQ(VarmuuskopioiKartta(taulu, kopiot, virhe), KopioTulos::Valmis);
  EXPECT_TRUE(QFile::exists(kopiot + QStringLiteral("/pelto.dbf")));
  EXPECT_TRUE(QFile::exists(kopiot + QStringLiteral("/pelto.ndx")));

  // No index to copy: the table copied before it goes too, and it fails.
  QDir(kopiot).removeRecursively();
  QDir().mkpath(kopiot);
  QFile::remove(taulu + QStringLiteral(".ndx"));
  EXPECT_EQ(VarmuuskopioiKartta(taulu, kopiot, virhe), KopioTulos::Virhe);
  EXPECT_TRUE(QDir(kopiot).entryList(QDir::Files).isEmpty());
  EXPECT_FALSE(virhe.isEmpty());
}

TEST_F(MapFiles, RestoreValidatesThenReplacesThePair) {
  for (const char* apu : {"temp.dbf", "TEMP1.DBF", "temp_B.dbf", "temp_N.dbf"}) {
    EXPECT_TRUE(OnkoApukartta(kopiot + u'/' + QLatin1String(apu))) << apu;
  }
  EXPECT_FALSE(OnkoApukartta(kopiot + QStringLiteral("/temp2.dbf")));

  QString virhe;
  ASSERT_EQ(VarmuuskopioiKartta(taulu, kopiot, virhe), KopioTulos::Valmis);
  ASSERT_TRUE(QDir(juuri).mkpath(QStringLiteral("tila2")));
  EXPECT_TRUE(PalautaKartta(kopiot + QStringLiteral("/pelto.dbf"), juuri + QStringLiteral("/tila2"),
                            virhe));
  EXPECT_EQ(QDir(juuri + QStringLiteral("/tila2")).entryList(QDir::Files),
            QStringList({QStringLiteral("pelto.cpg"), QStringLiteral("pelto.dbf"),
                         QStringLiteral("pelto.ndx")}));

  // A broken table or a missing index replaces nothing.
  const QByteArray ennen = [&] {
    QFile f(taulu + QStringLiteral(".dbf"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  {
    QFile f(kopiot + QStringLiteral("/pelto.dbf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ei kartta");
  }
  EXPECT_FALSE(PalautaKartta(kopiot + QStringLiteral("/pelto.dbf"), kansio, virhe));
  QFile::remove(kopiot + QStringLiteral("/pelto.ndx"));
  EXPECT_FALSE(PalautaKartta(kopiot + QStringLiteral("/pelto.dbf"), kansio, virhe));
  QFile f(taulu + QStringLiteral(".dbf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), ennen);
  EXPECT_EQ(QDir(kansio).entryList(QDir::Files).size(), 3);  // no temporary names left
}

// Whatever door puts other records at a map's name, a key the map gave is
// not given again: a backup older than the last figure restored over the
// map or where it was deleted, that backup put in place by another program,
// the map deleted and made anew, the farm's delete undone, the farm deleted
// and made again with its map, the map deleted and made again at its name.
TEST_F(MapFiles, EveryDoorThatPutsAMapInPlaceKeepsTheKeysItGave) {
  const QString varmuus = kopiot + QStringLiteral("/pelto.dbf");
  const QString roskakori = ohjelma.file(QStringLiteral("roskakori"));
  const auto siirra = [](const QString& mista, const QString& minne) {
    QDir().mkpath(minne);
    for (const QString& f : QDir(mista).entryList(QDir::Files | QDir::Hidden))
      EXPECT_TRUE(QFile::rename(mista + u'/' + f, minne + u'/' + f)) << f.toStdString();
  };
  const struct {
    const char* ovi;
    std::function<void()> tee;
  } ovet[] = {
      {"the older backup restored over the map",
       [&] {
         QString virhe;
         ASSERT_TRUE(PalautaKartta(varmuus, kansio, virhe)) << virhe.toStdString();
       }},
      {"the older backup restored where the map was deleted",
       [&] {
         PoistaKartanTiedostot(taulu);
         QString virhe;
         ASSERT_TRUE(PalautaKartta(varmuus, kansio, virhe)) << virhe.toStdString();
       }},
      {"the older backup put in place by another program",
       [&] {
         for (const char* p : {".dbf", ".ndx", ".cpg"}) {
           QFile::remove(taulu + QLatin1String(p));
           ASSERT_TRUE(QFile::copy(kopiot + QStringLiteral("/pelto") + QLatin1String(p),
                                   taulu + QLatin1String(p)));
         }
       }},
      {"the map deleted and made anew",
       [&] {
         PoistaKartanTiedostot(taulu);
         ASSERT_FALSE(LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), kansio).isEmpty());
       }},
      {"the farm's delete undone",
       [&] {
         siirra(kansio, roskakori);
         ASSERT_TRUE(QDir(juuri).rmdir(QStringLiteral("tila1")));
         siirra(roskakori, kansio);
       }},
      // As "Poista tila" takes the farm's files, then "Uusi tila" and "Uusi
      // kartta" of the same names.
      {"a farm deleted and made again with its map",
       [&] {
         for (const QString& f : TilanPoistettavat(kansio))
           EXPECT_TRUE(QFile::rename(f, roskakori + u'/' + QFileInfo(f).fileName()));
         ASSERT_TRUE(QDir(juuri).rmdir(QStringLiteral("tila1")));
         ASSERT_TRUE(QDir(juuri).mkpath(QStringLiteral("tila1")));
         ASSERT_FALSE(LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), kansio).isEmpty());
       }},
      // As "Poista kartta" takes the map's files, then "Uusi kartta".
      {"a map deleted and made again at its name",
       [&] {
         for (const QString& f : KartanTiedostot(taulu)) {
           if (QFileInfo::exists(f)) {
             EXPECT_TRUE(QFile::rename(f, roskakori + u'/' + QFileInfo(f).fileName()));
           }
         }
         ASSERT_FALSE(LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), kansio).isEmpty());
       }},
  };
  for (const auto& o : ovet) {
    SCOPED_TRACE(o.ovi);
    // A map of two figures backed up, then a third drawn; nothing kept of
    // the map of the row before.
    QFile::remove(juuri + QStringLiteral("/.kuvioavaimet"));
    ASSERT_TRUE(QDir(roskakori).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(roskakori));
    ASSERT_TRUE(QDir(kansio).removeRecursively());
    ASSERT_TRUE(QDir(juuri).mkpath(QStringLiteral("tila1")));
    ASSERT_FALSE(LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), kansio).isEmpty());
    ASSERT_EQ(uusiKuvio(0), QStringLiteral("F0000000"));
    ASSERT_EQ(uusiKuvio(20), QStringLiteral("F0000001"));
    QString virhe;
    ASSERT_EQ(VarmuuskopioiKartta(taulu, kopiot, virhe), KopioTulos::Valmis);
    ASSERT_EQ(uusiKuvio(40), QStringLiteral("F0000002"));
    o.tee();
    EXPECT_EQ(uusiKuvio(60), QStringLiteral("F0000003"));
  }
}

// A restore over a map an earlier version drew (its keys in its own record
// "7" alone) stores the replaced map's highest key twice, each on its own:
// in the restored table's record "7" and in the map root's record of keys.
TEST_F(MapFiles, ARestoreKeepsTheReplacedMapsKeysInTheTableAndInTheRecordOfKeys) {
  const auto uusiKuvio = [&](double x) {
    ASSERT_TRUE(AvaaKarttataulu(taulu, 1, c, kLohkot));
    test::piirraNelio(c, kLohkot, UusiMonikulmionAvain(c), x, 0, 10);
    c.UseTable({});
  };
  const QString kirja = juuri + QStringLiteral("/.kuvioavaimet");
  uusiKuvio(0);
  uusiKuvio(20);
  QString virhe;
  ASSERT_EQ(VarmuuskopioiKartta(taulu, kopiot, virhe), KopioTulos::Valmis);
  uusiKuvio(40);  // F0000002
  ASSERT_TRUE(QFile::remove(kirja));
  ASSERT_TRUE(PalautaKartta(kopiot + QStringLiteral("/pelto.dbf"), kansio, virhe))
      << virhe.toStdString();
  const auto t = cad::DrawingTable::open(taulu);
  const int v = t->seek(QStringLiteral("V7"));
  ASSERT_NE(v, 0);
  EXPECT_EQ(t->record(v)[cad::Field::Vx1].trimmed(), QStringLiteral("2"));
  EXPECT_EQ(test::readFile(kirja), QByteArray("tila1/pelto\t2\n"));
}

// A record of keys its owner may not write, in a folder the user may write:
// told in words naming it at each open of the map, as a map that cannot be
// written is, and at the key given after an open that found it writable;
// once, not at every key. The map's own record keeps the key.
TEST_F(MapFiles, ARecordOfKeysThatCannotBeWrittenIsToldAtEachOpen) {
  const QString kirja = juuri + QStringLiteral("/.kuvioavaimet");
  ASSERT_TRUE(AvaaKarttataulu(taulu, 1, c, kLohkot));
  ASSERT_EQ(UusiMonikulmionAvain(c), QStringLiteral("F0000000"));
  c.UseTable({});
  for (QDirIterator i(ohjelma.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
       i.hasNext();)
    test::giveToOrdinaryUser(i.next());
  test::giveToOrdinaryUser(ohjelma.path());
  ASSERT_TRUE(QFile::setPermissions(kirja, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  const int vika = test::runAsOrdinaryUser([&] {
    int v = 0;
    const auto kirjoitussuojattu = [&](const QStringList& tekstit) {
      return tekstit.size() == 1 && tekstit[0].contains(QDir::toNativeSeparators(kirja)) &&
             tekstit[0].contains(QStringLiteral("kirjoitussuojattu"));
    };
    for (int avaus = 0; avaus < 2; ++avaus) {
      test::MessageScript viestit;
      viestit.acceptAll();
      KansioMuistaaKartan(taulu);
      if (!kirjoitussuojattu(viestit.texts())) v |= 1 << avaus;
      cad::CadCanvas k;
      if (!AvaaKarttataulu(taulu, 1, k, kLohkot)) return 8;
      // Told at the open: the key's write of the same cause adds no box.
      if (UusiMonikulmionAvain(k).isEmpty() || viestit.texts().size() != 1) v |= 4;
      k.UseTable({});
    }
    // Read-only after an open that found it writable: the key tells it, once.
    QFile::setPermissions(kirja, QFile::ReadOwner | QFile::WriteOwner);
    test::MessageScript viestit;
    viestit.acceptAll();
    KansioMuistaaKartan(taulu);
    cad::CadCanvas k;
    if (!viestit.texts().isEmpty() || !AvaaKarttataulu(taulu, 1, k, kLohkot)) return 8;
    QFile::setPermissions(kirja, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    for (int kerta = 0; kerta < 2; ++kerta)
      if (UusiMonikulmionAvain(k).isEmpty()) v |= 4;
    if (!kirjoitussuojattu(viestit.texts())) v |= 16;
    k.UseTable({});
    return v;
  });
  EXPECT_EQ(vika, 0) << "1: the first open told nothing in these words; 2: the second open; "
                        "4: a key was refused or told again; 8: the map did not open, or a "
                        "writable record was told; 16: the key told nothing in these words";
  QFile::setPermissions(kirja, QFile::ReadOwner | QFile::WriteOwner);
}

// Every write of the record of keys takes the record as the disk holds it
// then and keeps each other map's line as it stands: a farm's gone, one
// another copy wrote since the last write, one with an entry the program
// never wrote. Each writer as a row; the map's own line shows it wrote.
TEST_F(MapFiles, EachWriteOfTheRecordOfKeysKeepsEveryOtherMapsLine) {
  const QString kirja = juuri + QStringLiteral("/.kuvioavaimet");
  ASSERT_EQ(uusiKuvio(0), QStringLiteral("F0000000"));
  ASSERT_EQ(uusiKuvio(20), QStringLiteral("F0000001"));
  QString virhe;
  ASSERT_EQ(VarmuuskopioiKartta(taulu, kopiot, virhe), KopioTulos::Valmis);
  const QByteArray muut("vanha/pois\t7\ntila2/niitty\t3\ntila3/muu\tkolme\n");
  const struct {
    const char* kirjoittaja;
    std::function<void()> kirjoita;
    const char* oma;
  } rivit[] = {
      {"a map's open", [&] { KansioMuistaaKartan(taulu); }, "tila1/pelto\t1\n"},
      {"a figure's delete",
       [&] {
         ASSERT_TRUE(AvaaKarttataulu(taulu, 1, c, kLohkot));
         MuistaAnnetutAvaimet(c);
         c.UseTable({});
       },
       "tila1/pelto\t1\n"},
      {"a restore",
       [&] {
         ASSERT_TRUE(PalautaKartta(kopiot + QStringLiteral("/pelto.dbf"), kansio, virhe))
             << virhe.toStdString();
       },
       "tila1/pelto\t1\n"},
      {"the farm's delete", [&] { TilanPoistettavat(kansio); }, "tila1/pelto\t1\n"},
      {"a key given", [&] { EXPECT_EQ(uusiKuvio(40), QStringLiteral("F0000002")); },
       "tila1/pelto\t2\n"},
  };
  for (const auto& r : rivit) {
    SCOPED_TRACE(r.kirjoittaja);
    // The map's own line behind what it gave, so that each writer writes;
    // the others' lines as another copy left them.
    test::writeFile(kirja, muut + "tila1/pelto\t0\n");
    {
      test::MessageScript viestit;
      viestit.acceptAll();
      r.kirjoita();
    }
    EXPECT_EQ(test::readFile(kirja), muut + r.oma);
  }
}

// A record of keys that cannot be read whole (over its size, a line the
// program never writes, bytes that are no text, a file the user may not
// read) is never written over: told in words naming it at a map's open and
// at a key, which the map's own record keeps. As the ordinary user, for
// whom a mode of 0200 keeps the file from being read.
TEST_F(MapFiles, ARecordOfKeysThatCannotBeReadWholeIsNotWrittenOverAndIsTold) {
  const QString kirja = juuri + QStringLiteral("/.kuvioavaimet");
  const QByteArray toinen("tila2/niitty\t3\n");
  const struct {
    const char* mika;
    QByteArray tavut;
    QFile::Permissions oikeudet;
    const char* sanat;
  } tapaukset[] = {
      {"over its size", toinen + QByteArray(1 << 20, ' ') + '\n',
       QFile::ReadOwner | QFile::WriteOwner, "yli 1 Mt"},
      {"a line the program never writes", toinen + "toisen ohjelman rivi\n" + toinen,
       QFile::ReadOwner | QFile::WriteOwner, "'toisen ohjelman rivi'"},
      {"bytes that are no text", toinen + "tila2/\xff\xfe\t5\n",
       QFile::ReadOwner | QFile::WriteOwner, "merkkejä"},
      {"unreadable", toinen, QFile::WriteOwner, "ei voitu tallentaa"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    QFile::remove(kirja);
    test::writeFile(kirja, t.tavut);
    for (QDirIterator i(ohjelma.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
         i.hasNext();)
      test::giveToOrdinaryUser(i.next());
    test::giveToOrdinaryUser(ohjelma.path());
    ASSERT_TRUE(QFile::setPermissions(kirja, t.oikeudet));
    const int vika = test::runAsOrdinaryUser([&] {
      int v = 0;
      test::MessageScript viestit;
      viestit.acceptAll();
      const auto kerrottu = [&] {
        const QStringList k = viestit.texts();
        viestit.clear();
        return k.size() == 1 && k[0].contains(QDir::toNativeSeparators(kirja)) &&
               k[0].contains(QString::fromUtf8(t.sanat));
      };
      KansioMuistaaKartan(taulu);
      if (!kerrottu()) v |= 1;
      cad::CadCanvas k;
      if (!AvaaKarttataulu(taulu, 1, k, kLohkot)) return 16;
      // Told at the open; a key after it, of the same cause, adds no box.
      if (UusiMonikulmionAvain(k) != QStringLiteral("F0000000") || !viestit.texts().isEmpty())
        v |= 2;
      k.UseTable({});
      return v;
    });
    QFile::setPermissions(kirja, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(vika, 0) << "1: the open did not tell it in words naming it; 2: the key was "
                          "refused or told again; 16: the map did not open";
    EXPECT_EQ(test::readFile(kirja), t.tavut);
    // The map's own record kept the key.
    const auto tt = cad::DrawingTable::open(taulu);
    const int v7 = tt->seek(QStringLiteral("V7"));
    ASSERT_NE(v7, 0);
    EXPECT_EQ(tt->record(v7)[cad::Field::Vx1].trimmed(), QStringLiteral("0"));
    // The next row starts from a map that gave nothing.
    ASSERT_TRUE(QFile::remove(kirja));
    PoistaKartanTiedostot(taulu);
    ASSERT_FALSE(LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), kansio).isEmpty());
  }
}

// "Poista tila" of a farm an earlier version left, whose maps the record of
// keys does not know yet: the keys its maps gave (in their own records, and
// a map deleted before in the farm folder's record) stay given when the
// farm and its maps are made again.
TEST_F(MapFiles, AFarmsDeleteKeepsTheKeysOfMapsTheRecordOfKeysDoesNotKnowYet) {
  const QString kirja = juuri + QStringLiteral("/.kuvioavaimet");
  const QString roskakori = ohjelma.file(QStringLiteral("roskakori"));
  ASSERT_TRUE(QDir().mkpath(roskakori));
  for (int i = 0; i < 3; ++i) ASSERT_FALSE(uusiKuvio(20 * i).isEmpty());
  // As an earlier version left it: nothing in the map root's record.
  ASSERT_TRUE(QFile::remove(kirja));
  test::writeFile(kansio + QStringLiteral("/.kuvioavaimet"), "niitty\t5\n");
  for (const QString& f : TilanPoistettavat(kansio))
    EXPECT_TRUE(QFile::rename(f, roskakori + u'/' + QFileInfo(f).fileName()));
  ASSERT_TRUE(QDir(juuri).rmdir(QStringLiteral("tila1")));
  ASSERT_TRUE(QDir(juuri).mkpath(QStringLiteral("tila1")));
  for (const auto& [kartta, seuraava] :
       {std::pair("pelto", "F0000003"), std::pair("niitty", "F0000006")}) {
    SCOPED_TRACE(kartta);
    ASSERT_FALSE(
        LuoKarttatietokanta(c, QLatin1String(kartta) + QStringLiteral(".dbf"), kansio).isEmpty());
    ASSERT_TRUE(AvaaKarttataulu(kansio + u'/' + QLatin1String(kartta), 1, c, kLohkot));
    EXPECT_EQ(UusiMonikulmionAvain(c), QLatin1String(seuraava));
    c.UseTable({});
  }
}

// The map's code page goes with it into the backup and back: a map another
// program saved in UTF-8 restores as UTF-8, one in a code page the map
// cannot be read in is refused in words and replaces nothing.
TEST_F(MapFiles, BackupAndRestoreCarryTheCodePage) {
  const QString tila2 = juuri + QStringLiteral("/tila2");
  ASSERT_TRUE(QDir().mkpath(tila2));
  QString virhe;
  ASSERT_EQ(VarmuuskopioiKartta(taulu, kopiot, virhe), KopioTulos::Valmis);
  EXPECT_EQ(test::readFile(kopiot + QStringLiteral("/pelto.cpg")), QByteArray("1252"));
  // Saved again by another program: in UTF-8, its language byte none.
  QByteArray dbf = test::readFile(taulu + QStringLiteral(".dbf"));
  dbf[29] = 0;
  dbf.replace(417 + 194, 40, QByteArray("\xC3\x84ij\xC3\xA4l\xC3\xA4").leftJustified(40, ' '));
  QFile::remove(taulu + QStringLiteral(".dbf"));
  test::writeFile(taulu + QStringLiteral(".dbf"), dbf);
  test::writeFile(taulu + QStringLiteral(".cpg"), "UTF-8");
  ASSERT_EQ(VarmuuskopioiKartta(taulu, kopiot, virhe), KopioTulos::Valmis);
  EXPECT_EQ(test::readFile(kopiot + QStringLiteral("/pelto.cpg")), QByteArray("UTF-8"));
  ASSERT_TRUE(PalautaKartta(kopiot + QStringLiteral("/pelto.dbf"), tila2, virhe))
      << virhe.toStdString();
  EXPECT_EQ(test::readFile(tila2 + QStringLiteral("/pelto.cpg")), QByteArray("UTF-8"));
  EXPECT_EQ(cad::DrawingTable::open(tila2 + QStringLiteral("/pelto"))->record(1)[cad::Field::Text],
            QStringLiteral("Äijälä"));

  // In 850 by its byte alone: the restore takes no stale .cpg along.
  dbf[29] = 2;
  dbf.replace(417 + 194, 40, QByteArray("\x8Eij\x84l\x84").leftJustified(40, ' '));
  QFile::remove(kopiot + QStringLiteral("/pelto.dbf"));
  test::writeFile(kopiot + QStringLiteral("/pelto.dbf"), dbf);
  QFile::remove(kopiot + QStringLiteral("/pelto.cpg"));
  ASSERT_TRUE(PalautaKartta(kopiot + QStringLiteral("/pelto.dbf"), tila2, virhe))
      << virhe.toStdString();
  EXPECT_FALSE(QFileInfo::exists(tila2 + QStringLiteral("/pelto.cpg")));
  EXPECT_EQ(cad::DrawingTable::open(tila2 + QStringLiteral("/pelto"))->record(1)[cad::Field::Text],
            QStringLiteral("Äijälä"));

  // A code page it cannot be read in.
  test::writeFile(kopiot + QStringLiteral("/pelto.cpg"), "CP1251");
  const QByteArray ennen = test::readFile(tila2 + QStringLiteral("/pelto.dbf"));
  EXPECT_FALSE(PalautaKartta(kopiot + QStringLiteral("/pelto.dbf"), tila2, virhe));
  EXPECT_EQ(virhe,
            "Karttataulun pelto.dbf merkistöä (CP1251) ei tueta. Tallenna taulu merkistössä "
            "UTF-8, 1252, 850 tai 437.");
  EXPECT_EQ(test::readFile(tila2 + QStringLiteral("/pelto.dbf")), ennen);
  EXPECT_FALSE(QFileInfo::exists(tila2 + QStringLiteral("/pelto.cpg")));
}

namespace {

// Texts added to the map and stored.
void lisaaTekstit(cad::CadCanvas& c, const QString& taulu, int maara) {
  cad::Transaction t(c);
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  c.SetCurrentLayer(QStringLiteral("0"));
  for (int i = 0; i < maara; ++i)
    c.AddText(QStringLiteral("T%1").arg(i), i, i, QString(), 2, 1, 0,
              QStringLiteral("Teksti %1").arg(i));
  c.UseTable({});
  t.commit();
}

// What happens to the names of a folder, as inotify reports it.
class NameEvents {
 public:
  explicit NameEvents(const QString& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                        IN_CREATE | IN_DELETE | IN_MODIFY | IN_MOVED_FROM | IN_MOVED_TO);
  }
  ~NameEvents() { ::close(fd_); }
  // "<event> <name>" of the names given, in order.
  QStringList of(const QStringList& names) {
    QStringList out;
    alignas(inotify_event) char buffer[1 << 16];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        const QString name = e->len ? QFile::decodeName(e->name) : QString();
        if (names.contains(name)) {
          const char* what = e->mask & IN_CREATE       ? "create"
                             : e->mask & IN_DELETE     ? "delete"
                             : e->mask & IN_MODIFY     ? "modify"
                             : e->mask & IN_MOVED_FROM ? "moved away"
                                                       : "renamed over";
          if (out.isEmpty() || out.back() != QLatin1String(what) + u' ' + name)
            out << QLatin1String(what) + u' ' + name;
        }
        p += sizeof(inotify_event) + e->len;
      }
    }
    return out;
  }

 private:
  int fd_;
};

}  // namespace

// A crash at any moment leaves the old pair or the new one under the map's
// names: they are never removed or written in place, only renamed over.
const QStringList kPelto{QStringLiteral("pelto.dbf"), QStringLiteral("pelto.ndx")};
// The pair with its code page's name, as the folder holds them.
const QStringList kPeltoKoodisivuineen{QStringLiteral("pelto.cpg"), QStringLiteral("pelto.dbf"),
                                       QStringLiteral("pelto.ndx")};
const QStringList kPeltoUusiksi{QStringLiteral("renamed over pelto.ndx"),
                                QStringLiteral("renamed over pelto.dbf")};

TEST_F(MapFiles, BackupOnlyRenamesOverTheEarlierBackup) {
  QString virhe;
  ASSERT_EQ(VarmuuskopioiKartta(taulu, kopiot, virhe), KopioTulos::Valmis);
  lisaaTekstit(c, taulu, 1);
  NameEvents tapahtumat(kopiot);
  ASSERT_EQ(VarmuuskopioiKartta(taulu, kopiot, virhe), KopioTulos::Valmis);
  EXPECT_EQ(tapahtumat.of(kPelto), kPeltoUusiksi);
  EXPECT_EQ(test::readFile(kopiot + QStringLiteral("/pelto.dbf")),
            test::readFile(taulu + QStringLiteral(".dbf")));
  EXPECT_EQ(QDir(kopiot).entryList(QDir::Files | QDir::Hidden), kPeltoKoodisivuineen);
}

TEST_F(MapFiles, RestoreOnlyRenamesOverTheMapInUse) {
  QString virhe;
  lisaaTekstit(c, taulu, 1);
  ASSERT_EQ(VarmuuskopioiKartta(taulu, kopiot, virhe), KopioTulos::Valmis);
  ASSERT_TRUE(QDir(juuri).mkpath(QStringLiteral("tila2")));
  const QString toinen = juuri + QStringLiteral("/tila2");
  LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), toinen);
  NameEvents tapahtumat(toinen);
  ASSERT_TRUE(PalautaKartta(kopiot + QStringLiteral("/pelto.dbf"), toinen, virhe))
      << virhe.toStdString();
  EXPECT_EQ(tapahtumat.of(kPelto), kPeltoUusiksi);
  EXPECT_EQ(test::readFile(toinen + QStringLiteral("/pelto.dbf")),
            test::readFile(taulu + QStringLiteral(".dbf")));
  EXPECT_EQ(QDir(toinen).entryList(QDir::Files | QDir::Hidden), kPeltoKoodisivuineen);
}

// An earlier backup survives a backup that fails on a full disk.
TEST_F(MapFiles, AFailedBackupKeepsTheEarlierBackup) {
  QString virhe;
  ASSERT_EQ(VarmuuskopioiKartta(taulu, kopiot, virhe), KopioTulos::Valmis);
  const QByteArray dbf = test::readFile(kopiot + QStringLiteral("/pelto.dbf"));
  const QByteArray ndx = test::readFile(kopiot + QStringLiteral("/pelto.ndx"));
  lisaaTekstit(c, taulu, 40);
  const int tulos = test::runWithFileSizeLimit(dbf.size(), [&] {
    QString v;
    return int(VarmuuskopioiKartta(taulu, kopiot, v));
  });
  EXPECT_EQ(tulos, int(KopioTulos::Taynna));
  EXPECT_EQ(test::readFile(kopiot + QStringLiteral("/pelto.dbf")), dbf);
  EXPECT_EQ(test::readFile(kopiot + QStringLiteral("/pelto.ndx")), ndx);
  EXPECT_EQ(QDir(kopiot).entryList(QDir::Files | QDir::Hidden), kPeltoKoodisivuineen);
}

// A restore between code pages (the farm's map in Windows-1252, the backup
// saved in UTF-8) that fails at any step reads as the old map or the new
// one at once; one cut where not even the code page's name can be put
// right reads so from the next start of the maps on.
TEST_F(MapFiles, ARestoreBetweenCodePagesReadsAsTheOldMapOrTheNewWhereverItStops) {
  const QString tila2 = juuri + QStringLiteral("/tila2");
  ASSERT_TRUE(QDir().mkpath(tila2));
  QByteArray vanha = test::readFile(taulu + QStringLiteral(".dbf"));
  const QByteArray ndx = test::readFile(taulu + QStringLiteral(".ndx"));
  // Records of 234 bytes after a header of 417: TEXT of the first at 194.
  vanha.replace(417 + 194, 40, QByteArray("\xC4ij\xE4l\xE4").leftJustified(40, ' '));
  QByteArray uusi = vanha;
  uusi[29] = 0;
  uusi.replace(417 + 194, 40, QByteArray("\xC3\x84ij\xC3\xA4l\xC3\xA4").leftJustified(40, ' '));
  test::writeFile(kopiot + QStringLiteral("/pelto.dbf"), uusi);
  test::writeFile(kopiot + QStringLiteral("/pelto.ndx"), ndx);
  test::writeFile(kopiot + QStringLiteral("/pelto.cpg"), "UTF-8");
  const auto entinen = [&] {
    for (const char* p : {"/pelto.dbf", "/pelto.ndx", "/pelto.cpg"}) QFile::remove(tila2 + p);
    test::writeFile(tila2 + QStringLiteral("/pelto.dbf"), vanha);
    test::writeFile(tila2 + QStringLiteral("/pelto.ndx"), ndx);
    test::writeFile(tila2 + QStringLiteral("/pelto.cpg"), "1252");
  };
  const auto luettu = [&] {
    return cad::DrawingTable::open(tila2 + QStringLiteral("/pelto"))->record(1)[cad::Field::Text];
  };
  const QString lahde = kopiot + QStringLiteral("/pelto.dbf");
  for (int n = 1;; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    entinen();
    QString virhe;
    bool palautettu = false;
    std::optional<test::FailOneStep::Step> kohta;
    {
      test::FailOneStep vika(n);
      palautettu = PalautaKartta(lahde, tila2, virhe);
      kohta = vika.failed();
    }
    EXPECT_EQ(luettu(), QStringLiteral("Äijälä"));
    EXPECT_EQ(QDir(tila2).entryList(QDir::Files | QDir::Hidden), kPeltoKoodisivuineen);
    if (!kohta) {
      EXPECT_TRUE(palautettu) << virhe.toStdString();
      EXPECT_EQ(test::readFile(tila2 + QStringLiteral("/pelto.cpg")), QByteArray("UTF-8"));
      break;
    }
    ASSERT_LT(n, 40);
  }

  // Nothing can be written once the records are renamed (after the journal
  // and the index): the code page's name stays the old one until the next
  // start puts it right.
  entinen();
  int uudelleennimetty = 0;
  files::testing::setStepHook([&](test::FailOneStep::Step s) {
    if (s == test::FailOneStep::Step::Renamed) ++uudelleennimetty;
    return uudelleennimetty >= 3 && s != test::FailOneStep::Step::Renamed ? ENOSPC : 0;
  });
  QString virhe;
  EXPECT_FALSE(PalautaKartta(lahde, tila2, virhe));
  files::testing::setStepHook({});
  EXPECT_EQ(test::readFile(tila2 + QStringLiteral("/pelto.dbf")), uusi);
  EXPECT_TRUE(QFileInfo::exists(tila2 + QStringLiteral("/.pelto.kesken")));
  programState().reset();
  EXPECT_EQ(HaeKarttojenJuurikansio(), juuri);
  EXPECT_EQ(luettu(), QStringLiteral("Äijälä"));
  EXPECT_EQ(QDir(tila2).entryList(QDir::Files | QDir::Hidden), kPeltoKoodisivuineen);
}

// The journal a cut restore left is followed only when it is whole and ours:
// cut at any byte or altered, it is dropped and the code page's name is one
// that either map had; anything but a file at its name (a pipe, a link to an
// endless device) is removed unread, never waited on.
TEST_F(MapFiles, OnlyAWholeJournalOfOursNamesTheCodePage) {
  const QString tila2 = juuri + QStringLiteral("/tila2");
  ASSERT_TRUE(QDir().mkpath(tila2));
  const QString cpg = tila2 + QStringLiteral("/pelto.cpg");
  const QString loki = tila2 + QStringLiteral("/.pelto.kesken");
  QByteArray vanha = test::readFile(taulu + QStringLiteral(".dbf"));
  QByteArray uusi = vanha;
  uusi[29] = 0;
  uusi.replace(417 + 194, 40, QByteArray("\xC3\x84ij\xC3\xA4l\xC3\xA4").leftJustified(40, ' '));
  test::writeFile(kopiot + QStringLiteral("/pelto.dbf"), uusi);
  test::writeFile(kopiot + QStringLiteral("/pelto.ndx"), test::readFile(taulu + ".ndx"));
  test::writeFile(kopiot + QStringLiteral("/pelto.cpg"), "UTF-8");
  test::writeFile(tila2 + QStringLiteral("/pelto.dbf"), vanha);
  test::writeFile(tila2 + QStringLiteral("/pelto.ndx"), test::readFile(taulu + ".ndx"));
  test::writeFile(cpg, "1252");
  cad::DrawingTable::open(kopiot + QStringLiteral("/pelto"));  // its stale index made anew
  // Cut after the records' rename: the journal stays.
  int uudelleennimetty = 0;
  files::testing::setStepHook([&](test::FailOneStep::Step s) {
    if (s == test::FailOneStep::Step::Renamed) ++uudelleennimetty;
    return uudelleennimetty >= 3 && s != test::FailOneStep::Step::Renamed ? ENOSPC : 0;
  });
  QString virhe;
  EXPECT_FALSE(PalautaKartta(kopiot + QStringLiteral("/pelto.dbf"), tila2, virhe))
      << virhe.toStdString();
  files::testing::setStepHook({});
  const QByteArray kirjattu = test::readFile(loki);
  ASSERT_FALSE(kirjattu.isEmpty());

  struct Tapaus {
    std::string mika;
    QByteArray tietueet, loki;
    QByteArray merkisto;  // empty: either map's
  };
  std::vector<Tapaus> tapaukset{{"whole, the new records", uusi, kirjattu, "UTF-8"},
                                {"whole, the old records", vanha, kirjattu, "1252"}};
  for (qsizetype n = 0; n < kirjattu.size(); ++n)
    for (const QByteArray& tietueet : {uusi, vanha})
      tapaukset.push_back({"cut to " + std::to_string(n), tietueet, kirjattu.left(n), {}});
  QByteArray muutettu = kirjattu;
  muutettu.replace("5554462d38", "3132353131");  // "UTF-8" as "12511"
  tapaukset.push_back({"a code page altered", uusi, muutettu, {}});
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    test::writeFile(tila2 + QStringLiteral("/pelto.dbf"), t.tietueet);
    test::writeFile(cpg, "1252");
    test::writeFile(loki, t.loki);
    ViimeisteleKansionKopiot(tila2);
    const QByteArray on = test::readFile(cpg);
    if (t.merkisto.isEmpty())
      EXPECT_TRUE(on == "1252" || on == "UTF-8") << on.toStdString();
    else
      EXPECT_EQ(on, t.merkisto);
    EXPECT_FALSE(QFileInfo::exists(loki));
  }

  const auto putki = [](const QString& at) {
    return ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0;
  };
  const auto loputon = [](const QString& at) { return QFile::link("/dev/zero", at); };
  for (const auto& tee : std::vector<std::function<bool(const QString&)>>{putki, loputon}) {
    test::writeFile(cpg, "1252");
    ASSERT_TRUE(tee(loki));
    const int koodi = test::runWithAddressSpaceLimit(long(256) << 20, [&] {
      ::alarm(20);
      ViimeisteleKansionKopiot(tila2);
      struct stat st {};
      return ::lstat(QFile::encodeName(loki).constData(), &st) != 0 && test::readFile(cpg) == "1252"
                 ? 0
                 : 1;
    });
    EXPECT_EQ(koodi, 0) << "-1: it waited or ran out; 1: the journal kept or followed";
    QFile::remove(loki);
  }
}

// A view write of two layers killed at each step in turn, then the map
// backed up or a backup restored over it before the next open: the backup
// holds the old view or the new, never one layer of each, and the restored
// map is the backup's, no old bytes of the killed write put over it.
TEST_F(MapFiles, AViewWriteKilledAtAnyStepThenBackedUpOrRestoredIsWhole) {
  const QString dbf = taulu + QStringLiteral(".dbf");
  const QString varmuus = kopiot + QStringLiteral("/pelto.dbf");
  talteen();
  QString virhe;
  ASSERT_EQ(VarmuuskopioiKartta(taulu, kopiot, virhe), KopioTulos::Valmis);
  const QByteArray varmuuskopio = test::readFile(varmuus);
  ASSERT_TRUE(kirjoitaNakyma(0));
  const QByteArray uusi = test::readFile(dbf);
  ASSERT_NE(uusi, vanha);
  bool valmis = false;
  for (int tappo = 1; tappo < 30 && !valmis; ++tappo) {
    SCOPED_TRACE("killed at step " + std::to_string(tappo));
    ennallaan();
    valmis = kirjoitaNakyma(tappo);
    EXPECT_EQ(VarmuuskopioiKartta(taulu, kopiot, virhe), KopioTulos::Valmis);
    const QByteArray kopio = test::readFile(varmuus);
    EXPECT_TRUE(kopio == vanha || kopio == uusi);

    // A backup of the old view, and one of the new: the new one's records
    // hold what the killed write wrote.
    for (const QByteArray& palautettava : {varmuuskopio, uusi}) {
      ennallaan();
      kirjoitaNakyma(tappo);
      test::writeFile(varmuus, palautettava);
      ASSERT_TRUE(PalautaKartta(varmuus, kansio, virhe)) << virhe.toStdString();
      cad::DrawingTable::open(taulu);
      EXPECT_EQ(test::readFile(dbf), palautettava);
      EXPECT_FALSE(QFileInfo::exists(taulu + QStringLiteral(".dbf-undo")));
    }
  }
  EXPECT_TRUE(valmis);
}

// A map's deletion takes every file of it, what a killed write in place or
// copy left beside it included: nothing of it is left to be read as a
// later map's of the same name.
TEST_F(MapFiles, ADeletedMapLeavesNoFileOfItsOwn) {
  test::writeFile(taulu + QStringLiteral(".dbf-undo"), "undo");
  test::writeFile(kansio + QStringLiteral("/.pelto.kesken"), "kesken");
  PoistaKartanTiedostot(taulu);
  EXPECT_EQ(QDir(kansio).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The plan window's pointing map is copied as every copy of a map: after a
// view write killed at any step, the copy shows the old view or the new, never
// the half-written one.
TEST_F(MapFiles, APointingMapCopiedAfterAKilledViewWriteIsWhole) {
  const QString dbf = taulu + QStringLiteral(".dbf");
  const QString kopio = juuri + QStringLiteral("/temp_N");
  talteen();
  ASSERT_TRUE(kirjoitaNakyma(0));
  const QByteArray uusi = test::readFile(dbf);
  bool valmis = false;
  for (int tappo = 1; tappo < 30 && !valmis; ++tappo) {
    SCOPED_TRACE("killed at step " + std::to_string(tappo));
    ennallaan();
    valmis = kirjoitaNakyma(tappo);
    ASSERT_EQ(KopioiNayttokartta(dbf), kopio);
    const QByteArray nakyma = test::readFile(kopio + QStringLiteral(".dbf"));
    EXPECT_TRUE(nakyma == vanha || nakyma == uusi);
  }
  EXPECT_TRUE(valmis);
}

TEST(MapLinks, LinksByMapAndFarm) {
  test::TempProgramFolder ohjelma;
  const QString juuri = HaeKarttojenJuurikansio();
  const QString a = juuri + QStringLiteral("/tila1/a.dbf");
  const QString b = juuri + QStringLiteral("/tila1/b.dbf");
  colKartanAvaimet l;
  LisaaKartanLiitos(l, 1, a, QStringLiteral("F0000001"));
  LisaaKartanLiitos(l, 2, b, QStringLiteral("F0000001"));
  LisaaKartanLiitos(l, 3, a, QStringLiteral("F0000002"));
  QStringList kartat;
  SuunnitelmanKarttojenNimet(l, kartat);
  EXPECT_EQ(kartat, QStringList({a, b}));
  EXPECT_EQ(PalautaLiitettyTila(l), QStringLiteral("tila1"));

  std::int32_t avain = 0;
  QString kartta = a, polygoni = QStringLiteral("f0000002");
  EXPECT_TRUE(PalautaLiitetynKentat(l, avain, kartta, polygoni));  // key without case
  EXPECT_EQ(avain, 3);
  kartta = a.toUpper();
  EXPECT_FALSE(PalautaLiitetynKentat(l, avain, kartta, polygoni));  // path exactly

  EXPECT_EQ(PuraKaikkiKartanLiitokset(l, a.toUpper()), 0);
  EXPECT_EQ(PuraKaikkiKartanLiitokset(l, a), 2);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].lFKeyLohko, 2);
  EXPECT_TRUE(PoistaKaikkiLiitokset(l));
  EXPECT_TRUE(l.empty());
  EXPECT_EQ(PalautaLiitettyTila(l), QString());
}

TEST(MapWindowState, RecentMapsNewestFirstOnceEach) {
  QStringList kartat{QStringLiteral("/vanha")};
  MuodostaTiedostovalikko(kartat, {QStringLiteral("/r/t/A.dbf"), QStringLiteral("/r/t/B.DBF"),
                                   QStringLiteral("/r/t/C")});
  EXPECT_EQ(kartat, QStringList({"/r/t/C", "/r/t/B", "/r/t/A"}));
  LisaaViimeisiinKarttoihin(kartat, QStringLiteral("/r/t/A"));
  EXPECT_EQ(kartat, QStringList({"/r/t/A", "/r/t/C", "/r/t/B"}));
  MuodostaTiedostovalikko(kartat, {});
  EXPECT_TRUE(kartat.isEmpty());
}

TEST(MapWindowState, InformationAndPreconditionTexts) {
  EXPECT_EQ(KartanTiedot({}, {}, false, 0, 0, false),
            QStringLiteral("Kartta: ?\nTaustakartta: ?\nMittakaavaa ei ole asetettu."));
  EXPECT_EQ(KartanTiedot(QStringLiteral("/r/t/pelto"), QStringLiteral("/r/t/p.bmp"), true, 400,
                         200.5, true),
            QStringLiteral("Kartta: /r/t/pelto.dbf\nTaustakartta: /r/t/p.bmp\nKartan mitat: "
                           "leveys 400 m, korkeus 200,5 m"));
  EXPECT_EQ(KartanPuute(true, false, false, true, true, true),
            QStringLiteral("Taustakarttaa ei ole. Hae kartalle tausta välilehdeltä \"Kartta\""));
  EXPECT_EQ(KartanPuute(true, true, false, true, true, false), QString());
  EXPECT_EQ(KartanPuute(false, false, false, true, true, true),
            QStringLiteral("Ohjelmalla ei ole käsiteltävää karttaa. Hae kartta välilehdeltä "
                           "\"Kartta\""));
}

TEST(MapLock, AnotherRunningCopyHoldsTheMaps) {
  test::TempProgramFolder ohjelma;
  ASSERT_FALSE(HaeKarttojenJuurikansio().isEmpty());
  int valmis[2];
  ASSERT_EQ(::pipe(valmis), 0);
  const pid_t lapsi = ::fork();
  if (lapsi == 0) {
    ::close(valmis[0]);
    const char ok = KarttaToisenKopionKaytossa() ? '0' : '1';
    (void)!::write(valmis[1], &ok, 1);
    for (;;) ::pause();
  }
  ::close(valmis[1]);
  char ok = 0;
  ASSERT_EQ(::read(valmis[0], &ok, 1), 1);
  ::close(valmis[0]);
  EXPECT_EQ(ok, '1');
  EXPECT_TRUE(KarttaToisenKopionKaytossa());
  test::killChild(lapsi);
  // A copy that ended leaves a stale lock that the next use takes over.
  EXPECT_FALSE(KarttaToisenKopionKaytossa());
  EXPECT_FALSE(KarttaToisenKopionKaytossa());
}
