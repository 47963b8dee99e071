// SPDX-License-Identifier: MIT
// The print window's "Lomake 102 B" prints the form's rows in row-number
// order with the form's columns.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/report/Job.h"
#include "records/Lomake102b.h"
#include "records/Tulostusvalinnat.h"
#include "support/Lomake102bPlan.h"
#include "support/ReportPlan.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

// Fills a plan's form rows, alters two of them, prints the form to a PDF and reads the page text
// back. The order matters: the fill makes the rows that the later calls reach by key, and the
// print reads them from the plan file.
TEST(Lomake102bTuloste, RowsInRowNumberOrder) {
  test::TempPlan plan;
  test::lisaaLohkot102b(plan.path());
  ASSERT_EQ(TaytaSuunnitelmasta102b(plan.path(), false), 3);
  // The first row by key goes last by number.
  const std::vector<tRivilistanRivi> rivit = Rivilista102b(plan.path());
  // As text "12" would sort before "2", so this number tells numeric order from text order.
  ASSERT_TRUE(NumeroiRivi102b(plan.path(), rivit[0].fdlAvain, 12));
  tRivi102b r = *LueRivi102b(plan.path(), rivit[1].fdlAvain);
  r.fdsLohkonOmistus = QStringLiteral("V");
  r.fdsVuokranantaja = QStringLiteral("Virtanen");
  r.fdsKesantolaji = QStringLiteral("MM");
  ASSERT_TRUE(TallennaRivi102b(plan.path(), r));

  tTulostusvalinnat v;
  v.optio = 9;
  report::Job j;
  j.dataFile = plan.path();
  j.templatePath = test::ReportPlan::dataFile(Raporttipohja(v));
  j.formula0 = Kaava0(v);
  j.destination = report::Destination::PdfFile;
  j.pdfFile = plan.folder() + QStringLiteral("/102b.pdf");
  const report::Result tulos = j.run();
  ASSERT_TRUE(tulos.ok) << tulos.description.toStdString();
  const QString teksti = test::pdfLayoutText(j.pdfFile);
  const QStringList rivitPdf = teksti.split(u'\n');
  auto rivi = [&](const QString& alku) {
    // The anchor and the blank after the number make "2" match the row "2 A1 …" but neither "12 A1
    // …" nor a line starting "2,35". With no match the index is -1 and the text empty.
    const QRegularExpression re(QStringLiteral("^\\s*") + alku + QStringLiteral("\\s"));
    for (qsizetype i = 0; i < rivitPdf.size(); ++i)
      if (re.match(rivitPdf[i]).hasMatch()) return std::pair(i, rivitPdf[i].simplified());
    return std::pair(qsizetype(-1), QString());
  };
  const auto [i2, r2] = rivi(QStringLiteral("2"));
  const auto [i3, r3] = rivi(QStringLiteral("3"));
  const auto [i12, r12] = rivi(QStringLiteral("12"));
  EXPECT_EQ(r2, QStringLiteral("2 A1 Alapelto 2 1,50 MM V Virtanen")) << teksti.toStdString();
  // The unplanned parcel still prints, with its crop and variety left blank.
  EXPECT_EQ(r3, QStringLiteral("3 B2 Suo 1 1,00"));
  EXPECT_EQ(r12, QStringLiteral("12 A1 Yläpelto 1 2,35 Rehuohra Kustaa"));
  EXPECT_LT(i2, i3);
  EXPECT_LT(i3, i12);
  EXPECT_TRUE(teksti.contains(QStringLiteral("Lomake 102 B")));
}
