// SPDX-License-Identifier: MIT
#pragma once
// Error numbers of a report run, handed to the caller with the description.

namespace ralvo::report {

enum ReportError : int {
  kTemplateNotFound = 53,    // the runtime's "file not found"
  kTemplateDamaged = 20001,  // the template's XML or its contents
  kFormulaInvalid = 20002,   // a formula or the selection
  kOutputFailed = 20004,     // the PDF file or the printer
  kNoOutput = 20005,         // no preview or printer output installed
};

}  // namespace ralvo::report
