// SPDX-License-Identifier: MIT
// The map's formats read and written as one set.
#include <gtest/gtest.h>

#include <QDir>

#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_muotoilut.h"
#include "platform/cad/CadCanvas.h"
#include "support/MessageScript.h"
#include "support/TempProgramFolder.h"

using namespace ralvo;

namespace {

// Builds a fresh program folder with one farm folder and a new map table for each test, then
// writes and reads the map's formats through the table's path without its extension. The folder
// member stands before the canvas, so it is made first and removed last.
class MapFormats : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString juuri = HaeKarttojenJuurikansio();
    QDir(juuri).mkdir(QStringLiteral("tila1"));
    LuoKarttatietokanta(c, QStringLiteral("PELTO.dbf"), juuri + QStringLiteral("/tila1"));
    taulu = QDir(juuri).filePath(QStringLiteral("tila1/PELTO"));
  }
  test::TempProgramFolder kansio;
  cad::CadCanvas c;
  QString taulu;
};

}  // namespace

// The set is read before it is changed, so a field the test does not touch goes back with its
// stored value; the strike-through flag shows this by staying false beside three set ones.
TEST_F(MapFormats, WrittenFormatsReadBack) {
  tKartanMuotoilut m;
  ASSERT_TRUE(LueKartanMuotoilut(c, taulu, m));
  m.lohkonVari = 3;
  m.lohkonTaytto = 2;
  m.esteenMuoto = -3;
  m.viivanVari = 11;
  m.tyyli.fontti = QStringLiteral("Courier New");
  m.tyyli.vari = 9;
  m.tyyli.lihavoitu = m.tyyli.kursivoitu = m.tyyli.alleviivattu = true;
  ASSERT_TRUE(TallennaKartanMuotoilut(c, taulu, m));
  tKartanMuotoilut luettu;
  ASSERT_TRUE(LueKartanMuotoilut(c, taulu, luettu));
  EXPECT_EQ(luettu.lohkonVari, 3);
  EXPECT_EQ(luettu.lohkonTaytto, 2);
  EXPECT_EQ(luettu.esteenMuoto, -3);
  EXPECT_EQ(luettu.viivanVari, 11);
  EXPECT_EQ(luettu.tyyli.fontti, QStringLiteral("Courier New"));
  EXPECT_EQ(luettu.tyyli.vari, 9);
  EXPECT_TRUE(luettu.tyyli.lihavoitu && luettu.tyyli.kursivoitu && luettu.tyyli.alleviivattu);
  EXPECT_FALSE(luettu.tyyli.yliviivattu);
}

TEST_F(MapFormats, AFailedWriteLeavesEveryFormatAsItWas) {
  tKartanMuotoilut alussa;
  ASSERT_TRUE(LueKartanMuotoilut(c, taulu, alussa));
  // A map whose text style record is gone: the layers written before it
  // must not stay written.
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  for (c.GoFirstRecord(); !c.IsEndOfTable(); c.Skip(1))
    if (c.GetField(QStringLiteral("SECTION")) == QLatin1String("S")) c.DeleteCurrentRecord();
  c.PackTable();
  c.UseTable({});
  test::MessageScript viestit;
  viestit.acceptAll();
  tKartanMuotoilut m = alussa;
  // The new colour must differ from the stored one: a stored 3 gives 4, any other value gives 3.
  // With equal colours the checks below would pass even if nothing were rolled back.
  m.lohkonVari = alussa.lohkonVari == 3 ? 4 : 3;
  m.viivanVari = alussa.viivanVari == 3 ? 4 : 3;
  EXPECT_FALSE(TallennaKartanMuotoilut(c, taulu, m));
  int vari = 0, muoto = 0, taytto = 0;
  // The layers are read one by one because the reader of the whole set fails without the style
  // record.
  ASSERT_TRUE(LueKerroksenMuotoilu(true, c, taulu, kLohkot, vari, muoto, taytto));
  EXPECT_EQ(vari, alussa.lohkonVari);
  ASSERT_TRUE(LueKerroksenMuotoilu(true, c, taulu, kViivat, vari, muoto, taytto));
  EXPECT_EQ(vari, alussa.viivanVari);
  // Without the style nothing is read for the dialog.
  EXPECT_FALSE(LueKartanMuotoilut(c, taulu, m));
}
