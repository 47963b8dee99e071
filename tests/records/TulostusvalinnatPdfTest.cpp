// SPDX-License-Identifier: MIT
// Every choice the print window can make runs its template with its formula
// over the report fixture plan: the names bind to the installed templates.
#include <gtest/gtest.h>

#include "platform/report/Job.h"
#include "records/Tulostusvalinnat.h"
#include "support/ReportPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

TEST(Tulostusvalinnat, EveryChoiceRunsItsTemplate) {
  test::ReportPlan plan;
  std::vector<tTulostusvalinnat> valinnat;
  for (int o = 0; o < kTulosteita; ++o) {
    if (o == 9) continue;  // form 102b has its own window
    tTulostusvalinnat v;
    v.optio = o;
    valinnat.push_back(v);
    if (OnViljelysuunnitelma(o)) {
      v.lyhyt = true;
      valinnat.push_back(v);
      v.lyhyt = false;
      v.vainKerralta = true;
      v.kerta = 2;
      valinnat.push_back(v);
      v.vainKerralta = false;
      v.muistiinpano = true;
      valinnat.push_back(v);
    }
  }
  for (const tTulostusvalinnat& v : valinnat) {
    const QString pohja = Raporttipohja(v);
    SCOPED_TRACE(pohja.toStdString());
    report::Job j;
    j.dataFile = plan.path();
    j.templatePath = test::ReportPlan::dataFile(pohja);
    j.formula0 = Kaava0(v);
    j.selection = LohkojenValinta(v, {});
    j.destination = report::Destination::PdfFile;
    j.pdfFile = plan.folder() + QStringLiteral("/valinta.pdf");
    const report::Result r = j.run();
    EXPECT_TRUE(r.ok) << r.description.toStdString();
    EXPECT_FALSE(test::pdfLayoutText(j.pdfFile).simplified().isEmpty());
  }
}
