// SPDX-License-Identifier: MIT
#pragma once
// A plan with four parcels open in the plan window and two maps of the farm
// "koti": "pelto" with a large parcel figure, a smaller one inside it and a
// third apart, and "niitty" with one figure of the same key as the first.

#include <QDir>
#include <QListWidget>

#include "frame/forms/Ohjelma.h"
#include "map/Karttaikkuna.h"
#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_muokkaus.h"
#include "map/basKartta_tausta.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/cad/CadCanvas.h"
#include "support/BmpFiles.h"
#include "support/MessageScript.h"
#include "support/Nelio.h"
#include "support/TempPlan.h"
#include "support/forms/PlanWindowFixture.h"

namespace ralvo::test {

class KarttaJaSuunnitelma : public PlanWindowFixture {
 protected:
  void SetUp() override {
    PlanWindowFixture::SetUp();
    gKuvionVilkutusTauko = nullptr;
    gKarttaikkuna.reset();
    rawSql(polku,
           "INSERT INTO LOHKOT (keyLohko, Lohko, Pala, perLohTunnus, kasvuLohTunnus, "
           "tauluTamaVuosi) VALUES "
           "(1, 'Kotipelto', 2.5, '123', '1', 'UUSI '), (2, 'Isopelto', 9, '124', '1', 'UUSI '),"
           "(3, 'Pikkupelto', 1, '125', '1', 'UUSI '), (4, 'Niitty', 3, '126', '1', 'UUSI ');"
           "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES "
           "(1, 1, -1), (2, 1, -1), (3, 1, -1), (4, 1, -1);"
           "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1), (2), (3), (4);"
           "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, sSuunnittelutapa, "
           "iVahennettyLannoitus, iLaajaperainenNurmituotanto) VALUES "
           "('Koetila', '2026', 1, 'Tarkennettu', 1, 2);");
    kytke();
    MessageScript hiljaa;
    hiljaa.acceptAll();
    ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
    suunnitelma = ikkuna();
    ASSERT_NE(suunnitelma, nullptr);
    const QString juuri = HaeKarttojenJuurikansio();
    QDir(juuri).mkdir(QStringLiteral("koti"));
    pelto = teeKartta(juuri + QStringLiteral("/koti"), QStringLiteral("pelto"),
                      {{0, 0, 300}, {50, 50, 100}, {400, 0, 100}});
    niitty = teeKartta(juuri + QStringLiteral("/koti"), QStringLiteral("niitty"), {{0, 0, 300}});
  }
  void TearDown() override {
    gKuvionVilkutusTauko = nullptr;
    PlanWindowFixture::TearDown();
  }

  // The plan window's hooks a test needs, set before the plan opens.
  virtual void kytke() {}

  struct Nelio {
    double x, y, s;
  };
  // A map with a background and parcel figures F0000000, F0000001, ...
  static QString teeKartta(const QString& kansio, const QString& nimi,
                           const std::vector<Nelio>& nelio) {
    cad::CadCanvas c;
    LuoKarttatietokanta(c, nimi + QStringLiteral(".dbf"), kansio);
    const QString taulu = kansio + QLatin1Char('/') + nimi;
    BmpSpec s;
    s.width = 100;
    s.height = 100;
    TallennaTaustakartanNimi(
        c, taulu, writeBmp(kansio + QLatin1Char('/') + nimi + QStringLiteral(".bmp"), s));
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    KirjoitaAsetus(c, QStringLiteral("1"), QStringLiteral("600"), QStringLiteral("600"));
    int i = 0;
    for (const Nelio& n : nelio)
      piirraNelio(c, kLohkot, QStringLiteral("F%1").arg(i++, 7, 10, QLatin1Char('0')), n.x, n.y,
                  n.s);
    c.UseTable({});
    return taulu;
  }
  // The list row of a parcel key, -1 when not listed.
  int rivi(std::int32_t avain) const {
    QListWidget* l = suunnitelma->lista();
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->data(Qt::UserRole).toInt() == avain) return i;
    return -1;
  }
  void liita(std::int32_t avain, const QString& taulu, const QString& polygoni) {
    LisaaKartanLiitos(suunnitelma->mcolKarttojenLiitokset, avain, taulu + QStringLiteral(".dbf"),
                      polygoni);
  }

  frmLannoitus* suunnitelma = nullptr;
  QString pelto, niitty;
};

}  // namespace ralvo::test
