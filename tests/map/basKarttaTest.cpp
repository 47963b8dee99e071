// SPDX-License-Identifier: MIT
// The map store: a new map's records, settings and layer formats, the farm
// folders and file lists, and the keys of new polygons.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>

#include "map/KartanLiitokset.h"
#include "map/KartanTiedostot.h"
#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_muokkaus.h"
#include "planwindow/PlanWindowState.h"
#include "platform/cad/CadCanvas.h"
#include "support/MessageScript.h"
#include "support/TempProgramFolder.h"

using namespace ralvo;

namespace {

// Gives each test a fresh map PELTO in the farm folder tila1, under the map root of a temporary
// program folder. The tests share no map files, so they may change or delete records freely.
// kartta is the path with its extension and taulu the same path without it, the form the table
// routines are given here.
class MapStore : public ::testing::Test {
 protected:
  void SetUp() override {
    juuri = HaeKarttojenJuurikansio();
    ASSERT_FALSE(juuri.isEmpty());
    // The farm folder is made before the map that is created in it.
    QDir(juuri).mkdir(QStringLiteral("tila1"));
    kartta = LuoKarttatietokanta(c, QStringLiteral("PELTO.dbf"), juuri + QStringLiteral("/tila1"));
    taulu = QDir(juuri).filePath(QStringLiteral("tila1/PELTO"));
  }

  struct Rivi {
    QString section, id, descr, ecolor, eline, vx1, vy1, text;
    bool operator==(const Rivi&) const = default;
  };
  // Reads the whole table in record order through slot 1 and leaves the slot empty. A test that
  // has a table open must therefore open it again after calling this. Element n of the result is
  // record n + 1.
  std::vector<Rivi> rivit() {
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    std::vector<Rivi> r;
    for (c.GoFirstRecord(); !c.IsEndOfTable(); c.Skip(1)) {
      auto f = [&](const char* n) { return c.GetField(QLatin1String(n)); };
      r.push_back({f("SECTION"), f("ID"), f("DESCR"), f("ECOLOR"), f("ELINE"), f("VX1"), f("VY1"),
                   f("TEXT")});
    }
    c.UseTable({});
    return r;
  }

  // The folder is declared before the canvas, so it exists before the canvas is used and is
  // destroyed after it.
  test::TempProgramFolder kansio;
  cad::CadCanvas c;
  QString juuri, kartta, taulu;
};

}  // namespace

TEST_F(MapStore, NewMapHoldsItsRecordsInCreationOrder) {
  EXPECT_EQ(kartta, QDir(juuri).filePath(QStringLiteral("tila1/PELTO.dbf")));
  const std::vector<Rivi> odotettu = {
      {"L", "0", "0", "7", "1", "", "", ""},
      {"L", "1", "LOHKOT", "5", "1", "", "", ""},
      {"L", "2", "ESTEET", "1", "1", "", "", ""},
      {"L", "3", "VIIVAT", "5", "2", "", "", ""},
      {"L", "4", "LOHKOT_TXT", "7", "2", "", "", ""},
      {"L", "5", "LANNOITUS_TXT", "7", "2", "", "", ""},
      {"L", "6", "LANTA_TXT", "7", "2", "", "", ""},
      {"L", "7", "HOITO_TXT", "7", "2", "", "", ""},
      {"L", "8", "KORJUU_TXT", "7", "2", "", "", ""},
      {"L", "9", "VAPAA_TXT", "7", "2", "", "", ""},
      {"V", "1", "kartan_tiedot_1", "", "", "0", "0", ""},
      {"V", "2", "kartan_tiedot_2", "", "", "0", "0", ""},
      {"V", "3", "kartan_tiedot_3", "", "", "0", "0", ""},
      {"V", "4", "kartan_tiedot_4", "", "", "0", "0", ""},
      {"V", "5", "polyg_taytto", "", "", "7", "3", ""},
      {"V", "6", "font_size", "", "", "21", "12", ""},
      {"S", "0", "STANDARD", "0", "400", "1", "", "Arial"},
  };
  EXPECT_EQ(rivit(), odotettu);
  // The length of the text field limits what a label or a stored path can hold, so a new map must
  // get the full 40 characters.
  EXPECT_EQ(LueTekstikentanPituus(c, taulu), 40);
  double leveys = -1, korkeus = -1;
  EXPECT_FALSE(LueKartanMitat(c, taulu, leveys, korkeus));  // size not set
  // This call takes the height before the width, the reverse of LueKartanMitat above. It also
  // succeeds for a size of 0, which LueKartanMitat reports as not set.
  EXPECT_TRUE(LueKartanKoko(true, c, taulu, korkeus, leveys));
  EXPECT_EQ(leveys, 0);
  // The old value shows that a map without a background returns true and clears the name.
  QString tausta = QStringLiteral("x");
  EXPECT_TRUE(LueTaustakartanNimi(c, taulu, tausta));
  EXPECT_EQ(tausta, QString());
  EXPECT_EQ(QDir(juuri + QStringLiteral("/tila1")).entryList(QDir::Files),
            QStringList({QStringLiteral("PELTO.cpg"), QStringLiteral("PELTO.dbf"),
                         QStringLiteral("PELTO.ndx")}));
}

TEST_F(MapStore, SettingsAreWrittenFieldByFieldAndLayersFoundByTheirExactName) {
  // KirjoitaAsetus writes to the table open in the canvas, so the map is opened first. The reading
  // routines are given the path instead, and the table is closed before they are called.
  ASSERT_TRUE(AvaaKarttataulu(taulu, 1, c));
  EXPECT_TRUE(KirjoitaAsetus(c, QStringLiteral("1"), QStringLiteral("800"), {}, {}, {}, {},
                             QStringLiteral("/kuvat/pelto.bmp")));
  // Only the settings, section V, are searched: a layer with ID 9 exists, but no setting does.
  EXPECT_FALSE(KirjoitaAsetus(c, QStringLiteral("9"), QStringLiteral("1"), {}));
  c.UseTable({});
  double leveys = 0, korkeus = 0;
  EXPECT_FALSE(LueKartanMitat(c, taulu, leveys, korkeus));  // the height is still 0
  ASSERT_TRUE(AvaaKarttataulu(taulu, 1, c));
  // An empty argument leaves its field alone. The width 800 and the background path from the first
  // write are therefore still there when the height is added.
  KirjoitaAsetus(c, QStringLiteral("1"), {}, QStringLiteral("600.5"));
  c.UseTable({});
  EXPECT_TRUE(LueKartanMitat(c, taulu, leveys, korkeus));
  EXPECT_EQ(leveys, 800);
  EXPECT_EQ(korkeus, 600.5);
  QString tausta;
  EXPECT_TRUE(LueTaustakartanNimi(c, taulu, tausta));
  EXPECT_EQ(tausta, QStringLiteral("/kuvat/pelto.bmp"));

  bool avaa = true;
  // HaeKerroksenTunnus ignores spaces around the name but not its case, while
  // KerroksenTunnusNimella below also refuses a trailing space.
  EXPECT_EQ(HaeKerroksenTunnus(taulu, QStringLiteral(" ESTEET "), c, avaa), QStringLiteral("2"));
  EXPECT_EQ(HaeKerroksenTunnus(taulu, QStringLiteral("lohkot"), c, avaa), QString());
  EXPECT_EQ(KerroksenTunnusNimella(taulu, QStringLiteral("VIIVAT"), c), QStringLiteral("3"));
  EXPECT_EQ(KerroksenTunnusNimella(taulu, QStringLiteral("VIIVAT "), c), QString());
  EXPECT_EQ(KerroksenNimi(true, taulu, c, QStringLiteral("9")), QStringLiteral("VAPAA_TXT"));
  EXPECT_EQ(c.tablePath(), QString());  // every routine left slot 1 empty
}

TEST_F(MapStore, LayerFormatsKeepAHiddenLayerHiddenAndTheFillsInRecordFive) {
  // This list lives outside the fixture and is not rebuilt for each test, so the test sets it
  // rather than relying on its contents.
  gKarttakerrokset = {kLohkot, kEsteet, kViivat};
  bool tulos = false;
  // Only VIIVAT is shown, which turns LOHKOT off before its format is saved. A hidden layer is
  // marked by a negative ECOLOR.
  EXPECT_TRUE(NaytaKerrokset(tulos, taulu, 1, c, true, {kViivat}, true));
  EXPECT_TRUE(tulos);
  EXPECT_TRUE(TallennaKerroksenMuotoilu(true, c, taulu, kLohkot, 3, 2, 5));
  EXPECT_TRUE(TallennaKerroksenMuotoilu(true, c, taulu, kViivat, 9, 1, 4));
  int vari = 0, viiva = 0, taytto = -9;
  EXPECT_TRUE(LueKerroksenMuotoilu(true, c, taulu, kLohkot, vari, viiva, taytto));
  // The colour comes back as 3 although the table holds -3: the sign carries the visibility and is
  // not part of the colour.
  EXPECT_EQ(std::tie(vari, viiva, taytto), std::make_tuple(3, 2, 5));
  // The value -9 shows whether the fill was written. VIIVAT has no fill of its own, so its read
  // leaves the variable untouched.
  taytto = -9;
  EXPECT_TRUE(LueKerroksenMuotoilu(true, c, taulu, kViivat, vari, viiva, taytto));
  EXPECT_EQ(std::tie(vari, viiva, taytto), std::make_tuple(9, 1, -9));
  EXPECT_FALSE(LueKerroksenMuotoilu(true, c, taulu, QStringLiteral("lohkot"), vari, viiva, taytto));
  const auto r = rivit();
  EXPECT_EQ(r[1].ecolor, QStringLiteral("-3"));  // LOHKOT stays off
  EXPECT_EQ(r[3].ecolor, QStringLiteral("9"));
  // VX1 took the fill 5 saved for LOHKOT and VY1 still holds the 3 from creation, which gives "53"
  // when joined. The 4 passed with VIIVAT was not stored anywhere here.
  EXPECT_EQ(r[14].vx1 + r[14].vy1, QStringLiteral("53"));  // VIIVAT left record 5 alone

  // Without record "5": fill 7 for parcels and obstacles, 0 for the rest.
  ASSERT_TRUE(AvaaKarttataulu(taulu, 1, c));
  // Records are counted from 1, so number 15 is the polyg_taytto row that rivit() returns as
  // element 14.
  c.GoToRecord(15);
  c.DeleteCurrentRecord();
  // Without the record all three layers read back fill 7, and saving the fills fails because there
  // is no record to hold them.
  EXPECT_EQ(HaeKerroksenTaytto(c, taulu, kLohkot), 7);
  EXPECT_EQ(HaeKerroksenTaytto(c, taulu, kEsteet), 7);
  EXPECT_EQ(HaeKerroksenTaytto(c, taulu, kViivat), 7);
  EXPECT_FALSE(TallennaTaytot(c));
  c.UseTable({});
}

TEST_F(MapStore, FiguresAreReadAndWrittenByLayerAndKey) {
  // Naming the layer here makes it current, so the polygon drawn next belongs to LOHKOT, whose ID
  // is 1. The read with layer ID 2 must miss it although the key exists.
  ASSERT_TRUE(AvaaKarttataulu(taulu, 1, c, kLohkot));
  c.BeginPolygon(QStringLiteral("F0000000"), 7, {});
  for (const QPointF p : {QPointF(0, 0), QPointF(4, 0), QPointF(4, 3)}) c.AddVertex(p.x(), p.y());
  c.EndPolygon(QStringLiteral("F0000000"), 2, 0.0, 0.0);
  c.UseTable({});
  Kuviontietue t;
  EXPECT_FALSE(LueKuviontietue(true, taulu, c, QStringLiteral("2"), QStringLiteral("F0000000"), t));
  ASSERT_TRUE(LueKuviontietue(true, taulu, c, QStringLiteral("1"), QStringLiteral("F0000000"), t));
  // The value is the triangle's area, 4 x 3 / 2 = 6.
  EXPECT_EQ(t.vy2, QStringLiteral("6"));
  // Fields left unset in the change are not written, which is why the area is still 6 after the
  // colour and description have changed.
  Kuviontietue muutos;
  muutos.ecolor = QStringLiteral("3");
  muutos.descr = t.descr.left(10) + QStringLiteral("0");
  EXPECT_TRUE(KirjoitaKuviontietue(true, taulu, c, QStringLiteral("1"), QStringLiteral("F0000000"),
                                   muutos));
  ASSERT_TRUE(LueKuviontietue(true, taulu, c, QStringLiteral("1"), QStringLiteral("F0000000"), t));
  EXPECT_EQ(t.ecolor + QStringLiteral("|") + t.descr + QStringLiteral("|") + t.vy2,
            QStringLiteral("3|POLYGON   0|6"));
}

// A key once given is never given again on that map: not after its figure
// is deleted, not after the map is read again from the disk; a map without
// the record of the highest given (as earlier versions wrote them) counts
// from its highest key, and keeps that before its first delete. Past the
// last key one that no figure holds is taken again, in words.
TEST_F(MapStore, NewPolygonsTakeAKeyNeverGivenOnTheMap) {
  // A polygon without vertices is enough here, since its records alone take the key.
  const auto kuvio = [&](const char* k) {
    c.BeginPolygon(QLatin1String(k), 7, {});
    c.EndPolygon(QLatin1String(k), 2, 0.0, 0.0);
  };
  // A failed ASSERT inside a lambda leaves only the lambda, so the test itself would go on.
  const auto avaa = [&] { ASSERT_TRUE(AvaaKarttataulu(taulu, 1, c, kLohkot)); };
  avaa();
  EXPECT_EQ(UusiMonikulmionAvain(c), QStringLiteral("F0000000"));
  kuvio("F0000000");
  c.UseTable({});
  avaa();
  EXPECT_EQ(UusiMonikulmionAvain(c), QStringLiteral("F0000001"));
  kuvio("F0000001");
  c.UseTable({});
  // The delete is given the path and opens the map itself, so the table is closed before it and
  // opened again after it.
  ASSERT_TRUE(PoistaKuvio(true, taulu, c, QStringLiteral("F0000001")));
  avaa();
  EXPECT_EQ(UusiMonikulmionAvain(c), QStringLiteral("F0000002"));  // not the deleted F0000001
  {
    // Past the bound a key no figure holds is taken again, told.
    test::MessageScript viestit;
    viestit.acceptAll();
    // With the bound at 2 no unused number remains. F0000000 is still drawn, so the freed F0000001
    // is the one taken, and the user is told once.
    EXPECT_EQ(UusiMonikulmionAvain(c, 2), QStringLiteral("F0000001"));
    EXPECT_EQ(viestit.texts().filter(QStringLiteral("käytetään nyt uudelleen")).size(), 1);
  }
  c.UseTable({});

  // A map of the earlier layout: no record, F0000000 and F0000004 drawn by it.
  ASSERT_TRUE(QFile::remove(kartta));
  ASSERT_TRUE(QFile::remove(taulu + QStringLiteral(".ndx")));
  LuoKarttatietokanta(c, QStringLiteral("PELTO.dbf"), juuri + QStringLiteral("/tila1"));
  avaa();
  kuvio("F0000000");
  kuvio("F0000004");
  c.UseTable({});
  // Deletes the figure with the highest key before any new key has been asked for. The delete must
  // store 4 as the highest first, or the next key would be F0000001 instead of F0000005.
  ASSERT_TRUE(PoistaKuvio(true, taulu, c, QStringLiteral("F0000004")));
  avaa();
  EXPECT_EQ(UusiMonikulmionAvain(c), QStringLiteral("F0000005"));
  // Another program's figure above the record counts too.
  kuvio("F0000009");
  // The stored highest is below 9 here, so the keys in the table must be read as well. The number
  // is decimal: 9 is followed by 10.
  EXPECT_EQ(UusiMonikulmionAvain(c), QStringLiteral("F0000010"));
  c.UseTable({});
  const std::vector<Rivi> r = rivit();
  // A new map has six settings, and the record of the highest key makes seven. A larger count
  // would mean that a new record was added instead of the old one being updated.
  EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const Rivi& x) { return x.section == "V"; }), 7);
}

// The farm of a map path, as every farm check of the links takes it: its
// folder under this program folder's map root, or under the map root of the
// folder this one was copied from, whose paths the plan's links keep.
TEST_F(MapStore, AMapsFarmIsItsFolderUnderAMapRootWhereverTheRootIs) {
  // A map root beside this program folder, ending in r_kartat. The test never creates it, so the
  // farm has to be worked out from the path alone.
  const QString muualla = QDir::cleanPath(juuri + QStringLiteral("/../../vanha/r_kartat"));
  const struct {
    QString polku;
    // An empty name means no farm: a map directly in the root has none, and neither does one whose
    // path contains no map root.
    const char* tila;
  } tapaukset[] = {
      {kartta, "tila1"},
      {muualla + QStringLiteral("/tila1/PELTO.dbf"), "tila1"},
      {muualla + QStringLiteral("/PELTO.dbf"), ""},
      {QStringLiteral("/muualla/tila1/PELTO.dbf"), ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.polku.toStdString());
    EXPECT_EQ(HaeKartanTila(t.polku), QLatin1String(t.tila));
  }
  colKartanAvaimet liitokset;
  LisaaKartanLiitos(liitokset, 1, muualla + QStringLiteral("/tila1/PELTO.dbf"),
                    QStringLiteral("F0000000"));
  EXPECT_EQ(PalautaLiitettyTila(liitokset), QStringLiteral("tila1"));
}

TEST_F(MapStore, FarmsAndFilesAreListedFromTheFolders) {
  EXPECT_EQ(HaeKartanTila(kartta), QStringLiteral("tila1"));
  EXPECT_EQ(HaeKartanTila(QDir(juuri).filePath(QStringLiteral("PELTO.dbf"))), QString());
  // Only the forward slash separates folders here, so a dot or a backslash stays part of the
  // farm's name.
  EXPECT_EQ(HaeKartanTila(QDir(juuri).filePath(QStringLiteral("a.b\\c/PELTO.dbf"))),
            QStringLiteral("a.b\\c"));
  EXPECT_EQ(HaeKartanTila(QStringLiteral("/muualla/tila1/PELTO.dbf")), QString());

  // Backup is a folder in the root but not a farm, and the helper map made next adds only files,
  // so the count stays at tila1 and tila2.
  for (const char* d : {"Backup", "tila2"}) QDir(juuri).mkdir(QLatin1String(d));
  ASSERT_TRUE(LuoApukartta(QDir(juuri).filePath(QLatin1String(kApukarttaPiirto)), 2, c));
  c.UseTable({});
  QStringList tilat;
  EXPECT_EQ(HaeTilakansiot(juuri, tilat), 2);
  tilat.sort();
  EXPECT_EQ(tilat, QStringList({QStringLiteral("tila1"), QStringLiteral("tila2")}));

  QFile(juuri + QStringLiteral("/tila1/kuva.BMP")).open(QIODevice::WriteOnly);
  // A folder whose name ends like a map must not be listed as one.
  QDir(juuri).mkdir(QStringLiteral("tila1/vanha.dbf"));
  QStringList kartat, kuvat;
  int lkm = 0, kuvia = 0;
  // The extensions are matched without regard to case: .DBF finds PELTO.dbf and .bmp finds
  // kuva.BMP.
  EXPECT_TRUE(HaeTiedostot(juuri + QStringLiteral("/tila1"), QStringLiteral(".DBF"), kartat, lkm,
                           QStringLiteral(".bmp"), kuvat, kuvia));
  EXPECT_EQ(kartat, QStringList({QStringLiteral("PELTO.dbf")}));
  EXPECT_EQ(kuvat, QStringList({QStringLiteral("kuva.BMP")}));
  EXPECT_EQ(lkm + kuvia, 2);

  test::MessageScript viestit;
  viestit.acceptAll();
  // The list still holds PELTO.dbf from the call above, so the next check also shows that a failed
  // search clears it.
  EXPECT_FALSE(HaeTiedostot(juuri + QStringLiteral("/eiole"), QStringLiteral(".DBF"), kartat, lkm));
  EXPECT_TRUE(kartat.isEmpty());
  EXPECT_EQ(HaeTilakansiot(juuri + QStringLiteral("/eiole"), tilat), 0);
  EXPECT_TRUE(viestit.texts().first().contains(QStringLiteral("'Kartta'")));
  EXPECT_TRUE(viestit.texts().first().endsWith(QStringLiteral("Virheen numero:  76")));
  // The messages come in call order: the first is from the file search and this one from the farm
  // search, which returns 0 for the missing root.
  EXPECT_EQ(viestit.texts()[1], QStringLiteral("Karttakansio on poistettu kiintolevyltä"));
}

// Another program's file, not this program's fault: told in words naming it.
TEST_F(MapStore, ATableThatIsNotAMapIsRefusedNamingItNotAsAProgramError) {
  const QString vieras = QDir(juuri).filePath(QStringLiteral("tila1/VIERAS"));
  QFile f(vieras + QStringLiteral(".dbf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Fourteen bytes of plain text are too short for a dBASE table header, so the file is recognised
  // as foreign despite its extension.
  f.write("ei karttataulu");
  f.close();
  test::MessageScript viestit;
  viestit.acceptAll();
  EXPECT_FALSE(AvaaKarttataulu(vieras, 1, c));
  ASSERT_EQ(viestit.count(), 1);
  EXPECT_TRUE(
      viestit.lastText().contains(QStringLiteral("Tiedosto VIERAS.dbf ei ole karttataulu.")));
  EXPECT_FALSE(viestit.lastText().startsWith(QStringLiteral("Virhe ohjelman toiminnassa")));
  // The map itself is valid here; naming a layer it lacks is enough to refuse the opening.
  EXPECT_FALSE(AvaaKarttataulu(taulu, 1, c, QStringLiteral("EIOLE")));
  // The display copy goes to the map root, not to the farm folder, and its path is returned
  // without an extension. A source that does not exist gives an empty path and a message.
  EXPECT_EQ(KopioiNayttokartta(kartta), QDir(juuri).filePath(QStringLiteral("temp_N")));
  EXPECT_EQ(KopioiNayttokartta(vieras + QStringLiteral("x.dbf")), QString());
  EXPECT_TRUE(viestit.lastText().endsWith(QStringLiteral("Näyttötoimintoa ei voida käyttää.")));
}
