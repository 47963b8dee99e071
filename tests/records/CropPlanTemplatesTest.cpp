// SPDX-License-Identifier: MIT
// The sixteen crop-plan templates run to PDF over the report fixture plan, as
// the print window runs them: what pdftotext finds in each.
#include <gtest/gtest.h>

#include "platform/report/Job.h"
#include "support/ReportPlan.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

using test::ReportPlan;

// The PDF's text with every run of blanks and line breaks as one blank.
QString cropPlanPdf(const ReportPlan& plan, const QString& name, const QString& formula0,
                    const QString& selection, QString* raw = nullptr) {
  report::Job j;
  // The job works on the fixture's plan file itself, so changes a test writes to that file with
  // SQL before calling this show up in the sheet.
  j.dataFile = plan.path();
  j.templatePath = ReportPlan::dataFile(name);
  j.formula0 = formula0;
  j.selection = selection;
  j.destination = report::Destination::PdfFile;
  // The template's dot becomes an underscore, so viljR90.rpt prints to viljR90_rpt.pdf in the
  // plan's folder. Running the same template again uses the same path, which is why the text is
  // read straight after the run.
  j.pdfFile = plan.folder() + u'/' + QString(name).replace(u'.', u'_') + QStringLiteral(".pdf");
  // A fixed date keeps the printed text from depending on the day the test runs.
  j.printDate = QDate(2025, 3, 14);
  const report::Result r = j.run();
  // An EXPECT, since gtest's ASSERT macros return without a value and this function must return
  // text. A failed run is reported here with the job's own description, and the caller's checks
  // still go on.
  EXPECT_TRUE(r.ok) << name.toStdString() << ": " << r.description.toStdString();
  const QString text = test::pdfLayoutText(j.pdfFile);
  // The raw text is handed out before blanks are folded, because simplified() also turns the form
  // feeds between pages into blanks. A caller that needs single pages has to start from this copy.
  if (raw) *raw = text;
  return text.simplified();
}

// Folds an expected text the same way as the sheet's text. A fertilizer name stored with two
// blanks in a row would otherwise never match, as the folded sheet has single blanks only. Blanks
// at either end are dropped too, so a needle can't rely on them.
QString yksi(const QString& s) {
  return s.simplified();
}

}  // namespace

// Each template: the parcels of its group in name order with their crop,
// fertilizers and kg/ha, variety and manure; the memo only with mLappu given;
// one application's slots only; the selected parcel alone; the farm header.
TEST(CropPlanTemplates, PrintWhatTheirVariantAndGroupHold) {
  ReportPlan plan;
  // The formula that lets the cereal sheets print the memo. The rows with "mLappu=//" run the same
  // templates and expect the memo to be gone.
  const QString vilja = QStringLiteral("mLappu={VILJA.txtMuistilappu}");
  const QString kevat = ReportPlan::kLannosKevat;
  struct Case {
    // Read as Latin-1 below, so keep template names to plain ASCII.
    const char* name;
    QString formula0;
    QString selection;
    QStringList inOrder;  // each found, after the one before
    QStringList absent;
  } cases[] = {
      {"viljR90.rpt",
       vilja,
       {},
       {"Mäkelän tila",
        "Suunnitteluvuosi 2025",
        "Tilatunnus 123456789",
        "Lannoitussuunnitelma, viljat ja rypsi",
        "Lähdemäki",
        "Syysvehnä, syyskylvö",
        ReportPlan::kLannosSyys,
        "150 kg/ha",
        "600 kg",
        ReportPlan::kLannosKevat2,
        "200 kg/ha",
        "800 kg",
        "Raja N 40+120",
        "Ölkkylä",
        "Kaura",
        "Esikasvi: Vilja, oljet korjattu",
        "Lajike: Vilde",
        "Siemen I: Vilde 200 kg/ha, 500 kg",
        "Siemen II: Timotei 10 kg/ha, 25 kg",
        kevat,
        "350 kg/ha",
        "875 kg",
        "Lanta: Naudan lietelanta, 30 m3/ha, Syksy, multaus",
        "Lanta: Sian lietelanta, 20 m3/ha, Kevät, multaus, 1. kerta",
        "Saanti N 105 P 15 K 41",
        "Raja N 110 P 15 K 40",
        "Seuraavalle vuodelle N +6 P -3 K +2",
        "Hivenlannoitteet: Mn: Mangaanisulfaatti 5 kg/ha",
        "Kasvinsuojelu: Rikkaruiskutus",
        "Muistilappu: " + ReportPlan::kMuistio},
       {"Hakamaa", "Perunamaa", "Ämmänsuo", "Joutomaa"}},
      {"viljR90.rpt", QStringLiteral("mLappu=//"), {}, {"Ölkkylä", kevat}, {ReportPlan::kMuistio}},
      {"viljR90.rpt", vilja, QStringLiteral("{LOHKOT.keyLohko}=2"), {"Lähdemäki"}, {"Ölkkylä"}},
      {"l_vilR90.rpt",
       vilja,
       {},
       {"Lannoitussuunnitelma, lyhyt, viljat ja rypsi", "Lähdemäki", "Ölkkylä", "2,50", "Kaura",
        "Vilde", kevat + " 350 kg/ha", "Naudan lietelanta, 30 m3/ha, Syksy, multaus",
        ReportPlan::kMuistio},
       {"Hakamaa", "Joutomaa"}},
      {"l_vilR90.rpt", QStringLiteral("mLappu=//"), {}, {"Ölkkylä"}, {ReportPlan::kMuistio}},
      {"L_kvir90.rpt",
       QStringLiteral("lanKerta=1"),
       {},
       {"1. lannoituskerta", "Lähdemäki", ReportPlan::kLannosSyys, "Ölkkylä", "Lajike: Vilde",
        kevat, "350 kg/ha", "Syksy, multaus", "Kevät, multaus"},
       {ReportPlan::kLannosKevat2, ReportPlan::kMuistio}},
      {"L_kvir90.rpt",
       QStringLiteral("lanKerta=2"),
       {},
       {"2. lannoituskerta", ReportPlan::kLannosKevat2, "200 kg/ha"},
       {kevat, ReportPlan::kLannosSyys, "Syksy, multaus"}},
      {"la_vir90.rpt",
       {},
       {},
       {"Lannoitusmuistiinpano, viljat ja rypsi", "Lähdemäki", "Ölkkylä", "Lajike: Vilde",
        "Päivämäärä", "Määrä", kevat, "350 kg/ha", "__________",
        "Naudan lietelanta, Syksy, multaus", "30 m3/ha"},
       {"Hakamaa", ReportPlan::kMuistio}},
      {"nurmR90.rpt",
       QStringLiteral("mLappu={NURMI.txtMuistilappu}"),
       {},
       {"Lannoitussuunnitelma, nurmet", "Hakamaa", "Säilörehu, Timotei-nurmi", "Nurmen Y 1 20-3-8",
        "400 kg/ha", "1200 kg", "Nurmen Y 3", "Lisä 2:lle", ReportPlan::kLisaNurmi2,
        "Naudan lietelanta, 25 m3/ha, Nurmen 2.sato, pintaan, 2. kerta", "Rantaniitty",
        "Lisä 3:lle", ReportPlan::kLisaNurmi3, "Muistilappu: Ojitus kesällä"},
       {"Ölkkylä", "Perunamaa", "Ämmänsuo", "Joutomaa"}},
      {"l_nurR90.rpt",
       QStringLiteral("mLappu={NURMI.txtMuistilappu}"),
       {},
       {"Hakamaa", "Nurmen Y 1 20-3-8 400 kg/ha", ReportPlan::kLisaNurmi2 + " 100 kg/ha",
        "Nurmen 2.sato, pintaan", "Rantaniitty", "Ojitus kesällä"},
       {"Ölkkylä"}},
      {"L_knur90.rpt",
       QStringLiteral("lanKerta=3"),
       {},
       {"3. lannoituskerta", "Hakamaa", "Nurmen Y 3 24-0-6", "250 kg/ha", "Rantaniitty",
        "Niityn Y 3 24-0-6", ReportPlan::kLisaNurmi3},
       {"Nurmen Y 1", "Niityn Y 1", "Niityn Y 2", ReportPlan::kLisaNurmi2, "Nurmen 2.sato"}},
      {"L_knur90.rpt",
       QStringLiteral("lanKerta=2"),
       {},
       {"Hakamaa", "Nurmen Y 2", ReportPlan::kLisaNurmi2, "Nurmen 2.sato, pintaan", "Rantaniitty",
        "Niityn Y 2"},
       {"Nurmen Y 3", ReportPlan::kLisaNurmi3}},
      {"la_nur90.rpt",
       {},
       {},
       {"Hakamaa", "Nurmen Y 1 20-3-8", "Rantaniitty", "__________"},
       {"Ölkkylä"}},
      {"muutR90.rpt",
       QStringLiteral("mLappu={MUUT.txtMuistilappu}"),
       {},
       {"Lannoitussuunnitelma, muut kasvit", "Perunamaa", "Ruokaperuna",
        "Esikasvi: Vilja, oljet kynnetty", ReportPlan::kLannosPeruna, "800 kg/ha", "960 kg",
        ReportPlan::kLannosPeruna2, "200 kg/ha", "240 kg"},
       {"Ölkkylä", "Hakamaa", "Ämmänsuo", "Joutomaa"}},
      {"l_muuR90.rpt",
       QStringLiteral("mLappu=//"),
       {},
       {"Perunamaa", "Ruokaperuna", ReportPlan::kLannosPeruna + " 800 kg/ha"},
       {"Hakamaa"}},
      {"L_kmur90.rpt",
       QStringLiteral("lanKerta=2"),
       {},
       {"Perunamaa", ReportPlan::kLannosPeruna2, "200 kg/ha"},
       {ReportPlan::kLannosPeruna}},
      {"L_kmur90.rpt",
       QStringLiteral("lanKerta=3"),
       {},
       {"Perunamaa"},
       {ReportPlan::kLannosPeruna, ReportPlan::kLannosPeruna2}},
      {"la_mur90.rpt", {}, {}, {"Perunamaa", ReportPlan::kLannosPeruna, "__________"}, {"Ölkkylä"}},
      {"marjaR90.rpt",
       QStringLiteral("mLappu={MARJA.txtMuistilappu}"),
       {},
       {"Lannoitussuunnitelma, marjat ja vihannekset", "Ämmänsuo", "Musta herukka",
        "Lajike: Öjebyn", "Marjan Y 11-5-18", "400 kg/ha", "200 kg", "Harso keväällä"},
       {"Ölkkylä", "Perunamaa", "Joutomaa"}},
      {"l_marr90.rpt",
       QStringLiteral("mLappu={MARJA.txtMuistilappu}"),
       {},
       {"Ämmänsuo", "Musta herukka", "Öjebyn", "Marjan Y 11-5-18 400 kg/ha", "Harso keväällä"},
       {"Perunamaa"}},
      {"L_kmar90.rpt",
       QStringLiteral("lanKerta=1"),
       {},
       {"Ämmänsuo", "Musta herukka", "Öjebyn", "Marjan Y 11-5-18", "400 kg/ha"},
       {"Perunamaa"}},
      {"L_kmar90.rpt", QStringLiteral("lanKerta=2"), {}, {"Ämmänsuo"}, {"Marjan Y"}},
      {"la_mar90.rpt",
       {},
       {},
       {"Ämmänsuo", "Musta herukka", "Päivämäärä", "Marjan Y 11-5-18"},
       {"Harso keväällä"}},
  };
  for (const Case& c : cases) {
    // Several rows share a template and differ only in formula or selection, so the trace needs
    // all three to tell which row failed.
    SCOPED_TRACE(testing::Message()
                 << c.name << " " << c.formula0.toStdString() << " " << c.selection.toStdString());
    const QString text = cropPlanPdf(plan, QLatin1String(c.name), c.formula0, c.selection);
    // Where the next search starts. It moves forward only, so the list checks the order of the
    // texts as well as their presence, and a text listed twice must be printed twice.
    qsizetype at = 0;
    for (const QString& s : c.inOrder) {
      const qsizetype found = text.indexOf(yksi(s), at);
      EXPECT_GE(found, 0) << "'" << s.toStdString() << "' after " << at << " in "
                          << text.toStdString();
      // The search resumes one character past the start of the match, not past its end: a match at
      // 0 lets the next begin at 1, so neighbouring texts may overlap. A miss leaves the position
      // alone, so one missing text doesn't make the ones after it fail.
      if (found >= 0) at = found + 1;
    }
    // The unplanned parcel is in none, the "MUUT " parcel only in the muut templates.
    EXPECT_FALSE(text.contains(QStringLiteral("Joutomaa")));
    // An equality, so it fails both when the parcel is missing from its own sheets and when it
    // turns up on others. The case-sensitive "mu" matches muutR90, l_muuR90, L_kmur90 and
    // la_mur90, and no other template in the table.
    EXPECT_EQ(text.contains(QStringLiteral("Perunamaa")),
              QString::fromLatin1(c.name).contains(QStringLiteral("mu")) && c.selection.isEmpty());
    // Searched from the start of the text, in no order. An absent text must not be part of one the
    // same row expects: the L_kmur90 row for application 2 wants kLannosPeruna2 but not
    // kLannosPeruna, so the first name can't be contained in the second.
    for (const QString& s : c.absent)
      EXPECT_FALSE(text.contains(yksi(s)))
          << "'" << s.toStdString() << "' in " << text.toStdString();
  }
}

// Over many parcels the page header repeats on every page with its number.
TEST(CropPlanTemplates, PageHeadersRepeat) {
  // Larger than the default plan, so that each sheet below runs past one page.
  ReportPlan plan(80);
  // One sheet of each kind, each from a different crop group: the full cereal plan, the short ley
  // plan, the notes sheet for other crops and the one-application berry sheet.
  for (const char* name : {"viljR90.rpt", "l_nurR90.rpt", "la_mur90.rpt", "L_kmar90.rpt"}) {
    SCOPED_TRACE(name);
    QString raw;
    cropPlanPdf(plan, QLatin1String(name), {}, {}, &raw);
    QStringList pages = raw.split(u'\f');
    // pdftotext ends each page with a form feed, so the split leaves an empty last piece. A blank
    // page in the middle would be dropped as well, and the page count would then disagree with the
    // printed one.
    pages.removeIf([](const QString& p) { return p.trimmed().isEmpty(); });
    // With a single page there would be no repeat to check. The assertion ends the whole test, so
    // the templates after a failing one are not run.
    ASSERT_GE(pages.size(), 2);
    for (qsizetype p = 0; p < pages.size(); ++p) {
      const QString page = pages[p].simplified();
      EXPECT_TRUE(page.contains(QStringLiteral("Mäkelän tila"))) << p + 1;
      // The total is counted from the PDF, so no page count is fixed here: the first of three
      // pages must read "Sivu 1 / 3".
      EXPECT_TRUE(page.contains(QStringLiteral("Sivu %1 / %2").arg(p + 1).arg(pages.size())))
          << p + 1;
    }
  }
}

// The next-year line prints what the planning window shows: N and P of the
// support-limit column (the recommendation's are stored hidden) and K; the P
// limit is the one the window stored, with no rule of the sheet's own.
TEST(CropPlanTemplates, NextYearAndLimitAreTheOnesTheWindowShows) {
  ReportPlan plan;
  // The two P columns get different figures, 6 and 4, so the printed one shows which column was
  // read. The MUUT statement has no WHERE and sets every row of that table.
  test::rawSql(plan.path(),
               "UPDATE VILJA SET seurVuodenN = 0, seurVuodenP = 6, seurVuodenK = -9, "
               "seurVuodenEuN = 0, seurVuodenEuP = 4, tarveEuP = 15, edVuodenEuP = 0, "
               "lantaEuP = 11, bLannan15kgP = -1 WHERE txtKasvilaji = 'Kaura';"
               "UPDATE MUUT SET txtSeurVuodenN = -3, txtSeurVuodenP = 7, txtSeurVuodenK = 5, "
               "lblSeurVuodenEuN = -2, lblSeurVuodenEuP = 4;");
  // Limits the sheet to one parcel, so a matching figure can't come from another cereal parcel.
  const QString ehto = QStringLiteral("{LOHKOT.keyLohko}=1");  // Ölkkylä
  QString vilja = cropPlanPdf(plan, QStringLiteral("viljR90.rpt"), {}, ehto);
  // Stored figures print with the opposite sign: P 4 becomes -4 and K -9 becomes +9, while a zero
  // prints as +0. Reading seurVuodenP instead would give P -6.
  EXPECT_TRUE(vilja.contains("Seuraavalle vuodelle N +0 P -4 K +9")) << vilja.toStdString();
  EXPECT_TRUE(vilja.contains("P 15 K 40")) << vilja.toStdString();
  // Without manure P the flag sets nothing; a plan stored by the previous
  // version kept the table's limit under the exception, which meant 15 and
  // last year's correction; this version stores that limit itself.
  const struct {
    const char* sql;
    const char* raja;
  } rivit[] = {
      {"UPDATE VILJA SET lantaEuP = 0, tarveEuP = 17 WHERE txtKasvilaji = 'Kaura';", "P 17 K 40"},
      {"UPDATE VILJA SET lantaEuP = 11, bLannan15kgP = -1 WHERE txtKasvilaji = 'Kaura';",
       "P 15 K 40"},
      {"UPDATE VILJA SET tarveEuP = 12, edVuodenEuP = -3 WHERE txtKasvilaji = 'Kaura';",
       "P 12 K 40"},
  };
  // The rows build on each other and must stay in order. The second leaves tarveEuP at the 17 set
  // by the first, yet expects 15 now that manure P and the flag are both set. The third keeps
  // those two and expects 12, which is 15 with the correction of -3.
  for (const auto& r : rivit) {
    SCOPED_TRACE(r.sql);
    test::rawSql(plan.path(), r.sql);
    vilja = cropPlanPdf(plan, QStringLiteral("viljR90.rpt"), {}, ehto);
    EXPECT_TRUE(vilja.contains(r.raja)) << vilja.toStdString();
  }
  // No selection is needed, as all the MUUT rows hold the same figures. From the support-limit
  // columns -2 and 4 come N +2 and P -4; the other pair, -3 and 7, would give N +3 and P -7.
  const QString muut = cropPlanPdf(plan, QStringLiteral("muutR90.rpt"), {}, {});
  EXPECT_TRUE(muut.contains("Seuraavalle vuodelle N +2 P -4 K -5")) << muut.toStdString();
}

// The berry window stores every box it left unticked as "Ei
// väkilannoitetta": the sheets print the applications the crop has (a need,
// an amount or a fertilizer), not every box.
TEST(CropPlanTemplates, BerrySheetsPrintTheApplicationsTheCropHas) {
  ReportPlan plan;
  // Application 1 has a need, while 2 and 3 have only a ticked box and the placeholder name, with
  // fertilizer index 0.
  test::rawSql(plan.path(),
               "UPDATE MARJA SET lan1ruutu = 1, tarveN1 = 80, tarveP1 = 20, typpi1 = 80, "
               "lan2Ruutu = 1, lan2Ind = 0, lan2Nimi = 'Ei väkilannoitetta', "
               "lan3ruutu = 1, lan3Ind = 0, lan3Nimi = 'Ei väkilannoitetta';");
  struct Sheet {
    const char* name;
    QString formula0;
  } const sheets[] = {{"marjaR90.rpt", QStringLiteral("mLappu=//")},
                      {"l_marr90.rpt", QStringLiteral("mLappu=//")},
                      {"la_mar90.rpt", {}},
                      {"L_kmar90.rpt", QStringLiteral("lanKerta=2")},
                      {"L_kmar90.rpt", QStringLiteral("lanKerta=3")}};
  for (const Sheet& s : sheets) {
    SCOPED_TRACE(testing::Message() << s.name << " " << s.formula0.toStdString());
    const QString text = cropPlanPdf(plan, QLatin1String(s.name), s.formula0, {});
    // The parcel has to be there even on the sheets for applications 2 and 3, where it has nothing
    // to spread. Without this check an empty sheet would pass the two below.
    EXPECT_TRUE(text.contains(QStringLiteral("Ämmänsuo"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Ei väkilannoitetta"))) << text.toStdString();
    // A one-application heading worded like the cereal sheet's, "2. lannoituskerta", doesn't
    // contain this text, so it can't trip the check.
    EXPECT_FALSE(text.contains(QStringLiteral("2. kerta"))) << text.toStdString();
  }
  // A summer need is the crop's second application, without a fertilizer too.
  test::rawSql(plan.path(), "UPDATE MARJA SET tarveN2 = 40, typpi2 = 40;");
  // The first update still holds, so application 2 now has a need of 40 beside its placeholder
  // name and must print, while application 3 is unchanged and must stay out.
  const QString full = cropPlanPdf(plan, QStringLiteral("marjaR90.rpt"), {}, {});
  EXPECT_TRUE(full.contains(QStringLiteral("2. kerta Ei väkilannoitetta"))) << full.toStdString();
  EXPECT_FALSE(full.contains(QStringLiteral("3. kerta"))) << full.toStdString();
}
