// SPDX-License-Identifier: MIT
#pragma once
// A plan open in the plan window and the map window on a scaled map "pelto"
// of farm "koti" (400 m x 800 m over a 100 x 200 pixel background), its
// canvas fed from a script.

#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "frame/forms/Ohjelma.h"
#include "map/Karttaikkuna.h"
#include "map/basKartta.h"
#include "map/basKartta_muokkaus.h"
#include "map/basKartta_tausta.h"
#include "map/forms/frmKartta.h"
#include "map/forms/frmTulos.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "support/BmpFiles.h"
#include "support/FigureArea.h"
#include "support/MessageScript.h"
#include "support/ScriptedCanvasInput.h"
#include "support/TempPlan.h"
#include "support/forms/PlanWindowFixture.h"

namespace ralvo::test {

// Builds a plan and a scaled map on disk, opens both windows on them and lets tests draw figures
// without a user. SetUp fills the plan file before opening it, and prepares the map's table,
// background and scale through a canvas of its own before the map window loads them. From then on
// the window takes its points from `syote`. A drawing queues its points there, arms a timer for
// the result dialog and clicks the drawing button; `ala` and `onko` then check the outcome in the
// map's table.
class MapWindowFixture : public PlanWindowFixture {
 protected:
  void SetUp() override {
    PlanWindowFixture::SetUp();
    gKuvionVilkutusTauko = nullptr;
    gKarttaikkuna.reset();
    gKarttakerrokset = {
        QStringLiteral("LOHKOT"),     QStringLiteral("ESTEET"),        QStringLiteral("VIIVAT"),
        QStringLiteral("LOHKOT_TXT"), QStringLiteral("LANNOITUS_TXT"), QStringLiteral("LANTA_TXT"),
        QStringLiteral("HOITO_TXT"),  QStringLiteral("KORJUU_TXT"),    QStringLiteral("VAPAA_TXT")};
    rawSql(polku,
           "INSERT INTO LOHKOT (keyLohko, Lohko, Pala, tauluTamaVuosi) VALUES "
           "(1, 'Kotipelto', 2.5, 'UUSI ');"
           "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES (1, 1, -1);"
           "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1);"
           "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, sSuunnittelutapa, "
           "iVahennettyLannoitus, iLaajaperainenNurmituotanto) VALUES "
           "('Koetila', '2026', 1, 'Tarkennettu', 1, 2);");
    MessageScript hiljaa;
    hiljaa.acceptAll();
    // A failed ASSERT leaves SetUp at once and the test body is skipped, but TearDown still runs,
    // with `w` still null.
    ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
    suunnitelma = ikkuna();
    ASSERT_NE(suunnitelma, nullptr);
    const QString juuri = HaeKarttojenJuurikansio();
    QDir(juuri).mkdir(QStringLiteral("koti"));
    const QString kansio = juuri + QStringLiteral("/koti");
    cad::CadCanvas c;
    LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), kansio);
    taulu = kansio + QStringLiteral("/pelto");
    BmpSpec s;
    s.width = 100;
    s.height = 200;
    TallennaTaustakartanNimi(c, taulu, writeBmp(kansio + QStringLiteral("/pelto.bmp"), s));
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    // With the 100 x 200 pixel background, 400 by 800 makes 4 m a pixel in both directions.
    KirjoitaAsetus(c, QStringLiteral("1"), QStringLiteral("400"), QStringLiteral("800"));
    c.UseTable({});
    w = frmKartta::nayta(nullptr);
    w->resize(900, 600);
    w->AvaaMaarattyKartta(taulu);
    w->ocxKartta().setInputSource(&syote);
  }
  void TearDown() override {
    // Null when SetUp stopped early or the window is already gone, and deleting null does nothing.
    // The map window goes before the base closes the plan window.
    delete w.data();
    gKuvionVilkutusTauko = nullptr;
    PlanWindowFixture::TearDown();
  }
  template <class T>
  T* ohjain(const char* nimi) {
    return w->findChild<T*>(QLatin1String(nimi));
  }
  // Accepts the drawn figure once the result dialog shows; `nahty` sees the
  // dialog first.
  void hyvaksyTulos(const char* nappi = "cmdHyvaksy", std::function<void(frmTulos*)> nahty = {}) {
    auto* ajastin = new QTimer;
    // The timer is stopped before `nahty` and the click, since either may run an event loop in
    // which it would fire again. It is deleted later because this code runs from its own signal.
    // `nappi` is kept as a bare pointer, so it must outlive the wait, as a string literal does.
    QObject::connect(ajastin, &QTimer::timeout, [ajastin, nappi, nahty] {
      frmTulos* t = frmTulos::tulos();
      if (!t->isVisible()) return;
      ajastin->stop();
      ajastin->deleteLater();
      if (nahty) nahty(t);
      t->findChild<QPushButton*>(QLatin1String(nappi))->click();
    });
    ajastin->start(5);
  }
  // The area of the polygon, or -1 when the map has no such key.
  double ala(const QString& avain) { return figureArea(taulu, avain); }
  // A figure of area 0 still counts as present; only the -1 for a missing key does not.
  bool onko(const QString& avain) { return ala(avain) >= 0; }
  // For (10, 20, 5) the corners are (10,20), (15,20), (15,25) and (10,25), then code 27 ends the
  // input. Points and timer must be ready before the click, which runs the button's handlers
  // directly. Entries left unread stay queued for the next drawing.
  void piirraNelio(double x, double y, double s) {
    syote.click(x, y).click(x + s, y).click(x + s, y + s).click(x, y + s).cancel();
    hyvaksyTulos();
    ohjain<QPushButton>("cmdKuvio_0")->click();
  }

  frmLannoitus* suunnitelma = nullptr;
  QString taulu;
  QPointer<frmKartta> w;
  ScriptedCanvasInput syote;
};

}  // namespace ralvo::test
