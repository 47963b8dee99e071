// SPDX-License-Identifier: MIT
// Direct prints to the default printer, else to a PDF file the user names.
#include "platform/report/forms/PrintService.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <exception>
#include <memory>

#include "platform/FileErrors.h"
#include "platform/TempSweep.h"
#include "platform/WholeWrite.h"
#include "platform/report/Painter.h"
#include "platform/report/ReportErrors.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/PrintingNotice.h"
#include "platform/ui/forms/FileDialog.h"

namespace ralvo::report {

namespace {

// Sends painted pages to a printer or into a PDF. printDirect picks the device with the printer
// probe, lets the caller's painter draw on it and turns failures into a Result; printDocument
// feeds it a report's pages. The PDF's name comes from askPdfFor through a replaceable question,
// whose default remembers the chosen folder. That folder, the question and the probe are
// function-local statics, handed out by reference so that the functions that set them change the
// one shared copy.
QString& lastPdfFolder() {
  static QString folder;
  return folder;
}

QString askPdfFile(QWidget* parent, const QString& suggested) {
  return askPdfFileName(parent, QStringLiteral("Tallenna tuloste PDF-tiedostoksi"), suggested);
}

bool hasDefaultPrinter() {
  return !QPrinterInfo::defaultPrinter().isNull();
}

// Holds the file dialog until replaced. It is never empty, because setPdfFileQuestion puts the
// default back for a null, so callers need not test it.
PdfFileQuestion& pdfQuestion() {
  static PdfFileQuestion q = askPdfFile;
  return q;
}

PrinterProbe& printerProbe() {
  static PrinterProbe p = hasDefaultPrinter;
  return p;
}

// Characters a file name does without become one underscore a run ("a, b"
// gives "a_b"), none at either end.
QString suggestedName(const QString& documentName) {
  QString s;
  for (QChar c : documentName) {
    // Unwanted characters at the start are dropped while s is empty, and later ones add an
    // underscore only if none ends s already: " 12 / lohko" gives 12_lohko.
    if (c.isLetterOrNumber() || c == u'-' || c == u'_')
      s += c;
    else if (!s.isEmpty() && !s.endsWith(u'_'))
      s += u'_';
  }
  while (s.endsWith(u'_')) s.chop(1);
  // An empty name, or one with nothing usable in it, becomes tuloste.pdf.
  return (s.isEmpty() ? QStringLiteral("tuloste") : s) + QStringLiteral(".pdf");
}

}  // namespace

QString askPdfFor(QWidget* parent, const QString& documentName) {
  QString path = pdfQuestion()(parent, suggestedName(documentName));
  // Done after the question, so the answer of a replaced one is completed too: lohkot becomes
  // lohkot.pdf, lohkot.txt stays.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  return path;
}

QString pdfFolder() {
  const QString& last = lastPdfFolder();
  // Checked at each call, as the remembered folder may have been removed since.
  return !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
}

void forgetPdfFolder() {
  lastPdfFolder().clear();
}

QString askPdfFileName(QWidget* parent, const QString& caption, const QString& suggestedName) {
  const QString path = ui::saveFileName(parent, caption, QDir(pdfFolder()).filePath(suggestedName),
                                        QStringLiteral("PDF-tiedostot (*.pdf)"));
  // A cancelled question keeps the folder remembered before.
  if (!path.isEmpty()) lastPdfFolder() = QFileInfo(path).absolutePath();
  return path;
}

void setPdfFileQuestion(PdfFileQuestion question) {
  pdfQuestion() = question ? std::move(question) : PdfFileQuestion(askPdfFile);
}
void setPrinterProbe(PrinterProbe probe) {
  printerProbe() = probe ? std::move(probe) : PrinterProbe(hasDefaultPrinter);
}

QString noPrinterNotice() {
  return QStringLiteral(
      "Tietokoneeseen ei ole määritelty oletuskirjoitinta. Tuloste tallennetaan PDF-tiedostoksi, "
      "jonka nimen voit antaa seuraavaksi.");
}

Result printDirect(const QString& documentName, const PagePainter& paint, bool landscape,
                   QWidget* parent) {
  // Where it goes is settled before the notice shows, so no question waits under it.
  // A PDF is made in memory and written as a whole: a full disk leaves no cut file.
  QBuffer pdf;
  // Declared after the buffer and before the painter. Destruction runs in reverse, so an early
  // return ends the painter first, then the device, and last the buffer that the PDF writer points
  // to.
  std::unique_ptr<QPagedPaintDevice> device;
  QString pdfPath;
  if (printerProbe()()) {
    auto printer =
        std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer->setDocName(documentName);
    // Puts the origin at the corner of the paper instead of the printable area.
    printer->setFullPage(true);
    device = std::move(printer);
  } else {
    ui::Message notice;
    notice.text = noPrinterNotice();
    notice.icon = ui::Icon::Information;
    notice.parent = parent;
    ui::showMessage(notice);
    {
      const ui::PrintingNoticeAside aside;
      pdfPath = askPdfFor(parent, documentName);
    }
    if (pdfPath.isEmpty()) return Result::cancel();
    pdf.open(QIODevice::WriteOnly);
    auto writer = std::make_unique<QPdfWriter>(&pdf);
    // At 600 dots an inch a millimetre is 600 / 25.4, about 23.6 pixels; painters must ask the
    // device and not assume a figure.
    writer->setResolution(600);
    writer->setTitle(documentName);
    writer->setCreator(QStringLiteral("Ralvo"));
    device = std::move(writer);
  }
  // Set before painting begins, so that the first page has it too. The paper is A4 whatever is
  // printed, and the zero margins leave the whole sheet to the painter.
  device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                    landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0)));

  const ui::PrintingNoticeGuard notice;
  ui::HourglassGuard hourglass;
  QPainter painter;
  // An empty pdfPath can only mean the printer here, as a cancelled question has already returned.
  if (!painter.begin(device.get()))
    return Result::failure(
        kOutputFailed, pdfPath.isEmpty()
                           ? QStringLiteral("Kirjoittimelle ei voitu tulostaa.")
                           : QStringLiteral("PDF-tiedostoa ei voitu kirjoittaa: %1").arg(pdfPath));
  // Exceptions become results so that the caller has one way to learn of a failure. An Error keeps
  // its own number; other standard exceptions get kOutputFailed. No PDF file has been written yet
  // at this point.
  try {
    paint(painter, *device);
  } catch (const Error& e) {
    painter.end();
    return Result::failure(e.number(), e.description());
  } catch (const std::exception& e) {
    painter.end();
    return Result::failure(kOutputFailed, QString::fromLocal8Bit(e.what()));
  }
  if (!painter.end())
    return Result::failure(kOutputFailed, QStringLiteral("Tulostus ei onnistunut."));
  // The writer is gone before the buffer is read, so nothing can be added to the PDF after its
  // bytes are taken.
  device.reset();
  // A folder the user chose: what a killed write left there is swept first.
  if (!pdfPath.isEmpty()) files::sweepTempFilesBeside(pdfPath);
  if (!pdfPath.isEmpty())
    if (const int err = files::writeWhole(pdfPath, pdf.data()))
      return Result::failure(kOutputFailed,
                             QStringLiteral("PDF-tiedostoa ei voitu kirjoittaa: %1. %2")
                                 .arg(pdfPath, files::causeText(err)));
  return {};
}

Result printDocument(const Document& doc, QWidget* parent) {
  return printDirect(
      doc.title,
      [&](QPainter& painter, QPagedPaintDevice& device) {
        const double pxPerMm = device.logicalDpiX() / 25.4;
        // The device already stands on its first page, so newPage comes before every page but that
        // one: three pages make two calls.
        for (size_t i = 0; i < doc.pages.size(); ++i) {
          if (i) device.newPage();
          paintPage(painter, doc.pages, i, pxPerMm);
        }
      },
      doc.setup.landscape, parent);
}

}  // namespace ralvo::report
