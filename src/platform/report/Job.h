// SPDX-License-Identifier: MIT
#pragma once
// One report run: template, data file, formula 0, record selection and a
// destination. run() never throws; a failure comes back with its Finnish
// description and number, for the caller to report under its own name.

#include <QDate>
#include <QString>
#include <functional>

#include "platform/report/Document.h"

namespace ralvo::report {

enum class Destination { Preview, Printer, PdfFile };

struct Result {
  bool ok = true;
  QString description;
  int number = 0;
  bool cancelled = false;  // the user chose not to print (no failure to report)
  static Result failure(int number, const QString& description) {
    return {false, description, number, false};
  }
  static Result cancel() { return {false, {}, 0, true}; }
};

struct Job {
  QString formula0;   // "" or "NAME=[expr][//...]"
  QString selection;  // "" selects every record
  QString dataFile;   // the plan file
  QString templatePath;
  Destination destination = Destination::Preview;
  QString pdfFile;  // for Destination::PdfFile
  QString title;    // the preview window's title
  QDate printDate;  // invalid: today

  Result run() const;
  // The pages the run would give (throws ralvo::Error); for tests and benchmarks.
  Document render() const;
};

// Where previews and printer runs go: installed by the forms library
// (installReportOutputs), so the engine needs no windows. The document is
// handed over whole: a preview keeps it without a copy.
using DocumentOutput = std::function<Result(Document doc, const QString& title)>;
void setPreviewOutput(DocumentOutput output);
void setPrinterOutput(DocumentOutput output);

}  // namespace ralvo::report
