// SPDX-License-Identifier: MIT
#pragma once
// Prints that go straight out, with no printer dialog: to the default
// printer, or, when the system has none, to a PDF file the user names after
// a notice. The printing notice frmTulostusKesken stands over the job and is
// closed on every path. Map and calculator prints use it as well as reports.

#include <QString>
#include <functional>

#include "platform/report/Job.h"

class QPainter;
class QPagedPaintDevice;
class QWidget;

namespace ralvo::report {

// Paints every page; the device starts on the first page, and the painter
// calls device.newPage() between pages. Millimetres: device.logicalDpiX() / 25.4.
using PagePainter = std::function<void(QPainter& painter, QPagedPaintDevice& device)>;

// The print itself; failures come back in the result (the caller reports
// them under its own name), and a user who names no PDF file gets `cancelled`.
Result printDirect(const QString& documentName, const PagePainter& paint, bool landscape = false,
                   QWidget* parent = nullptr);

// A report's pages the same way.
Result printDocument(const Document& doc, QWidget* parent = nullptr);

// Asks for the PDF file of a document with that name, as every print and
// save to PDF asks: the name made clean proposed in the last PDF's folder.
// ".pdf" is added to a name without an extension; "" when cancelled.
QString askPdfFor(QWidget* parent, const QString& documentName);

// The PDF file name question; tests replace it (null: the file dialog). "" cancels.
using PdfFileQuestion = std::function<QString(QWidget* parent, const QString& suggestedName)>;
void setPdfFileQuestion(PdfFileQuestion question);

// Asks for the name of a PDF file to write, starting in the folder of the
// last PDF named in this run, else in the home folder (never the working
// folder: that is wherever the program was started from). The answer's
// folder is remembered; "" when cancelled.
QString askPdfFileName(QWidget* parent, const QString& caption, const QString& suggestedName);
// The folder that question starts in.
QString pdfFolder();
// Forgets the folder of the last PDF (a new run; tests).
void forgetPdfFolder();

// Whether the system has a default printer; tests replace it (null: ask Qt).
using PrinterProbe = std::function<bool()>;
void setPrinterProbe(PrinterProbe probe);

// The notice shown before the PDF question when there is no printer.
QString noPrinterNotice();

}  // namespace ralvo::report
