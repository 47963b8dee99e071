// SPDX-License-Identifier: MIT
#pragma once
// A program folder, last year's plan with two parcels and a fresh new plan
// file, with the option dialogs answered from the fixture's fields.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "frame/RollOverQuestions.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"

namespace ralvo::test {

// Parcels 5 "Koti" (planned this year, limed, one sample) and 9 "Ranta" (two
// samples), each with a bookkeeping row; a farm with a stated mode and
// options and two memos.
inline const char* const kVanhaSuunnitelma = R"(
INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, laidunvyohyke, sSuunnittelutapa,
                  iVahennettyLannoitus, iLaajaperainenNurmituotanto, fdtxtTamanVuodenMemo,
                  fdtxtEdVuodenMemo)
  VALUES ('Koetila', '2025', 1, 2, 'Tarkennettu', 1, 2, 'tämä vuosi', 'viime vuosi');
INSERT INTO LOHKOT (keyLohko, Lohko, perLohTunnus, kasvuLohTunnus, Pala, fKeyTamaVuosi,
                    tauluTamaVuosi, fKeyVilja, fKeyKalSu, edVuodenN, edVuodenP, edVuodenK,
                    edVuodenYmpN, edVuodenYmpP)
  VALUES (5, 'Koti', '123-45', 'A', 2.5, 3, 'VILJA', 3, 2, -7, -8, -9, -10, -11),
         (9, 'Ranta', '123 - 46', 'B', 1.5, 0, 'UUSI ', 0, 0, -1, -2, -3, -4, -5);
INSERT INTO VILJA (keyVilja, fKeyLohko, mikaVuosi) VALUES (3, 5, 'Tama vuosi');
INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, Numero)
  VALUES (5, 1, -1, '101'), (9, 1, -1, '102'), (9, 2, 0, '103');
INSERT INTO KIRJANPITO (fKeyLohko, kasvilaji, siirtyvaN, siirtyvaP, siirtyvaK, siirtyvaYmpN,
                        siirtyvaYmpP, txtKalkittuVuonna, txtHivViimeksi, txtSuojakaista,
                        chkPiennar, sTasauksenAlVuosi, sMPanoTamaVuosi)
  VALUES (5, 'Ohra', '+12', '-3', '0', '0', '0', '2020', '2019', '3 m', -1, '2022', 'muistiin'),
         (9, 'Kaura', '1', '1', '1', '1', '1', '', '', '', 0, '', '');
)";

struct RollOver : ::testing::Test {
  TempProgramFolder folder;
  QTemporaryDir dir;
  QString vanha;
  QString uusi;
  MessageScript boxes;

  std::int16_t liitosvastaus = 1;
  QString vuosi = QStringLiteral("2026");
  tHistoriavalinnat valinnat;
  int vuosiKysytty = 0;
  int varoituksia = 0;

  RollOver() {
    asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
    vanha = plan(QStringLiteral("vanha.s90"));
    uusi = plan(QStringLiteral("uusi.s90"));
    rawSql(vanha, QString::fromUtf8(kVanhaSuunnitelma));
    tValintaikkunat& k = valintaikkunat();
    k.siirretaankoKartanLiitokset = [this] { return liitosvastaus; };
    k.kysyVuosi = [this] {
      ++vuosiKysytty;
      return vuosi;
    };
    k.kysyHistoriasiirrot = [this] { return valinnat; };
    k.naytaVaroitus = [this] { ++varoituksia; };
  }
  ~RollOver() override {
    valintaikkunat() = {};
    db::testing::failAtWrite(0);
    db::closeIdleConnections();
  }

  QString plan(const QString& name) const {
    const QString path = QDir(dir.path()).filePath(name);
    EXPECT_TRUE(QFile::copy(TempPlan::dataFile(QStringLiteral("suunR90.db")), path));
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    return path;
  }

  // One column of every row of a query, as texts joined by "|".
  static QString column(const QString& path, const QString& sql) {
    db::Database d(path);
    db::Recordset rs = d.openQuery(sql);
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
      out << (rs.field(0).isNull() ? QStringLiteral("<null>") : rs.field(0).toText());
    return out.join(QLatin1Char('|'));
  }
};

}  // namespace ralvo::test
