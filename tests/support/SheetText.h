// SPDX-License-Identifier: MIT
#pragma once
// A shipped sheet printed over a plan file to a PDF beside it, as its text
// with every run of blanks and line breaks as one blank.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QString>

#include "platform/report/Job.h"
#include "support/ReportPlan.h"
#include "support/TestFiles.h"

namespace ralvo::test {

inline QString sheetText(const QString& plan, const QString& sheet, const QString& selection = {}) {
  report::Job j;
  j.dataFile = plan;
  j.templatePath = ReportPlan::dataFile(sheet);
  j.selection = selection;
  j.destination = report::Destination::PdfFile;
  j.pdfFile = QFileInfo(plan).absolutePath() + u'/' + QString(sheet).replace(u'.', u'_') +
              QStringLiteral(".pdf");
  const report::Result r = j.run();
  EXPECT_TRUE(r.ok) << sheet.toStdString() << ": " << r.description.toStdString();
  return pdfLayoutText(j.pdfFile).simplified();
}

}  // namespace ralvo::test
