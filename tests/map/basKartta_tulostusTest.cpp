// SPDX-License-Identifier: MIT
// The map's print routine: the printer check, the title with its blanks or
// none, the scales the dialog takes, and a failing print reported once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "map/basKartta_tulostus.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/MapPrinter.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/PrintingNotice.h"
#include "support/MessageScript.h"

using namespace ralvo;

namespace {

// Runs the map's print routine against a printer whose job is a lambda, so nothing reaches paper:
// the job counts its runs, notes what is on screen and throws when told to. Message handlers
// answer the printer check, and the shared log kulku gives the order of messages, notice and job.
// Each run starts with a one-line drawing on the canvas and removes its table files at the end.
// The scale limits are checked without a printer.
struct PrintRun {
  cad::CadCanvas c;
  int ajot = 0;
  bool epaonnistuu = false;
  QStringList kulku;  // the notice's showing and closing, the job, the messages
  // Takes c and captures this, so it is declared after the members it uses, and the object must
  // stay at one address.
  cad::MapPrinter tulostin{c, [this](const QString&, const cad::MapPrinter::PaintJob&) {
                             ++ajot;
                             // The notice and the hourglass are looked at while the job runs, so
                             // the entry proves that both stood during the print.
                             kulku << QStringLiteral("ajo%1%2")
                                          .arg(ui::printingNoticeShown() ? " ilmoitus" : "")
                                          .arg(ui::hourglassShown() ? " tiimalasi" : "");
                             if (epaonnistuu) throw Error(482, QStringLiteral("Tulostinvirhe"));
                             return true;
                           }};
  PrintRun() {
    // Something to print: a line of 10 m on the display.
    c.SelectWorkSlot(1);
    // The object's address in the name keeps the files of two living runs apart.
    c.CreateDrawing(QDir::temp().filePath(QStringLiteral("ralvo_tulostus_%1").arg(qintptr(this))),
                    20);
    c.AddLayer(QStringLiteral("0"), 7, 1);
    c.AddLine({}, 0, 0, 10, 0);
    c.SetRedrawMode(0);
    c.Redraw();
  }
  ~PrintRun() {
    // The path is taken while the table is open; the files are removed after it is closed.
    const QString t = c.tablePath();
    c.UseTable({});
    QFile::remove(t + QStringLiteral(".dbf"));
    QFile::remove(t + QStringLiteral(".ndx"));
  }
};

}  // namespace

TEST(MapPrintRoutine, CheckFirstThenTitleWithItsBlanksOrNone) {
  PrintRun r;
  test::MessageScript viestit;
  viestit.then(ui::Cancel);
  TulostaKartta(r.tulostin, 1000, 1000, 0, 0, 0, 0, QStringLiteral("Kotitila"), false);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Tarkista että kirjoitin on kytketty."));
  EXPECT_EQ(r.ajot, 0);

  viestit.then(ui::Ok);
  TulostaKartta(r.tulostin, 1000, 1000, 0, 0, 0, 0, QStringLiteral("Kotitila"), false);
  EXPECT_EQ(r.ajot, 1);
  EXPECT_TRUE(r.tulostin.titleSet());
  EXPECT_EQ(r.tulostin.title(), QStringLiteral("          Kotitila"));

  viestit.then(ui::Ok);
  // The title of the print before must not linger on the same printer.
  TulostaKartta(r.tulostin, 1000, 1000, 0, 0, 0, 0, QString(), false);
  EXPECT_EQ(r.ajot, 2);
  EXPECT_FALSE(r.tulostin.titleSet());
}

TEST(MapPrintRoutine, FailureIsReportedUnderTheMapsName) {
  PrintRun r;
  r.epaonnistuu = true;
  test::MessageScript viestit;
  // One Ok for the printer check, the other for the error report.
  viestit.then(ui::Ok).then(ui::Ok);
  TulostaKartta(r.tulostin, 1000, 1000, 0, 0, 0, 0, {}, false);
  ASSERT_EQ(viestit.count(), 2);
  EXPECT_TRUE(viestit.lastText().contains(QStringLiteral("Kartta")));
  EXPECT_TRUE(viestit.lastText().contains(QStringLiteral("Tulostinvirhe")));
}

// The printing notice stands from after the printer check to the end of the
// print, and is gone before a failure is reported.
TEST(MapPrintRoutine, TheNoticeStandsOverThePrintAndGoesBeforeTheErrorReport) {
  PrintRun r;
  // These callbacks and the handler below write into r, so both are taken out before r goes out of
  // scope.
  ui::setPrintingNoticeBackend({[&r] { r.kulku << "näytä"; }, [&r] { r.kulku << "sulje"; }});
  const ui::MessageHandler aiempi = ui::setMessageHandler([&r](const ui::Message& m) {
    r.kulku << m.text.left(8);
    return int(ui::Ok);
  });
  TulostaKartta(r.tulostin, 1000, 1000, 0, 0, 0, 0, QStringLiteral("Kotitila"), false);
  EXPECT_EQ(r.kulku, (QStringList{"Tarkista", "näytä", "ajo ilmoitus tiimalasi", "sulje"}));
  EXPECT_FALSE(ui::printingNoticeShown());

  r.kulku.clear();
  r.epaonnistuu = true;
  TulostaKartta(r.tulostin, 1000, 1000, 0, 0, 0, 0, {}, false);
  // The fifth entry is the error report; coming after "sulje", it shows that the notice was closed
  // first.
  ASSERT_EQ(r.kulku.size(), 5);
  EXPECT_EQ(r.kulku.mid(0, 4), (QStringList{"Tarkista", "näytä", "ajo ilmoitus tiimalasi", "sulje"}));
  EXPECT_FALSE(ui::hourglassShown());
  ui::setMessageHandler(aiempi);
  ui::setPrintingNoticeBackend({});
}

TEST(MapPrintRoutine, ScalesFrom100To90000) {
  // Both limits belong to the range: 100 and 90000 pass, 99 and 90001 do not.
  const struct {
    double scala;
    bool kelpaa;
  } cases[] = {{99, false}, {100, true}, {5000, true}, {90000, true}, {90001, false}};
  for (const auto& k : cases) EXPECT_EQ(KelpaakoTulostusmittakaava(k.scala), k.kelpaa) << k.scala;
}
