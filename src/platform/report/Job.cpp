// SPDX-License-Identifier: MIT
// One report run from template to preview, printer or PDF, its failure
// answered in Finnish.
#include "platform/report/Job.h"

#include <exception>

#include "platform/report/Engine.h"
#include "platform/report/Painter.h"
#include "platform/report/ReportErrors.h"
#include "platform/report/Template.h"

namespace ralvo::report {

namespace {
DocumentOutput& previewOutput() {
  static DocumentOutput out;
  return out;
}
DocumentOutput& printerOutput() {
  static DocumentOutput out;
  return out;
}
}  // namespace

void setPreviewOutput(DocumentOutput output) {
  previewOutput() = std::move(output);
}
void setPrinterOutput(DocumentOutput output) {
  printerOutput() = std::move(output);
}

Document Job::render() const {
  const Template t = loadTemplate(templatePath);
  RunInput in;
  in.dataFile = dataFile;
  in.printDate = printDate;
  try {
    in.formula0 = parseAssignment(formula0);
  } catch (const Error& e) {
    throw FormulaError(QStringLiteral("Virhe kaavassa %1: %2").arg(formula0, e.description()));
  }
  try {
    in.selection = parseFormula(selection);
  } catch (const Error& e) {
    throw FormulaError(QStringLiteral("Virhe valintakaavassa: %1").arg(e.description()));
  }
  // The document keeps the report's own name (a print or a PDF is named
  // after it); the title names only the preview's window.
  return report::render(t, in);
}

Result Job::run() const {
  try {
    Document doc = render();
    switch (destination) {
      case Destination::PdfFile:
        writePdf(doc, pdfFile);
        return {};
      case Destination::Preview:
      case Destination::Printer: {
        const DocumentOutput& out =
            destination == Destination::Preview ? previewOutput() : printerOutput();
        if (!out)
          return Result::failure(kNoOutput, QStringLiteral("Tulostusta ei ole käytettävissä."));
        const QString otsikko = title.isEmpty() ? doc.title : title;
        return out(std::move(doc), otsikko);
      }
    }
    return {};
  } catch (const Error& e) {
    return Result::failure(e.number(), e.description());
  } catch (const std::exception& e) {
    return Result::failure(kOutputFailed, QString::fromLocal8Bit(e.what()));
  }
}

}  // namespace ralvo::report
