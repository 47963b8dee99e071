// The print window's other reports run to PDF over the report fixture plan
// with the formula and record selection the window gives them: the summaries
// over stored lines, the bookkeeping, samples, parcels, catalogues and
// rotations over the plan's own tables.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/report/Job.h"
#include "support/ReportPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

using test::ReportPlan;

report::Job muuRaportti(const ReportPlan& plan, const QString& name, const QString& selection) {
  report::Job j;
  j.dataFile = plan.path();
  j.templatePath = ReportPlan::dataFile(name);
  j.selection = selection;
  j.destination = report::Destination::PdfFile;
  j.pdfFile = plan.folder() + u'/' + QString(name).replace(u'.', u'_') + QStringLiteral(".pdf");
  j.printDate = QDate(2025, 3, 14);
  return j;
}

// The PDF's text with every run of blanks and line breaks as one blank.
QString muuRaporttiPdf(const ReportPlan& plan, const QString& name, const QString& selection) {
  const report::Job j = muuRaportti(plan, name, selection);
  const report::Result r = j.run();
  EXPECT_TRUE(r.ok) << name.toStdString() << ": " << r.description.toStdString();
  return test::pdfLayoutText(j.pdfFile).simplified();
}

// The selection the print window builds for the rotation reports.
QString kiertojenValinta(const QString& lohkot, const QString& vuodet, const char* tyyppi) {
  QString s;
  if (!lohkot.isEmpty()) s += u'(' + lohkot + QStringLiteral(") and ");
  if (!vuodet.isEmpty()) s += u'(' + vuodet + QStringLiteral(") and ");
  return s + QStringLiteral("UpperCase (TrimLeft (TrimRight ({KIERROT.sAlkionTyyppi})))='%1'")
                 .arg(QLatin1String(tyyppi));
}

const QList<QStringList> kTilanYhteenveto = {
    {"ERI KASVIEN VILJELYALA", "ha."},
    {"Kaura", "2,50"},
    {"Syysvehnä", "4,00"},
    {"Timotei-nurmi", "5,50"},
    {""},
    {"LANNOITTEET", "Käyttö kg", "Varasto kg", "Tilattava kg"},
    {"Y-lannos 1  27-3-3", "875", "200", "675"}};

}  // namespace

// Each report: what it prints, in order, and what it must leave out.
TEST(OtherReportTemplates, PrintTheirRowsAndSelections) {
  ReportPlan plan;
  const QString keyLohko1 = QStringLiteral("{LOHKOT.keyLohko}=1");
  struct Case {
    const char* name;
    QString selection;
    QList<QStringList> lines;  // stored into YHTEENVETO first
    QStringList inOrder;       // each found, after the one before
    QStringList absent;
  } cases[] = {
      {"yhtveR90.rpt",
       {},
       kTilanYhteenveto,
       {"Mäkelän tila", "Tilan yhteenveto", "ERI KASVIEN VILJELYALA ha.", "Kaura 2,50",
        "Syysvehnä 4,00", "Timotei-nurmi 5,50", "LANNOITTEET Käyttö kg Varasto kg Tilattava kg",
        "Y-lannos 1 27-3-3 875 200 675"},
       {}},
      {"ravsuR90.rpt",
       {},
       {{"Ravinteet kg", "N", "P", "K"},
        {"** Lannoitteet yhteensä", "1 940", "160", "520"},
        {"** Karjanlanta yhteensä", "+210", "+35", "+160"}},
       {"Ravinteet yhteensä", "Ravinteet kg N P K", "** Lannoitteet yhteensä 1 940 160 520",
        "** Karjanlanta yhteensä +210 +35 +160"},
       {}},
      {"taseR90.rpt",
       {},
       {{"Lohko", "N", "P", "K"}, {"Ölkkylä", "+5", "-3", "+12"}},
       {"Kaikkien ravinteiden tase", "Lohko N P K", "Ölkkylä +5 -3 +12"},
       {}},
      {"ptaseR90.rpt",
       {},
       {{"Lohko", "P-tase"}, {"Hakamaa", "+4"}},
       {"P-tase kirjanpidosta", "Hakamaa +4"},
       {}},
      {"lalajr90.rpt",
       {},
       {{"NPK 24-3-5   24-3-5", "1225", "350", "0", "0"},
        {"Nurmen NPK 20-2-12   20-2-12", "400", "0", "400", "0"},
        {"*** KAIKKI LANNOITTEET YHTEENSÄ ***", "1625", "350", "400", "0"}},
       {"Lannoitteet levityskerroittain", "Lannoite Yhteensä kg 1. kerta 2. kerta 3. kerta",
        "NPK 24-3-5 24-3-5 1225 350 0 0", "Nurmen NPK 20-2-12 20-2-12 400 0 400 0",
        "*** KAIKKI LANNOITTEET YHTEENSÄ *** 1625 350 400 0"},
       {}},
      {"lantaR90.rpt",
       {},
       {},
       {"Lannan käyttö lohkoittain", "Hakamaa", "3,00 ha",
        "Naudan lietelanta Nurmen 2.sato, pintaan 2. kerta 25 m3/ha 75 m3", "Ölkkylä",
        "Naudan lietelanta Syksy, multaus syksy 30 m3/ha 75 m3",
        "Sian lietelanta Kevät, multaus 1. kerta 20 m3/ha 50 m3"},
       {"Lähdemäki", "Perunamaa", "Joutomaa"}},
      {"kalkR90.rpt",
       {},
       {},
       {"Kalkitussuunnitelma", "Lähdemäki 4,00", "Syysvehnä 6,5 Kalkkikivijauhe 4,0 16,0",
        "Perunamaa 1,20", "Ruokaperuna 6,0 Dolomiittikalkki 3,0 3,6", "Kalkkia yhteensä 19,6 t"},
       {"Ölkkylä", "Hakamaa"}},
      {"kirjaR90.rpt",
       {},
       {},
       {"Kirjanpito", "Hakamaa", "Säilörehu, 1. sato", "Ölkkylä", "Kaura", "Vilde",
        ReportPlan::kLannosKevat + " 350 875 12.5.2025", ReportPlan::kKasvinsuojelu + " 10.6.2025",
        "Kaura 20.8.2025 4200 10500", "Kalkkikivijauhe 4 t/ha 2023", "Kalkittu 2023",
        ReportPlan::kKirjanpidonMuistio},
       {ReportPlan::kSiirtyvaMuistio, "Ojat perattava"}},
      {"kirjaR90.rpt",
       QStringLiteral("{LOHKOT.keyLohko}=3 or {LOHKOT.keyLohko}=6"),
       {},
       {"Hakamaa", "Säilörehu, 2. sato", "Ämmänsuo"},
       {"Ölkkylä", ReportPlan::kKasvinsuojelu}},
      {"mpanor90.rpt",
       keyLohko1,
       {},
       {"Kirjanpito", "Ölkkylä", "Kylvö", "Kasvilaji", "Lannoitus", "Kasvinsuojelu", "Sadonkorjuu",
        "Muistiinpanot"},
       {"Lähdemäki", "Kaura", ReportPlan::kLannosKevat, ReportPlan::kKasvinsuojelu,
        ReportPlan::kKirjanpidonMuistio, "12.5.2025"}},
      {"siirtr90.rpt",
       {},
       {},
       {"Siirtyvät muistiinpanot", "Rantaniitty", "Ojat perattava", "Ölkkylä",
        ReportPlan::kSiirtyvaMuistio},
       {ReportPlan::kKirjanpidonMuistio, "Hakamaa", "Kalkittu 2023"}},
      {"nayteR90.rpt",
       keyLohko1,
       {},
       {"Lohkojen viljavuustiedot", "Ölkkylä", "101 * Hietasavi multava 6.1 1450 12.4 160 220",
        "102 Hietasavi vähämultainen 5.8"},
       {"501", "Perunamaa"}},
      {"nayteR90.rpt", {}, {}, {"Perunamaa", "501 * Karkea hieta", "Ölkkylä", "101"}, {"Hakamaa"}},
      {"lohkoR90.rpt",
       {},
       {},
       {"Lohkojen perustiedot", "Hakamaa 1000000003 3-A 3,00", "Joutomaa", "Ämmänsuo",
        "Yhteensä 13,50"},
       {}},
      {"lohkoR90.rpt",
       QStringLiteral("{LOHKOT.keyLohko}=7"),
       {},
       {"Joutomaa 1000000007 7-A 0,80"},
       {"Hakamaa"}},
      {"sator90.rpt",
       {},
       {},
       {"Satotiedot", "Hakamaa 3,00 ha Timotei-nurmi", "Säilörehu, 1. sato 9000",
        "Säilörehu, 2. sato 7000", "Ölkkylä 2,50 ha Kaura", "Kaura 20.8.2025 4200 10500"},
       {}},
      {"ylanR90.rpt",
       QStringLiteral("{LANNOITTEET.kaytetty}>0"),
       {},
       {"Lannoitevalikoima", "NPK 24-3-5 24-3-5 24,0 3,0 5,0", "1225", "Nurmen NPK 20-2-12", "400"},
       {"NPK 20-3-8", "Urea"}},
      {"ylanR90.rpt", {}, {}, {"NPK 20-3-8", "Urea", "Vinassi 3-0-6"}, {}},
      {"klanR90.rpt",
       QStringLiteral("{LANTALAJIT.kaytettyM3}>0"),
       {},
       {"Karjanlantavalikoima", "Naudan lietelanta 3,6 1,9 0,5 3,0 kg/m3", "75"},
       {"Sian lietelanta", "Ketun lanta"}},
      {"klanR90.rpt",
       {},
       {},
       {"Naudan lietelanta", "Naudan kuivikelanta", "kg/t", "Ketun lanta"},
       {}},
      {"kierto90.rpt",
       kiertojenValinta(QStringLiteral("{KIERTOLOHKOT.lAvain}=5 or {KIERTOLOHKOT.lAvain}=7"),
                        QStringLiteral("{KIERROT.sVuosi}='2004'"), "S"),
       {},
       {"Kierrot", "1000000005 Perunamaa", "2004 A 1,20 Ruokaperuna", "1000000007 Joutomaa",
        "2004 A 0,80 Kesanto"},
       {"Ölkkylä", "Ohra", "Apila", "Rypsi", "Varhaisperuna", "2005"}},
      {"kierto90.rpt",
       kiertojenValinta({}, {}, "S"),
       {},
       {"1000000001 Ölkkylä", "2004 A 2,50 Kaura", "1000000002 Lähdemäki", "Rypsi",
        "1000000005 Perunamaa", "2004", "Ruokaperuna", "2005", "Ohra", "1000000007 Joutomaa",
        "Kesanto", "Apila"},
       {"Varhaisperuna", "Viherkesanto", "2003"}},
      {"histor90.rpt",
       kiertojenValinta({}, {}, "T"),
       {},
       {"Viljelyhistoria", "1000000001 Ölkkylä", "2002", "Viherkesanto", "2003",
        "A 2,50 Ohra 0 6 0", "B 1,50 Kaura 0 -2 0", "1000000005 Perunamaa",
        "2004 A 1,20 Varhaisperuna"},
       {"Ruokaperuna", "Rypsi", "Kesanto", "Apila", "Lähdemäki"}},
      {"Phisto90.rpt",
       kiertojenValinta(QStringLiteral("{KIERTOLOHKOT.lAvain}=1"), {}, "T"),
       {},
       {"P-tase edellisiltä vuosilta", "1000000001 Ölkkylä", "2002", "Viherkesanto",
        "Vuoden P-tase, painotettu Virhe, ei pinta-alaa", "2003", "Ohra 6", "Kaura -2",
        "Vuoden P-tase, painotettu 3,0 kg/ha"},
       {"Perunamaa", "Kesanto "}},
      {"Phisto90.rpt", kiertojenValinta({}, {}, "T"), {}, {"Perunamaa", "2004", "12,0 kg/ha"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.selection.toStdString());
    if (!c.lines.isEmpty()) plan.storeLines(c.lines);
    const QString text = muuRaporttiPdf(plan, QLatin1String(c.name), c.selection);
    qsizetype at = 0;
    for (const QString& s : c.inOrder) {
      const qsizetype found = text.indexOf(s.simplified(), at);
      EXPECT_GE(found, 0) << "'" << s.toStdString() << "' after " << at << " in "
                          << text.toStdString();
      if (found >= 0) at = found + 1;
    }
    for (const QString& s : c.absent)
      EXPECT_FALSE(text.contains(s.simplified()))
          << "'" << s.toStdString() << "' in " << text.toStdString();
  }
}

// The summaries print the stored columns as they are: the name at the left,
// the numbers right-aligned; lalajr90 its fifth column too.
TEST(OtherReportTemplates, SummaryNumbersAreRightAligned) {
  ReportPlan plan;
  plan.storeLines({{"Kaura", "2,50", "875", "12", "99"}});
  for (const char* name :
       {"yhtveR90.rpt", "ravsuR90.rpt", "taseR90.rpt", "ptaseR90.rpt", "lalajr90.rpt"}) {
    SCOPED_TRACE(name);
    const report::Document d = muuRaportti(plan, QLatin1String(name), {}).render();
    ASSERT_EQ(d.pages.size(), 1u);
    QMap<QString, report::Align> align;
    for (const report::PageItem& it : d.pages[0].items) align.insert(it.text, it.align);
    EXPECT_EQ(align.value(QStringLiteral("Kaura")), report::Align::Left);
    for (const char* n : {"2,50", "875", "12"}) {
      ASSERT_TRUE(align.contains(QLatin1String(n))) << n;
      EXPECT_EQ(align.value(QLatin1String(n)), report::Align::Right) << n;
    }
    EXPECT_EQ(align.contains(QStringLiteral("99")), QLatin1String(name) == "lalajr90.rpt");
  }
}

// The blank notes form: a parcel whose sarake4 holds three carriage returns
// gets two ruled writing lines more than one that holds one.
TEST(OtherReportTemplates, NotesFormRulesALinePerCarriageReturn) {
  ReportPlan plan;
  plan.storeLines({{"Ölkkylä: 2,50 ha", "1000000001 1-A", "Kaura", "\r"},
                   {"Hakamaa: 3,00 ha", "1000000003 3-A", "Timotei-nurmi", "\r\r\r"},
                   {"Perunamaa: 1,20 ha", "1000000005 5-A", "Ruokaperuna", "\r"}});
  const report::Document d = muuRaportti(plan, QStringLiteral("mkasin90.rpt"), {}).render();
  QMap<QString, int> viivat;
  QString lohko;
  double hakamaanAlin = 0, perunamaa = 0;
  static const QRegularExpression kViiva(QStringLiteral("^_{20,}$"));
  for (const report::Page& p : d.pages)
    for (const report::PageItem& it : p.items) {
      if (it.text.endsWith(QStringLiteral(" ha"))) lohko = it.text;
      if (it.text.startsWith(QStringLiteral("Perunamaa"))) perunamaa = it.y;
      if (!kViiva.match(it.text).hasMatch()) continue;
      ++viivat[lohko];
      if (lohko.startsWith(QStringLiteral("Hakamaa"))) hakamaanAlin = std::max(hakamaanAlin, it.y);
    }
  EXPECT_EQ(viivat.value(QStringLiteral("Ölkkylä: 2,50 ha")), 1) << d.dump().toStdString();
  EXPECT_EQ(viivat.value(QStringLiteral("Hakamaa: 3,00 ha")), 3);
  EXPECT_EQ(viivat.value(QStringLiteral("Perunamaa: 1,20 ha")), 1);
  // The writing lines take their room: the next parcel starts below them.
  EXPECT_GT(perunamaa, hakamaanAlin);
}

// The bookkeeping gives each parcel a page of its own.
TEST(OtherReportTemplates, BookkeepingParcelPerPage) {
  ReportPlan plan;
  for (const char* name : {"kirjaR90.rpt", "mpanor90.rpt"}) {
    SCOPED_TRACE(name);
    const report::Document d = muuRaportti(plan, QLatin1String(name), {}).render();
    ASSERT_EQ(d.pages.size(), 7u);
    const QStringList nimet{"Hakamaa",     "Joutomaa", "Lähdemäki", "Perunamaa",
                            "Rantaniitty", "Ämmänsuo", "Ölkkylä"};
    for (size_t p = 0; p < d.pages.size(); ++p) {
      int omat = 0;
      for (const report::PageItem& it : d.pages[p].items)
        for (const QString& n : nimet)
          if (it.text == n) omat += n == nimet[qsizetype(p)] ? 1 : 100;
      EXPECT_EQ(omat, 1) << p + 1;
    }
  }
}
