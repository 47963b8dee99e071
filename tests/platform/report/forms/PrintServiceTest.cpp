// SPDX-License-Identifier: MIT
#include "platform/report/forms/PrintService.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <functional>
#include <memory>

#include "platform/report/ReportErrors.h"
#include "platform/report/forms/ReportPreview.h"
#include "support/MessageScript.h"
#include "support/QtPrinters.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;
using namespace ralvo::report;

namespace {

QList<QWidget*> windowsNamed(const QString& name) {
  QList<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) out << w;
  return out;
}

QString pdfText(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// No printer on the system: the notice, then the PDF file the user names.
class NoPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    setPrinterProbe([] { return false; });
    setPdfFileQuestion([this](QWidget*, const QString& suggested) {
      suggested_ = suggested;
      return answer_;
    });
  }
  void TearDown() override {
    setPrinterProbe(nullptr);
    setPdfFileQuestion(nullptr);
  }
  QTemporaryDir dir_;
  QString answer_;
  QString suggested_;
};

void paintText(QPainter& p, QPagedPaintDevice& d, const QString& text) {
  const double mm = d.logicalDpiX() / 25.4;
  p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
  p.drawText(QPointF(25 * mm, 25 * mm), text);
}

// A click as the window system delivers it: through the button's window,
// where the modal windows above it hold it back.
void clickThroughWindow(QWidget* button) {
  ASSERT_NE(button, nullptr);
  QWidget* ikkuna = button->window();
  const QPoint keskella = button->rect().center();
  const QPointF kohta = button->mapTo(ikkuna, keskella);
  for (const QEvent::Type tyyppi : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(tyyppi, kohta, button->mapToGlobal(QPointF(keskella)), Qt::LeftButton,
                  tyyppi == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(ikkuna->windowHandle(), &e);
  }
}

}  // namespace

TEST_F(NoPrinter, PrintsToTheNamedPdfUnderTheNotice) {
  test::MessageScript script;
  script.then(ui::Ok);
  answer_ = dir_.filePath(QStringLiteral("laskin"));  // no extension: ".pdf" is added
  bool noticeShown = false;
  const Result r =
      printDirect(QStringLiteral("Rivilaskin"), [&](QPainter& p, QPagedPaintDevice& d) {
        const auto notices = windowsNamed(QStringLiteral("frmTulostusKesken"));
        ASSERT_EQ(notices.size(), 1);
        noticeShown = notices[0]->isVisible() &&
                      notices[0]->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
                      notices[0]->findChild<QLabel*>(QStringLiteral("lblTulostusKesken"))->text() ==
                          QStringLiteral("Tulostus kesken, odota.");
        paintText(p, d, QStringLiteral("Summa 12,5 ä"));
        d.newPage();
        paintText(p, d, QStringLiteral("Toinen sivu"));
      });
  ASSERT_TRUE(r.ok) << r.description.toStdString();
  EXPECT_TRUE(noticeShown);
  EXPECT_EQ(script.texts(), QStringList({noPrinterNotice()}));
  EXPECT_EQ(suggested_, QStringLiteral("Rivilaskin.pdf"));
  const QString text = pdfText(answer_ + QStringLiteral(".pdf"));
  EXPECT_TRUE(text.contains(QStringLiteral("Summa 12,5 ä")));
  EXPECT_TRUE(text.contains(QStringLiteral("Toinen sivu")));
  EXPECT_TRUE(windowsNamed(QStringLiteral("frmTulostusKesken")).isEmpty());
}

// The notice goes also when the print fails; a user who names no file cancels.
TEST_F(NoPrinter, NoticeClosedAfterAFailureAndCancelPrintsNothing) {
  test::MessageScript script;
  script.acceptAll();
  answer_ = dir_.filePath(QStringLiteral("kartta.pdf"));
  const Result failed = printDirect(QStringLiteral("Kartta"), [](QPainter&, QPagedPaintDevice&) {
    throw Error(482, QStringLiteral("Tulostinvirhe"));
  });
  EXPECT_FALSE(failed.ok);
  EXPECT_FALSE(failed.cancelled);
  EXPECT_EQ(failed.number, 482);
  EXPECT_EQ(failed.description, QStringLiteral("Tulostinvirhe"));
  QApplication::processEvents();
  EXPECT_TRUE(windowsNamed(QStringLiteral("frmTulostusKesken")).isEmpty());

  answer_.clear();
  bool painted = false;
  const Result cancelled =
      printDirect(QStringLiteral("Kartta"), [&](QPainter&, QPagedPaintDevice&) { painted = true; });
  EXPECT_FALSE(cancelled.ok);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(painted);
  EXPECT_TRUE(windowsNamed(QStringLiteral("frmTulostusKesken")).isEmpty());

  // A file that cannot be written is a failure with its path.
  answer_ = dir_.filePath(QStringLiteral("ei/kartta.pdf"));
  const Result unwritable =
      printDirect(QStringLiteral("Kartta"), [](QPainter&, QPagedPaintDevice&) {});
  EXPECT_FALSE(unwritable.ok);
  EXPECT_EQ(unwritable.number, kOutputFailed);
  EXPECT_TRUE(unwritable.description.contains(answer_));
  EXPECT_TRUE(windowsNamed(QStringLiteral("frmTulostusKesken")).isEmpty());
}

// A report's printer destination takes the same road.
TEST_F(NoPrinter, ReportToThePrinterDestination) {
  test::MessageScript script;
  script.then(ui::Ok);
  installReportOutputs();
  test::TempPlan plan;
  test::rawSql(
      plan.path(),
      QStringLiteral("INSERT INTO YHTEENVETO (sarake1, sarake4) VALUES ('Pelto ä', '300 kg/ha')"));
  answer_ = dir_.filePath(QStringLiteral("pika.pdf"));
  Job job;
  job.dataFile = plan.path();
  job.templatePath = test::TempPlan::dataFile(QStringLiteral("pika_r90.rpt"));
  job.destination = Destination::Printer;
  const Result r = job.run();
  ASSERT_TRUE(r.ok) << r.description.toStdString();
  EXPECT_TRUE(pdfText(answer_).contains(QStringLiteral("Pelto ä")));
}

// The preview: the given title, maximised, its pages; usable over a modal
// window that waits, which it blocks until closed.
TEST(ReportPreviewWindow, TitledMaximisedOverTheWaitingModalWindow) {
  installReportOutputs();
  test::TempPlan plan;
  QString sql = QStringLiteral("INSERT INTO YHTEENVETO (sarake1) VALUES ('a')");
  for (int i = 0; i < 120; ++i) sql += QStringLiteral(", ('rivi %1')").arg(i);
  test::rawSql(plan.path(), sql);
  QDialog waiting;
  waiting.setWindowModality(Qt::ApplicationModal);
  waiting.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &waiting);

  Job job;
  job.dataFile = plan.path();
  job.templatePath = test::TempPlan::dataFile(QStringLiteral("pika_r90.rpt"));
  job.title = QStringLiteral("Ralvo");
  ASSERT_TRUE(job.run().ok);
  const auto previews = waiting.findChildren<ReportPreview*>();
  ASSERT_EQ(previews.size(), 1);
  ReportPreview* preview = previews[0];
  EXPECT_EQ(preview->windowTitle(), QStringLiteral("Ralvo"));
  EXPECT_TRUE(preview->isVisible());
  EXPECT_TRUE(preview->windowState().testFlag(Qt::WindowMaximized));
  EXPECT_EQ(QApplication::activeModalWidget(), preview);
  EXPECT_EQ(preview->document().pages.size(), 3u);
  auto* view = preview->findChild<QWidget*>(QStringLiteral("pageView"));
  ASSERT_TRUE(view);
  const int width = view->width();
  preview->setZoom(2.0);
  EXPECT_GT(view->width(), width * 3 / 2);
  preview->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(waiting.findChildren<ReportPreview*>().isEmpty());
  EXPECT_EQ(QApplication::activeModalWidget(), &waiting);
  setPreviewOutput(nullptr);
  setPrinterOutput(nullptr);
}

// A PDF that cannot be written: the box is modal to the preview even when no
// window is active (no window manager gave the preview the focus), so the
// preview's "Sulje" waits for it and Return dismisses it.
TEST(ReportPreviewWindow, PdfWriteErrorBoxBlocksThePreviewUntilDismissed) {
  QTemporaryDir kansio;
  QDialog tulostus;  // the print window that waits for its preview
  tulostus.setWindowModality(Qt::ApplicationModal);
  tulostus.show();
  Document doc;
  doc.pages.resize(1);
  QPointer<ReportPreview> preview = showPreview(doc, QStringLiteral("Ralvo"));
  QApplication::setActiveWindow(nullptr);
  const ui::MessageHandler vanha = ui::setMessageHandler(nullptr);  // the real box
  QString teksti;
  bool suljettuAlta = true, jaiAuki = true;
  // The preview is modal too: it is up again between the question and the box.
  std::function<void(QWidget*)> laatikolle = [&](QWidget* laatikko) {
    auto* box = qobject_cast<QMessageBox*>(laatikko);
    if (!box) return test::onNextModal(laatikolle);
    teksti = box->text();
    clickThroughWindow(preview->findChild<QPushButton*>(QStringLiteral("cmdSulje")));
    QApplication::processEvents();
    suljettuAlta = !preview || !preview->isVisible();
    EXPECT_EQ(QGuiApplication::focusWindow(), box->windowHandle());
    if (QWindow* fokus = QGuiApplication::focusWindow())
      for (const QEvent::Type tyyppi : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(tyyppi, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(fokus, &e);
      }
    jaiAuki = box->isVisible();
    if (jaiAuki) box->done(0);
  };
  test::onNextModal([&](QWidget* d) {
    auto* kysymys = qobject_cast<QFileDialog*>(d);
    ASSERT_NE(kysymys, nullptr) << d->metaObject()->className();
    kysymys->selectFile(kansio.filePath(QStringLiteral("ei/pika.pdf")));
    test::onNextModal(laatikolle);
    QMetaObject::invokeMethod(kysymys, "accept");
  });
  test::click(preview, QStringLiteral("cmdTallennaPdf"));
  ui::setMessageHandler(vanha);
  EXPECT_TRUE(teksti.startsWith(QStringLiteral("PDF-tiedostoa ei voitu kirjoittaa: ")))
      << teksti.toStdString();
  EXPECT_FALSE(suljettuAlta);
  EXPECT_FALSE(jaiAuki);
  ASSERT_TRUE(preview);
  EXPECT_EQ(QApplication::activeModalWidget(), preview);
  preview->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  forgetPdfFolder();
}

// Both PDF questions (the preview's and a direct print's without a printer)
// start in the folder of the last PDF named, else in the home folder, never
// in the folder the program was started from.
TEST(PdfSaveDialogs, StartInTheLastPdfsFolderElseHome) {
  forgetPdfFolder();
  QTemporaryDir kaynnistyskansio, pdfKansio;
  const QString ennen = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(kaynnistyskansio.path()));
  Document doc;
  doc.pages.resize(1);
  ReportPreview* preview = showPreview(doc, QStringLiteral("Raportti"));
  const auto tallenna = [&](const QString& nimi) {
    QString alku;
    test::onNextModal([&](QWidget* d) {
      auto* kysymys = qobject_cast<QFileDialog*>(d);
      ASSERT_NE(kysymys, nullptr) << d->metaObject()->className();
      alku = kysymys->directory().absolutePath();
      if (nimi.isEmpty()) {
        kysymys->reject();
        return;
      }
      kysymys->selectFile(QDir(pdfKansio.path()).filePath(nimi));
      QMetaObject::invokeMethod(kysymys, "accept");
    });
    test::click(preview, QStringLiteral("cmdTallennaPdf"));
    return alku;
  };
  EXPECT_EQ(tallenna(QStringLiteral("eka.pdf")), QDir::homePath());
  EXPECT_TRUE(QFile::exists(QDir(pdfKansio.path()).filePath(QStringLiteral("eka.pdf"))));
  EXPECT_EQ(tallenna(QString()), QDir(pdfKansio.path()).absolutePath());
  preview->close();

  setPrinterProbe([] { return false; });
  test::MessageScript script;
  script.then(ui::Ok);
  QString alku;
  test::onNextModal([&](QWidget* d) {
    if (auto* kysymys = qobject_cast<QFileDialog*>(d)) alku = kysymys->directory().absolutePath();
    test::reject(d);
  });
  EXPECT_TRUE(
      printDirect(QStringLiteral("Rivilaskin"), [](QPainter&, QPagedPaintDevice&) {}).cancelled);
  EXPECT_EQ(alku, QDir(pdfKansio.path()).absolutePath());
  setPrinterProbe(nullptr);
  // A folder that has gone sends the question home again.
  pdfKansio.remove();
  EXPECT_EQ(pdfFolder(), QDir::homePath());
  forgetPdfFolder();
  QDir::setCurrent(ennen);
}

// "Tallenna PDF" in the preview proposes what a print to a PDF proposes for
// the same report: the report's own name made clean, in the folder of the
// last PDF. So for the print window's preview (titled "Ralvo - esikatselu")
// and for the quick plan's (titled "Ralvo").
TEST(PdfSaveDialogs, ThePreviewProposesThePrintsNameInTheLastFolder) {
  forgetPdfFolder();
  installReportOutputs();
  setPrinterProbe([] { return false; });
  QTemporaryDir pdfKansio;
  test::TempPlan plan;
  test::rawSql(plan.path(), QStringLiteral("INSERT INTO YHTEENVETO (sarake1) VALUES ('Pelto')"));
  const auto ajo = [&](const char* pohja, Destination kohde, const QString& otsikko) {
    Job job;
    job.dataFile = plan.path();
    job.templatePath = test::TempPlan::dataFile(QLatin1String(pohja));
    job.destination = kohde;
    job.title = otsikko;
    return job.run();
  };
  // The question's folder and proposed name; a name given is accepted there.
  struct Kysymys {
    QString kansio, nimi;
  };
  const auto kysymys = [&](const QString& vastaus) {
    auto k = std::make_shared<Kysymys>();
    test::onNextModal([k, vastaus](QWidget* d) {
      auto* dialogi = qobject_cast<QFileDialog*>(d);
      ASSERT_NE(dialogi, nullptr) << d->metaObject()->className();
      k->kansio = dialogi->directory().absolutePath();
      if (auto* nimi = dialogi->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        k->nimi = nimi->text();
      if (vastaus.isEmpty()) return dialogi->reject();
      dialogi->selectFile(vastaus);
      QMetaObject::invokeMethod(dialogi, "accept");
    });
    return k;
  };
  test::MessageScript script;
  script.acceptAll();  // the notice of no printer
  // The print window's "Tulosta", with the PDF named in a folder of its own.
  auto tulosta = kysymys(QDir(pdfKansio.path()).filePath(QStringLiteral("yhteenveto.pdf")));
  ASSERT_TRUE(ajo("yhtveR90.rpt", Destination::Printer, {}).ok);
  EXPECT_EQ(tulosta->nimi, QStringLiteral("Tilan_yhteenveto.pdf"));
  const QString viimeisin = QDir(pdfKansio.path()).absolutePath();

  const struct {
    const char* pohja;
    const char* otsikko;
    const char* nimi;
  } esikatselut[] = {
      {"yhtveR90.rpt", "Ralvo - esikatselu", "Tilan_yhteenveto.pdf"},
      {"pika_r90.rpt", "Ralvo", "Pikasuunnitelma.pdf"},
  };
  for (const auto& e : esikatselut) {
    SCOPED_TRACE(e.pohja);
    ASSERT_TRUE(ajo(e.pohja, Destination::Preview, QString::fromUtf8(e.otsikko)).ok);
    auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), QString::fromUtf8(e.otsikko));
    auto tulostaEsikatselusta = kysymys({});
    test::click(preview, QStringLiteral("cmdTulosta"));
    auto tallenna = kysymys({});
    test::click(preview, QStringLiteral("cmdTallennaPdf"));
    EXPECT_EQ(tulostaEsikatselusta->nimi, QString::fromUtf8(e.nimi));
    EXPECT_EQ(tallenna->nimi, QString::fromUtf8(e.nimi));
    EXPECT_EQ(tallenna->kansio, viimeisin);
    EXPECT_EQ(tulostaEsikatselusta->kansio, viimeisin);
    preview->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  setPrinterProbe(nullptr);
  setPreviewOutput(nullptr);
  setPrinterOutput(nullptr);
  forgetPdfFolder();
}
