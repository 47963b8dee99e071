// SPDX-License-Identifier: MIT
// "Korjaa" on stored plans of every crop group, through the program's own
// wiring: each window fills from its stored row, and OK stores it again.
#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>
#include <memory>

#include "app/Kytkennat.h"
#include "frame/forms/Ohjelma.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/db/Database.h"
#include "support/HistoryPlan.h"
#include "support/MessageScript.h"
#include "support/TempProgramFolder.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

namespace ralvo {
namespace {

// The history fixture's plans were stored as the windows store them: OK on an
// unchanged plan asks nothing and keeps the crop.
TEST(KorjaaTallennettu, OkStoresTheStoredPlanOfEveryCropGroup) {
  frmLannoitus::kytkennat() = {};
  test::TempProgramFolder kansio;
  asetaOhjelmakansio(gOhjelmanAsetukset, kansio.path());
  const QString polku = kansio.file(QStringLiteral("Historiatila.s90"));
  {
    const test::HistoryPlan historia(4, 1);
    ASSERT_TRUE(QFile::copy(historia.path(), polku));
  }
  auto ohjelma = std::make_unique<Ohjelma>();
  ohjelma->avausikkunanKestoMs = 0;
  kytkeOhjelma(*ohjelma);
  ohjelma->paivitaKomennot();
  ASSERT_TRUE(ohjelma->kaynnista());
  {
    test::MessageScript hiljaa;
    hiljaa.acceptAll();
    ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  }
  // Parcel i of the fixture: i % 4 = 1 grassland, 2 other crops, 0 cereals.
  struct Ryhma {
    int lohko;
    const char* taulu;
    const char* kasvi;  // the stored crop column
  };
  for (const Ryhma& r : {Ryhma{1, "NURMI", "KasviList"}, Ryhma{2, "MUUT", "lstKasvi"},
                         Ryhma{4, "VILJA", "KasviList"}}) {
    SCOPED_TRACE(r.taulu);
    const QString kasvi = QStringLiteral("SELECT %1 FROM %2 WHERE fKeyLohko = %3")
                              .arg(QLatin1String(r.kasvi), QLatin1String(r.taulu))
                              .arg(r.lohko);
    const QString ennen = test::kysy(polku, kasvi);
    frmLannoitus::nykyinen()->ValitseListanLohko(r.lohko);
    test::MessageScript viestit;
    viestit.acceptAll();
    bool jaiAuki = false;
    test::onNextModal([&](QWidget* ikkuna) {
      test::click(ikkuna, QStringLiteral("OK"));
      jaiAuki = ikkuna->isVisible();
      if (jaiAuki) test::click(ikkuna, QStringLiteral("Peruuta"));
    });
    test::click(frmLannoitus::nykyinen(), QStringLiteral("cmdLannoitusMuuta"));
    EXPECT_FALSE(jaiAuki);
    EXPECT_EQ(gLomakeHyvaksytty, -1);
    EXPECT_EQ(viestit.count(), 0) << viestit.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT TRIM(tauluTamaVuosi) FROM LOHKOT WHERE "
                                               "keyLohko = %1")
                                    .arg(r.lohko)),
              QLatin1String(r.taulu));
    EXPECT_EQ(test::kysy(polku, kasvi), ennen);
  }
  frmLannoitus::nykyinen()->parentWidget()->close();
  ohjelma.reset();
  frmLannoitus::kytkennat() = {};
  db::closeIdleConnections();
}

}  // namespace
}  // namespace ralvo
