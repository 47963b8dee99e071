// SPDX-License-Identifier: MIT
// The print window's other reports run to PDF over the report fixture plan
// with the formula and record selection the window gives them: the summaries
// over stored lines, the bookkeeping, samples, parcels, catalogues and
// rotations over the plan's own tables.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRegularExpression>
#include <functional>

#include "plandb/clsColLanta.h"
#include "platform/report/Job.h"
#include "platform/report/Painter.h"
#include "records/Raportit.h"
#include "records/Suunnitelmasta.h"
#include "records/Taseet.h"
#include "records/TilanYhteenveto.h"
#include "support/MessageScript.h"
#include "support/ReportPlan.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

using test::ReportPlan;

// Prints report templates over the fixture plan and checks what reaches the page. Every test gets
// its job from this function and then takes one of two ways: running it writes a PDF whose text is
// read back, while rendering it gives pages of items with position, width and alignment, which the
// text cannot show. The summary templates print whatever lines are stored in the plan, so a test
// has to store or compute those lines first. The other templates read the plan's tables directly,
// and the tests change these by SQL before printing.
report::Job muuRaportti(const ReportPlan& plan, const QString& name, const QString& selection) {
  report::Job j;
  j.dataFile = plan.path();
  j.templatePath = ReportPlan::dataFile(name);
  j.selection = selection;
  j.destination = report::Destination::PdfFile;
  // The dot becomes an underscore, so "kalkR90.rpt" prints to "kalkR90_rpt.pdf" in the plan's
  // folder. A second run of the same template has the same file name, so the text has to be read
  // before the next run.
  j.pdfFile = plan.folder() + u'/' + QString(name).replace(u'.', u'_') + QStringLiteral(".pdf");
  // A fixed date keeps the printed pages the same from day to day.
  j.printDate = QDate(2025, 3, 14);
  return j;
}

// The PDF's text with every run of blanks and line breaks as one blank.
QString muuRaporttiPdf(const ReportPlan& plan, const QString& name, const QString& selection) {
  const report::Job j = muuRaportti(plan, name, selection);
  const report::Result r = j.run();
  // A fatal assertion cannot be used in a function that returns a value, so a failed run is noted
  // here and the text is still read.
  EXPECT_TRUE(r.ok) << name.toStdString() << ": " << r.description.toStdString();
  return test::pdfLayoutText(j.pdfFile).simplified();
}

// The selection the print window builds for the rotation reports.
QString kiertojenValinta(const QString& lohkot, const QString& vuodet, const char* tyyppi) {
  QString s;
  // The brackets hold the "or" inside a part together; without them "and" would bind only to the
  // last alternative. An empty part is left out along with its "and".
  if (!lohkot.isEmpty()) s += u'(' + lohkot + QStringLiteral(") and ");
  if (!vuodet.isEmpty()) s += u'(' + vuodet + QStringLiteral(") and ");
  // The type condition is always there and always last, so no "and" is left hanging. The
  // replacement works on this literal alone and never on the texts in front of it. For parcel 1
  // and type T the result is the bracketed parcel condition, "and", and the type compared with
  // 'T'.
  return s + QStringLiteral("UpperCase (TrimLeft (TrimRight ({KIERROT.sAlkionTyyppi})))='%1'")
                 .arg(QLatin1String(tyyppi));
}

}  // namespace

// Each report: what it prints, in order, and what it must leave out.
TEST(OtherReportTemplates, PrintTheirRowsAndSelections) {
  ReportPlan plan;
  plan.loadPlanState();
  test::MessageScript boxes;
  const std::vector<std::int32_t> kaikki{1, 2, 3, 4, 5, 6, 7};
  const QString keyLohko1 = QStringLiteral("{LOHKOT.keyLohko}=1");
  // The cases share one plan, and a summary prints the lines stored at that moment, so its own
  // preparation has to run just before it. Reports over the plan's own tables leave the
  // preparation empty.
  struct Case {
    const char* name;
    QString selection;
    std::function<void()> prepare;  // the lines of YHTEENVETO
    QStringList inOrder;            // each found, after the one before
    QStringList absent;
  } cases[] = {
      {"yhtveR90.rpt",
       {},
       [&] { EXPECT_TRUE(TeeTilanYhteenveto(plan.path(), 0, 14.5)); },
       {"Mäkelän tila", "Tilan yhteenveto", "ERI KASVIEN VILJELYALA ha. % p-alasta", "Kaura 2,50",
        "Syysvehnä 4,00", "** Viljat ja rypsi yhteensä: *6,50", "Säilörehu 5,50",
        "Ruokaperuna 1,20", "Musta herukka 0,50", "LANNOITTEIDEN KÄYTTÖ",
        "NPK 24-3-5 24-3-5 1225 0 1225", "LANNAN KÄYTTÖ", "HIVENLANNOITTEET",
        "Mangaanisulfaatti 12 2,50 5", "SIEMENEN TARVE", "Vilde 500 2,50 200"},
       {}},
      {"ravsuR90.rpt",
       {},
       [&] { EXPECT_TRUE(TeeRavinteetYhteensa(plan.path())); },
       {"Ravinteet yhteensä", "NPK 24-3-5", "1225 kg 294 36 61", "Nurmen NPK 20-2-12",
        "** Lannoitteet yhteensä 374 44 109", "Naudan lietelanta, 75 m3 142 37 225",
        "** Kaikki yhteensä: 516 81 334"},
       {}},
      {"taseR90.rpt",
       {},
       [&] { EXPECT_TRUE(TeeKaikkienRavinteidenTase(plan.path(), 3, kaikki)); },
       {"Kaikkien ravinteiden tase N P K", "Laskettu kirjanpitoon merkitystä taseesta.",
        "1000000001 2,50ha +5,0 -3,0 +2,0", "*Ölkkylä 1-A 2,50ha +5 -3 +2",
        "1000000003 3,00ha 0,0 +4,0 +1,0", "*Hakamaa 3-A 3,00ha 0 +4 +1"},
       {}},
      {"ptaseR90.rpt",
       {},
       [&] { EXPECT_TRUE(TeePTaseKirjanpidosta(plan.path(), true, kaikki)); },
       {"P-tase kirjanpidosta", "Peruslohkot joilla P-tase suurempi kuin 0",
        "1000000003 3,00ha - +4,0 -", "*Hakamaa 3-A 3,00ha - +4 -"},
       {"Ölkkylä"}},
      {"lalajr90.rpt",
       {},
       [&] { EXPECT_TRUE(TeeLannoitteetLevityskerroittain(plan.path())); },
       {"Lannoitteet levityskerroittain", "Lannoite Yhteensä kg 1. kerta 2. kerta 3. kerta",
        "NPK 24-3-5 24-3-5 875 875 0 0", "- Ölkkylä, 1-A 875 875 0 0",
        "NPK 16-7-13 16-7-13 240 0 240 0", "- Perunamaa, 5-A 240 0 240 0",
        "*** KAIKKI LANNOITTEET YHTEENSÄ *** 2075 1835 240 0"},
       {}},
      {"lantaR90.rpt",
       {},
       {},
       {"Lannan käyttö lohkoittain", "Hakamaa", "3,00 ha",
        "Naudan lietelanta Nurmen 2.sato, pintaan 2. kerta 25 m3/ha 75,00 m3", "Ölkkylä",
        "Naudan lietelanta Syksy, multaus syksy 30 m3/ha 75,00 m3",
        "Sian lietelanta Kevät, multaus 1. kerta 20 m3/ha 50,00 m3"},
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
        ReportPlan::kLannosKevat + " 350 875 12.5.2025", "Siirtyvä N Siirtyvä P Siirtyvä K 5 -3 2",
        ReportPlan::kKasvinsuojelu + " 10.6.2025", "Kaura 20.8.2025 4200 10500",
        "Kalkkikivijauhe 4 t/ha 2023", "Kalkittu 2023", ReportPlan::kKirjanpidonMuistio},
       {ReportPlan::kSiirtyvaMuistio, "Ojat perattava", "-31", "-41"}},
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
       {"Lohkojen viljavuustiedot", "Ölkkylä", "101 * Hietasavi multava 6,1 1450 12,4 160 220",
        "102 Hietasavi vähämultainen 5,8"},
       {"501", "Perunamaa"}},
      {"nayteR90.rpt", {}, {}, {"Perunamaa", "501 * Karkea hieta", "Ölkkylä", "101"}, {"Hakamaa"}},
      {"lohkoR90.rpt",
       {},
       {},
       {"Lohkojen perustiedot", "Hakamaa 1000000003 3-A 3,00", "Joutomaa", "Ämmänsuo",
        "Yhteensä 14,50"},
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
  // Some expected figures can be worked out by hand. Lime of 4,0 t/ha over 4,00 ha is 16,0 t and
  // 3,0 t/ha over 1,20 ha is 3,6 t, together 19,6 t. The phosphorus balance of 2003 is weighted by
  // area: 2,50 ha at 6 and 1,50 ha at -2 give 12 over 4,00 ha, which is 3,0 kg/ha. The year 2002
  // has no area to divide by, so a message stands in place of the figure.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.selection.toStdString());
    // An empty function object would throw if called, hence the test before the call.
    if (c.prepare) c.prepare();
    const QString text = muuRaporttiPdf(plan, QLatin1String(c.name), c.selection);
    // Where the next search begins, so that a string counts only when it comes after the one
    // before it.
    qsizetype at = 0;
    for (const QString& s : c.inOrder) {
      // The page text has its blanks and line breaks collapsed, so the expected text must be
      // treated in the same way; a note with a line break in it would otherwise never be found.
      const qsizetype found = text.indexOf(s.simplified(), at);
      EXPECT_GE(found, 0) << "'" << s.toStdString() << "' after " << at << " in "
                          << text.toStdString();
      // The next search starts one character past the start of this match, not past its end: the
      // same string listed twice has to occur twice, yet neighbouring strings may overlap. After a
      // miss the position stays, so the remaining strings are still looked for.
      if (found >= 0) at = found + 1;
    }
    // These are looked for in the whole text, with regard to case. "Kesanto" is therefore not
    // found inside "Viherkesanto", which the history report does print.
    for (const QString& s : c.absent)
      EXPECT_FALSE(text.contains(s.simplified()))
          << "'" << s.toStdString() << "' in " << text.toStdString();
  }
}

// The summaries print the stored columns as they are: the name at the left,
// the numbers right-aligned; lalajr90 its fifth column too.
// A measured pH prints with the decimal comma, as the target beside it and
// every other decimal of the sheets: the lime plan and the parcels' sheet.
TEST(OtherReportTemplates, AMeasuredPhPrintsWithTheDecimalComma) {
  ReportPlan plan;
  plan.loadPlanState();
  // The measured value is stored as text with a decimal point, so it would print as "5.1" if the
  // template passed it on unchanged.
  test::rawSql(plan.path(), QStringLiteral("UPDATE LOHKOT SET pHarvo = '5.1' WHERE keyLohko = 2"));
  const QString kalkki = muuRaporttiPdf(plan, QStringLiteral("kalkR90.rpt"), {});
  // The measured value stands between the parcel's area and its crop, and the target 6,5 follows
  // the crop; looking for the whole run ties 5,1 to its own column.
  EXPECT_TRUE(kalkki.contains(QStringLiteral("Lähdemäki 4,00 5,1 Syysvehnä 6,5")))
      << kalkki.toStdString();
  const QString lohkot =
      muuRaporttiPdf(plan, QStringLiteral("lohkoR90.rpt"), QStringLiteral("{LOHKOT.keyLohko}=2"));
  EXPECT_TRUE(lohkot.contains(QStringLiteral(" 4,00 5,1"))) << lohkot.toStdString();
}

// The manure sheet's amounts with their decimals and the unit after a blank,
// tonnes as cubic metres: 1 t/ha over 2,55 ha is 2,55 t, not "3t".
TEST(OtherReportTemplates, ManureUseWritesTonnesWithTheirDecimalsAndTheUnitAfterABlank) {
  ReportPlan plan;
  test::rawSql(plan.path(), QStringLiteral("UPDATE LOHKOT SET Pala = 2.55 WHERE keyLohko = 1"));
  // The value -1 makes the amount count in tonnes. Only the first spreading of parcel 1 is
  // changed; its autumn spreading stays at 30 m3/ha and, over the new area of 2,55 ha, comes to
  // 76,50 m3, so both units appear under one parcel.
  test::rawSql(plan.path(), QStringLiteral("UPDATE LANTA SET maara = 1, maaranIlmoitustapa = -1 "
                                           "WHERE fKeyLohko = 1 AND milleLevityskerralle = 1"));
  test::rawSql(plan.path(), QStringLiteral("UPDATE LOHKOT SET Pala = 3.2 WHERE keyLohko = 3"));
  // Here 10 t/ha over 3,2 ha gives 32,00 t: the decimals are written even when they are zeros.
  test::rawSql(plan.path(), QStringLiteral("UPDATE LANTA SET maara = 10, maaranIlmoitustapa = -1 "
                                           "WHERE fKeyLohko = 3"));
  const QString pdf = muuRaporttiPdf(plan, QStringLiteral("lantaR90.rpt"), {});
  // Each piece is looked for on its own, so this test says nothing about their order.
  for (const char* rivi : {"Hakamaa", "3,20 ha", "2. kerta 10 t/ha 32,00 t", "Ölkkylä", "2,55 ha",
                           "syksy 30 m3/ha 76,50 m3", "1. kerta 1 t/ha 2,55 t"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(rivi))) << rivi << "\n" << pdf.toStdString();
}

TEST(OtherReportTemplates, SummaryNumbersAreRightAligned) {
  ReportPlan plan;
  // Ready lines are put in the plan without computing a summary, so every template gets the same
  // five columns. The values differ from one another because they are looked up by their text
  // below.
  plan.storeLines({{"Kaura", "2,50", "875", "12", "99"}});
  for (const char* name :
       {"yhtveR90.rpt", "ravsuR90.rpt", "taseR90.rpt", "ptaseR90.rpt", "lalajr90.rpt"}) {
    SCOPED_TRACE(name);
    // Rendered instead of run, since the alignment of an item cannot be read from the PDF's text.
    const report::Document d = muuRaportti(plan, QLatin1String(name), {}).render();
    ASSERT_EQ(d.pages.size(), 1u);
    QMap<QString, report::Align> align;
    // The map keeps one item for each text, and a later item with the same text replaces the
    // earlier one.
    for (const report::PageItem& it : d.pages[0].items) align.insert(it.text, it.align);
    EXPECT_EQ(align.value(QStringLiteral("Kaura")), report::Align::Left);
    for (const char* n : {"2,50", "875", "12"}) {
      // Looking up a missing text would give a default alignment and hide the real fault, so its
      // presence is asserted first.
      ASSERT_TRUE(align.contains(QLatin1String(n))) << n;
      EXPECT_EQ(align.value(QLatin1String(n)), report::Align::Right) << n;
    }
    // The comparison works both ways: the fifth column must be printed by lalajr90 and must be
    // missing from the other four.
    EXPECT_EQ(align.contains(QStringLiteral("99")), QLatin1String(name) == "lalajr90.rpt");
  }
}

// The quick plan and the nutrient totals carry the farm, its identifier and
// the year like every plan report; the totals head their number columns with
// the nutrient, each heading over its column.
TEST(OtherReportTemplates, QuickPlanAndNutrientTotalsCarryTheFarmAndTheirHeadings) {
  ReportPlan plan;
  plan.storeLines({{"Kaura", "2,50", "875", "12"}});
  // The headings only have to be on the page, while each pair in the columns also has its position
  // checked. The quick plan has no pairs.
  const struct {
    const char* name;
    QStringList headings;
    std::vector<std::pair<const char*, const char*>> columns;  // heading over number
  } cases[] = {
      {"pika_r90.rpt", {"Pikasuunnitelma", "Lohko", "Kasvi", "Lannoite", "Määrä"}, {}},
      {"ravsuR90.rpt", {"Ravinteet yhteensä"}, {{"N", "2,50"}, {"P", "875"}, {"K", "12"}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const report::Document d = muuRaportti(plan, QLatin1String(c.name), {}).render();
    ASSERT_EQ(d.pages.size(), 1u);
    QMap<QString, const report::PageItem*> items;
    // The map holds the addresses of the page's own items, so the document must stay alive and
    // unchanged while the map is in use. The loop takes items by reference; a copy would leave its
    // address dangling.
    for (const report::PageItem& it : d.pages[0].items) items.insert(it.text, &it);
    for (const char* farm : {"Mäkelän tila", "Tilatunnus 123456789", "Suunnitteluvuosi 2025"})
      EXPECT_TRUE(items.contains(QString::fromUtf8(farm))) << farm;
    for (const QString& h : c.headings) EXPECT_TRUE(items.contains(h)) << h.toStdString();
    for (const auto& [heading, number] : c.columns) {
      const report::PageItem* h = items.value(QLatin1String(heading));
      const report::PageItem* n = items.value(QLatin1String(number));
      // Both items must exist before their positions are read, as a text that is not on the page
      // gives a null pointer.
      ASSERT_TRUE(h && n) << heading;
      // The position plus the width is the right edge. The numbers are right-aligned, so a heading
      // belongs over its column when the right edges meet, even if the left edges differ.
      EXPECT_DOUBLE_EQ(h->x + h->w, n->x + n->w) << heading;
      // Positions grow down the page, so the smaller one is the heading above its number.
      EXPECT_LT(h->y, n->y) << heading;
    }
  }
}

// The blank notes form: three empty lines give each parcel two ruled writing
// lines more than one does, and the lines push the next parcel down.
TEST(OtherReportTemplates, NotesFormRulesALinePerCarriageReturn) {
  ReportPlan plan;
  // A ruled line is a text item made of underscores alone, at least twenty of them; a shorter run
  // or one with other text does not count.
  static const QRegularExpression kViiva(QStringLiteral("^_{20,}$"));
  // Stores the form's lines for the given number of empty lines, renders the form and returns the
  // count of ruled lines under each parcel heading.
  auto viivat = [&](int tyhjia) {
    EXPECT_TRUE(TeeTyhjaMuistiinpanolomake(plan.path(), tyhjia));
    const report::Document d = muuRaportti(plan, QStringLiteral("mkasin90.rpt"), {}).render();
    QMap<QString, int> lohkoittain;
    // Kept outside the page loop, so lines that run on to the next page still count for the parcel
    // whose heading was on the page before.
    QString lohko;
    for (const report::Page& p : d.pages) {
      // Positions start again at the top of each page, so the comparison does too.
      double y = 0;
      for (const report::PageItem& it : p.items) {
        // A parcel's heading is known by its ending, as in "Ölkkylä: 2,50 ha", and the whole text
        // serves as the key.
        const bool otsikko = it.text.endsWith(QStringLiteral(" ha"));
        const bool viiva = kViiva.match(it.text).hasMatch();
        if (otsikko) lohko = it.text;
        if (viiva) ++lohkoittain[lohko];
        if (otsikko || viiva) {
          // Headings and ruled lines must follow each other strictly downwards; two at the same
          // height would be printed on top of each other.
          EXPECT_GT(it.y, y) << it.text.toStdString();
          y = it.y;
        }
      }
    }
    return lohkoittain;
  };
  const QMap<QString, int> yksi = viivat(1);
  const QMap<QString, int> kolme = viivat(3);
  // A parcel enters the map only with its first ruled line, so seven entries mean that every
  // parcel has at least one.
  ASSERT_EQ(yksi.size(), 7);
  EXPECT_EQ(yksi.value(QStringLiteral("Ölkkylä: 2,50 ha")), 1);
  // The same parcels must appear in both forms; otherwise a missing one would read as 0 in the
  // comparison below.
  EXPECT_EQ(kolme.keys(), yksi.keys());
  for (auto it = yksi.begin(); it != yksi.end(); ++it)
    EXPECT_EQ(kolme.value(it.key()), it.value() + 2) << it.key().toStdString();
}

// The bookkeeping gives each parcel a page of its own.
TEST(OtherReportTemplates, BookkeepingParcelPerPage) {
  ReportPlan plan;
  for (const char* name : {"kirjaR90.rpt", "mpanor90.rpt"}) {
    SCOPED_TRACE(name);
    const report::Document d = muuRaportti(plan, QLatin1String(name), {}).render();
    // Fatal, because the page number is used as an index into the seven names below.
    ASSERT_EQ(d.pages.size(), 7u);
    // The names in the order of the pages, by the Finnish alphabet: "Ä" and "Ö" come after the
    // other letters.
    const QStringList nimet{"Hakamaa",     "Joutomaa", "Lähdemäki", "Perunamaa",
                            "Rantaniitty", "Ämmänsuo", "Ölkkylä"};
    for (size_t p = 0; p < d.pages.size(); ++p) {
      // The page's own parcel name adds 1 and any other parcel's name adds 100. Only a sum of 1
      // passes: the own name printed twice gives 2, and a foreign name beside it gives 101.
      int omat = 0;
      for (const report::PageItem& it : d.pages[p].items)
        for (const QString& n : nimet)
          if (it.text == n) omat += n == nimet[qsizetype(p)] ? 1 : 100;
      EXPECT_EQ(omat, 1) << p + 1;
    }
  }
}

// A grass parcel's two slurry spreadings, in spring and after the first cut,
// are one line of 48 characters in the bookkeeping: it prints whole in its
// column, on two lines, and keeps off the amount beside it.
TEST(OtherReportTemplates, BookkeepingManureLineOfTwoSpreadingsFitsItsColumn) {
  ReportPlan plan;
  clsColLanta lannat;
  for (std::int16_t kerta : {1, 2}) {
    clsLanta l;
    l.lantanimi = QStringLiteral("Naudan lietelanta");
    l.milleLevityskerralle = kerta;
    // The two amounts make the 45 m3/ha written to the bookkeeping below, and 45 over 3 ha makes
    // its total of 135.
    l.maara = kerta == 1 ? 25 : 20;
    lannat.LisaaLanta(l);
  }
  const QString teksti = lantarivinTeksti(lannat);
  // The text is made by the program's own function and checked first, since the rest of the test
  // depends on a line long enough to need wrapping.
  ASSERT_EQ(teksti, QStringLiteral("Naudan lietelan.,kevät. Naudan lietelan.lev. 2."));
  // An update changes only a row that is there already, so the fixture has to hold a bookkeeping
  // row for this parcel.
  test::rawSql(plan.path(), QStringLiteral("UPDATE KIRJANPITO SET lanta='%1', lantaM3Ha='45', "
                                           "lantaM3Yht='135' WHERE fKeyLohko=%2")
                                .arg(teksti)
                                .arg(ReportPlan::kNurmi2));
  const report::Document d =
      muuRaportti(plan, QStringLiteral("kirjaR90.rpt"),
                  QStringLiteral("{LOHKOT.keyLohko}=%1").arg(ReportPlan::kNurmi2))
          .render();
  ASSERT_EQ(d.pages.size(), 1u);
  QStringList rivit;
  for (const report::PageItem& it : d.pages[0].items) {
    // Only text has a width to measure against its column.
    if (it.kind != report::PageItem::Kind::Text) continue;
    // Each half of the text contains this word, so both printed lines are collected, in page
    // order.
    if (it.text.contains(QLatin1String("lietelan"))) rivit << it.text;
    // The advance is in font units and the item's width in millimetres, so the advance is divided
    // before they are compared. The 0.01 mm leaves room for rounding.
    const QFontMetricsF fm(report::toQFont(it.font));
    EXPECT_LE(fm.horizontalAdvance(it.text) / report::kFontUnitsPerMm, it.w + 0.01)
        << it.text.toStdString();
  }
  // Joined with one blank, the printed lines must give the stored text exactly: it was broken at a
  // blank and nothing was cut off or printed twice.
  EXPECT_EQ(rivit.join(u' '), teksti);
}
