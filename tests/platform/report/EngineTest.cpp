// SPDX-License-Identifier: MIT
#include "platform/report/Engine.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <map>

#include "plandb/CropRowLimits.h"
#include "platform/report/DerivedColumns.h"
#include "platform/report/Painter.h"
#include "platform/report/ReportErrors.h"
#include "platform/report/ReportFixture.h"
#include "platform/report/Template.h"
#include "support/QtPrinters.h"

using namespace ralvo;
using namespace ralvo::report;

namespace {

Template tmpl(const QString& data, const QString& bands = {}, const QString& extra = {}) {
  return parseTemplate(QStringLiteral("<report>%1<data table=\"LOHKOT\">%2</data>%3</report>")
                           .arg(extra, data, bands)
                           .toUtf8(),
                       QStringLiteral("/tmp/koe.rpt"));
}

const QString kJoin = QStringLiteral(
    "<join table=\"VILJA\" type=\"%1\"><on left=\"LOHKOT.fKeyTamaVuosi\" "
    "right=\"VILJA.keyVilja\"/></join>");

}  // namespace

// Rows come in stored order; joins, filters, selections and sorts work on them in C++.
TEST(ReportBinding, RowsOrderJoinsAndSelections) {
  test::ReportFixture fx;
  const QStringList cols = {QStringLiteral("{LOHKOT.keyLohko}"),
                            QStringLiteral("{VILJA.lanNimi0}")};
  struct Case {
    const char* name;
    QString data;
    QString selection;
    QStringList rows;
  } cases[] = {
      {"left join keeps parcels without a plan, with nulls",
       kJoin.arg(QStringLiteral("left")),
       {},
       {"3|Kemira 2", "1|Y-lannos 1", "2|null", "4|null"}},
      {"inner join drops them",
       kJoin.arg(QStringLiteral("inner")),
       {},
       {"3|Kemira 2", "1|Y-lannos 1"}},
      {"filter",
       kJoin.arg(QStringLiteral("left")) +
           QStringLiteral("<filter>{LOHKOT.tauluTamaVuosi}='VILJA'</filter>"),
       {},
       {"3|Kemira 2", "1|Y-lannos 1", "4|null"}},
      {"selection of parcels",
       kJoin.arg(QStringLiteral("left")),
       QStringLiteral("{LOHKOT.keyLohko}=1 or {LOHKOT.keyLohko}=2"),
       {"1|Y-lannos 1", "2|null"}},
      {"selection over a left-join null is false",
       kJoin.arg(QStringLiteral("left")),
       QStringLiteral("{VILJA.lanNimi0}<>'Kemira 2'"),
       {"1|Y-lannos 1"}},
      {"Finnish sort: Ä and Ö after Y",
       kJoin.arg(QStringLiteral("left")) + QStringLiteral("<sort by=\"{LOHKOT.Lohko}\"/>"),
       {},
       {"2|null", "3|Kemira 2", "1|Y-lannos 1", "4|null"}},
      {"descending number sort",
       kJoin.arg(QStringLiteral("left")) +
           QStringLiteral("<sort by=\"{LOHKOT.Pala}\" order=\"descending\"/>"),
       {},
       {"2|null", "4|null", "3|Kemira 2", "1|Y-lannos 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunInput in;
    in.dataFile = fx.plan.path();
    in.selection = parseFormula(c.selection);
    EXPECT_EQ(boundRows(tmpl(c.data), in, cols), c.rows);
  }
}

// A fixed list joins like a table; groups sort their rows first and keep the
// stored order within a group.
TEST(ReportBinding, LookupListsAndGroups) {
  test::ReportFixture fx;
  RunInput in;
  in.dataFile = fx.plan.path();
  const QString data = QStringLiteral(
      "<lookup name=\"TAULUT\"><item key=\"VILJA\" text=\"Viljat\"/><item key=\"UUSI \" text=\"Ei "
      "suunnitelmaa\"/></lookup>"
      "<join table=\"TAULUT\" type=\"left\"><on left=\"LOHKOT.tauluTamaVuosi\" "
      "right=\"TAULUT.avain\"/></join>");
  const QString groups = QStringLiteral("<group name=\"taulu\" by=\"{TAULUT.teksti}\"/>");
  EXPECT_EQ(boundRows(tmpl(data, groups), in,
                      {QStringLiteral("{TAULUT.teksti}"), QStringLiteral("{LOHKOT.keyLohko}")}),
            QStringList({"Ei suunnitelmaa|2", "Viljat|3", "Viljat|1", "Viljat|4"}));
}

// A join without <on> puts the first row of a one-row table (the farm) beside
// every row; an empty table keeps the rows with nulls when the join is left.
TEST(ReportBinding, JoinWithoutOnTakesTheFirstRow) {
  test::ReportFixture fx;
  RunInput in;
  in.dataFile = fx.plan.path();
  const QStringList cols = {QStringLiteral("{LOHKOT.keyLohko}"), QStringLiteral("{TILA.nimi}")};
  const QString left = QStringLiteral("<join table=\"TILA\" type=\"left\"/>");
  const QString inner = QStringLiteral("<join table=\"TILA\"/>");
  EXPECT_EQ(boundRows(tmpl(left), in, cols), QStringList({"3|null", "1|null", "2|null", "4|null"}));
  EXPECT_TRUE(boundRows(tmpl(inner), in, cols).isEmpty());
  test::rawSql(fx.plan.path(),
               QStringLiteral("INSERT INTO TILA (nimi) VALUES ('Mäkelä'), ('Toinen')"));
  EXPECT_EQ(boundRows(tmpl(inner), in, cols),
            QStringList({"3|Mäkelä", "1|Mäkelä", "2|Mäkelä", "4|Mäkelä"}));
}

// The template's tables and fields are checked before any row is read; the
// selection names no table the template lacks.
TEST(ReportBinding, UnknownNamesFailTheRun) {
  test::ReportFixture fx;
  RunInput in;
  in.dataFile = fx.plan.path();
  struct Case {
    const char* name;
    QString data;
    QString bands;
    QString selection;
    int number;
    QString message;
  } cases[] = {
      {"table off the whitelist",
       QStringLiteral("<join table=\"sqlite_master\"><on left=\"LOHKOT.Lohko\" "
                      "right=\"sqlite_master.name\"/></join>"),
       {},
       {},
       kTemplateDamaged,
       QStringLiteral("Raporttipohja koe.rpt on virheellinen rivillä 1: taulua sqlite_master ei "
                      "voi käyttää raportissa")},
      {"unknown field in a band",
       {},
       QStringLiteral("<band type=\"detail\" height=\"5\">\n<field>{LOHKOT.eiOle}</field></band>"),
       {},
       kTemplateDamaged,
       QStringLiteral(
           "Raporttipohja koe.rpt on virheellinen rivillä 2: tuntematon kenttä LOHKOT.eiOle")},
      {"unknown table in the selection",
       {},
       {},
       QStringLiteral("{KIERROT.sVuosi}='2004'"),
       kFormulaInvalid,
       QStringLiteral("Virhe valintakaavassa: tuntematon taulu KIERROT")},
      {"unknown field in the selection",
       {},
       {},
       QStringLiteral("{LOHKOT.eiOle}=1"),
       kFormulaInvalid,
       QStringLiteral("Virhe valintakaavassa: tuntematon kenttä LOHKOT.eiOle")},
      {"number against text in the selection",
       {},
       {},
       QStringLiteral("{LOHKOT.Lohko}=5"),
       kFormulaInvalid,
       QStringLiteral("luku")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    in.selection = parseFormula(c.selection);
    try {
      boundRows(tmpl(c.data, c.bands), in, {QStringLiteral("{LOHKOT.keyLohko}")});
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), c.number);
      EXPECT_TRUE(e.description().contains(c.message)) << e.description().toStdString();
    }
  }
  // Formula 0 must name a formula of the template.
  in.selection.reset();
  in.formula0 = parseAssignment(QStringLiteral("mLappu={LOHKOT.Lohko}"));
  EXPECT_THROW(boundRows(tmpl({}), in, {}), FormulaError);
}

// ---------------------------------------------------------------- page model

namespace {

// Pages of a test template over the fixture's parcels.
Document pages(const test::ReportFixture& fx, const QString& bands, const QString& selection = {},
               const QString& formula0 = {}, const QString& page = {}) {
  RunInput in;
  in.dataFile = fx.plan.path();
  in.selection = parseFormula(selection);
  in.formula0 = parseAssignment(formula0);
  in.printDate = QDate(2026, 12, 14);
  const QString pageXml =
      page.isEmpty() ? QStringLiteral("<page marginTop=\"10\" marginBottom=\"10\"/>") : page;
  return render(tmpl(kJoin.arg(QStringLiteral("left")), bands, pageXml), in);
}

QStringList texts(const Page& p) {
  QStringList out;
  for (const PageItem& it : p.items)
    if (it.kind == PageItem::Kind::Text) out << it.text;
  return out;
}

}  // namespace

TEST(ReportPages, HeadersRepeatDetailsStayWholeAndPagesAreCounted) {
  test::ReportFixture fx;
  // A 297 mm page less 10 + 10 margins, a 10 mm footer and a 20 mm header:
  // 257 mm of body; detail bands of 100 mm fit two to a page.
  const QString bands = QStringLiteral(
      "<band type=\"reportHeader\" height=\"7\"><text x=\"0\" y=\"0\" width=\"100\" "
      "height=\"6\">Raportti</text></band>"
      "<band type=\"pageHeader\" height=\"20\"><text x=\"0\" y=\"0\" width=\"100\" "
      "height=\"6\">Otsikko</text>"
      "<line x1=\"0\" y1=\"19\" x2=\"175\" y2=\"19\"/></band>"
      "<band type=\"detail\" height=\"100\"><field x=\"0\" y=\"0\" width=\"50\" "
      "height=\"5\">{LOHKOT.Lohko}</field>"
      "<field x=\"50\" y=\"0\" width=\"30\" height=\"5\" align=\"right\" "
      "format=\"0.00\">{LOHKOT.Pala}</field></band>"
      "<band type=\"pageFooter\" height=\"10\"><field x=\"0\" y=\"2\" width=\"100\" height=\"5\">"
      "'Sivu ' &amp; ToText(PageNumber) &amp; ' / ' &amp; ToText(TotalPageCount)</field></band>"
      "<band type=\"reportFooter\" height=\"100\"><field x=\"0\" y=\"0\" width=\"100\" "
      "height=\"5\">"
      "'Yhteensä ' &amp; ToText(Sum({LOHKOT.Pala}), '0.00') &amp; ' ha, ' &amp; ToText(Count()) "
      "&amp; ' lohkoa'</field></band>");
  const Document doc = pages(fx, bands);
  ASSERT_EQ(doc.pages.size(), 3u);
  EXPECT_EQ(texts(doc.pages[0]),
            QStringList({"Raportti", "Otsikko", "Ylä", "2,50", "Äijälä", "1,25", "Sivu 1 / 3"}));
  EXPECT_EQ(texts(doc.pages[1]),
            QStringList({"Otsikko", "Alho", "4,00", "Öljy", "3,00", "Sivu 2 / 3"}));
  EXPECT_EQ(texts(doc.pages[2]),
            QStringList({"Otsikko", "Yhteensä 10,75 ha, 4 lohkoa", "Sivu 3 / 3"}));
  // Positions: the header at the top margin, the first detail under both
  // headers on page 1 and under the page header on page 2; the footer at the bottom.
  const QString dump = doc.dump();
  EXPECT_TRUE(dump.contains(QStringLiteral("  text 20.0 37.0 50.0x")));  // "Ylä" at 10 + 7 + 20
  EXPECT_TRUE(
      dump.contains(QStringLiteral("  line 20.0 36.0 195.0 36.0")));     // header line on page 1
  EXPECT_TRUE(dump.contains(QStringLiteral("  text 20.0 30.0 50.0x")));  // "Alho" at 10 + 20
  EXPECT_TRUE(
      dump.contains(QStringLiteral("  text 20.0 279.0 100.0x")));  // footer at 297 - 10 - 10 + 2
  EXPECT_TRUE(dump.contains(QStringLiteral("right \"2,50\"")));
}

// A long report's pages are most of a preview's memory: a finished page
// keeps no room beyond its items, also after a band that did not fit was
// taken back off it.
TEST(ReportPages, FinishedPagesHoldNoRoomBeyondTheirItems) {
  test::ReportFixture fx;
  const QString bands = QStringLiteral(
      "<band type=\"pageHeader\" height=\"20\"><text x=\"0\" y=\"0\" width=\"100\" "
      "height=\"6\">Otsikko</text><line x1=\"0\" y1=\"19\" x2=\"175\" y2=\"19\"/></band>"
      "<band type=\"detail\" height=\"100\"><field x=\"0\" y=\"0\" width=\"50\" "
      "height=\"5\">{LOHKOT.Lohko}</field><field x=\"50\" y=\"0\" width=\"30\" "
      "height=\"5\">{LOHKOT.Pala}</field><field x=\"80\" y=\"0\" width=\"30\" "
      "height=\"5\">{LOHKOT.Lohko}</field></band>"
      "<band type=\"pageFooter\" height=\"10\"><field x=\"0\" y=\"2\" width=\"100\" "
      "height=\"5\">'Sivu ' &amp; ToText(PageNumber)</field></band>"
      "<band type=\"reportFooter\" height=\"5\"><text x=\"0\" y=\"0\" width=\"100\" "
      "height=\"5\">Loppu</text></band>");
  const Document doc = pages(fx, bands);
  // The last page has one item more than the first, for which it made room.
  ASSERT_EQ(doc.pages.size(), 2u);
  ASSERT_EQ(doc.pages.stored(1).size(), doc.pages.stored(0).size() + 1);
  for (size_t i = 0; i < doc.pages.size(); ++i)
    EXPECT_EQ(doc.pages.stored(i).capacity(), doc.pages.stored(i).size()) << "page " << i + 1;
}

// The page count shown only in fields of fixed height, directly or through
// formulas, is filled in after one pass: the pages are those the full passes
// give (forced here by an empty growing field that also shows the count).
TEST(ReportPages, PageCountInFixedFieldsGivesThePagesOfFullPasses) {
  test::ReportFixture fx;
  const QString bands = QStringLiteral(
      "<formula name=\"kaikki\">ToText(TotalPageCount)</formula>"
      "<formula name=\"sivu\">'Sivu ' &amp; ToText(PageNumber) &amp; ' / ' &amp; "
      "{@kaikki}</formula>"
      "<band type=\"pageHeader\" height=\"20\"><field x=\"0\" y=\"0\" width=\"100\" "
      "height=\"6\">{@sivu}</field></band>"
      "<band type=\"detail\" height=\"100\"><field x=\"0\" y=\"0\" width=\"50\" "
      "height=\"5\">{LOHKOT.Lohko}</field><field x=\"60\" y=\"0\" width=\"50\" "
      "height=\"5\">'jäljellä ' &amp; ToText(TotalPageCount - PageNumber)</field></band>"
      "<band type=\"pageFooter\" height=\"10\"><field x=\"0\" y=\"2\" width=\"100\" "
      "height=\"5\">ToText(TotalPageCount) &amp; ' sivua'</field></band>");
  const QString tyhja = QStringLiteral(
      "<band type=\"reportFooter\" height=\"0\"><field x=\"0\" y=\"0\" width=\"10\" "
      "height=\"5\" canGrow=\"true\">Left(ToText(TotalPageCount), 0)</field></band>");
  const Document kerralla = pages(fx, bands);
  EXPECT_EQ(kerralla.dump(), pages(fx, bands + tyhja).dump());
  ASSERT_EQ(kerralla.pages.size(), 2u);
  EXPECT_EQ(texts(kerralla.pages[0]),
            QStringList({"Sivu 1 / 2", "Ylä", "jäljellä 1", "Äijälä", "jäljellä 1", "2 sivua"}));
  EXPECT_EQ(texts(kerralla.pages[1]),
            QStringList({"Sivu 2 / 2", "Alho", "jäljellä 0", "Öljy", "jäljellä 0", "2 sivua"}));
}

TEST(ReportPages, GroupBandsAndSums) {
  test::ReportFixture fx;
  const QString bands = QStringLiteral(
      "<group name=\"taulu\" by=\"{LOHKOT.tauluTamaVuosi}\"/>"
      "<band type=\"groupHeader\" group=\"taulu\" height=\"5\"><field x=\"0\" y=\"0\" width=\"50\" "
      "height=\"5\">'[' &amp; Trim({LOHKOT.tauluTamaVuosi}) &amp; ']'</field></band>"
      "<band type=\"detail\" height=\"5\"><field x=\"0\" y=\"0\" width=\"50\" "
      "height=\"5\">{LOHKOT.Lohko}</field></band>"
      "<band type=\"groupFooter\" group=\"taulu\" height=\"5\"><field x=\"0\" y=\"0\" width=\"50\" "
      "height=\"5\">ToText(Sum({LOHKOT.Pala}))</field></band>");
  EXPECT_EQ(texts(pages(fx, bands).pages[0]),
            QStringList({"[UUSI]", "Alho", "4", "[VILJA]", "Ylä", "Äijälä", "Öljy", "6,75"}));
}

// Groups break where a key changes exactly, also between keys the Finnish
// order holds equal ("Ylä" and "ylä" sort together, by the next key); each
// level's count covers its own rows.
TEST(ReportPages, GroupsBreakWhereAKeyChangesExactly) {
  test::ReportFixture fx;
  test::rawSql(fx.plan.path(), QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, Pala) VALUES"
                                              " (5, 'ylä', 2.5), (6, 'ylä', 1);"));
  const QString field =
      QStringLiteral("<field x=\"0\" y=\"0\" width=\"50\" height=\"5\">%1</field>");
  const QString bands =
      QStringLiteral(
          "<group name=\"lohko\" by=\"{LOHKOT.Lohko}\"/><group name=\"pala\" "
          "by=\"{LOHKOT.Pala}\"/>"
          "<band type=\"groupHeader\" group=\"lohko\" height=\"5\">%1</band>"
          "<band type=\"groupHeader\" group=\"pala\" height=\"5\">%2</band>"
          "<band type=\"detail\" height=\"5\">%3</band>"
          "<band type=\"groupFooter\" group=\"pala\" height=\"5\">%4</band>"
          "<band type=\"groupFooter\" group=\"lohko\" height=\"5\">%5</band>")
          .arg(field.arg(QStringLiteral("'[' &amp; {LOHKOT.Lohko} &amp; ']'")),
               field.arg(QStringLiteral("'(' &amp; ToText({LOHKOT.Pala}) &amp; ')'")),
               field.arg(QStringLiteral("ToText({LOHKOT.keyLohko}, '0')")),
               field.arg(QStringLiteral("'p' &amp; ToText(Count({LOHKOT.keyLohko}), '0')")),
               field.arg(QStringLiteral("'l' &amp; ToText(Count({LOHKOT.keyLohko}), '0')")));
  EXPECT_EQ(
      texts(pages(fx, bands).pages[0]),
      QStringList({"[Alho]",   "(4)",    "2", "p1", "l1", "[ylä]",  "(1)",   "6", "p1", "l1",
                   "[Ylä]",    "(2,5)",  "3", "p1", "l1", "[ylä]",  "(2,5)", "5", "p1", "l1",
                   "[Äijälä]", "(1,25)", "1", "p1", "l1", "[Öljy]", "(3)",   "4", "p1", "l1"}));
}

// Every cell reads back as stored: texts repeated next to each other and far
// apart, past the first thousand of a column, empty ones and Nulls.
TEST(ReportBinding, EveryCellOfALongColumnReadsBack) {
  test::ReportFixture fx;
  QString sql = QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, Pala) VALUES (100, 'P0', 0)");
  QStringList expected = {QStringLiteral("100|P0|0")};
  for (int i = 1; i < 2500; ++i) {
    const QString lohko = i % 11 == 0  ? QStringLiteral("null")
                          : i % 7 == 0 ? QString()
                                       : QStringLiteral("P%1").arg(i % 1300 / 2);
    sql += QStringLiteral(", (%1, %2, %3)")
               .arg(100 + i)
               .arg(lohko == QStringLiteral("null") ? lohko : u'\'' + lohko + u'\'')
               .arg(i % 5 == 0 ? QStringLiteral("null") : QString::number(i * 0.25));
    expected << QStringLiteral("%1|%2|%3")
                    .arg(100 + i)
                    .arg(lohko, i % 5 == 0 ? QStringLiteral("null")
                                           : QString::number(i * 0.25).replace(u'.', u','));
  }
  test::rawSql(fx.plan.path(), sql);
  RunInput in;
  in.dataFile = fx.plan.path();
  in.selection = parseFormula(QStringLiteral("{LOHKOT.keyLohko} >= 100"));
  EXPECT_EQ(boundRows(tmpl({}), in,
                      {QStringLiteral("{LOHKOT.keyLohko}"), QStringLiteral("{LOHKOT.Lohko}"),
                       QStringLiteral("{LOHKOT.Pala}")}),
            expected);
}

// A band with newPage begins a fresh page, but never leaves the first one empty.
TEST(ReportPages, NewPageBands) {
  test::ReportFixture fx;
  const QString bands = QStringLiteral(
      "<group name=\"taulu\" by=\"{LOHKOT.tauluTamaVuosi}\"/>"
      "<band type=\"groupHeader\" group=\"taulu\" height=\"5\" newPage=\"true\"><field x=\"0\" "
      "y=\"0\" width=\"50\" height=\"5\">Trim({LOHKOT.tauluTamaVuosi})</field></band>"
      "<band type=\"detail\" height=\"5\"><field x=\"0\" y=\"0\" width=\"50\" "
      "height=\"5\">{LOHKOT.Lohko}</field></band>");
  const Document d = pages(fx, bands);
  ASSERT_EQ(d.pages.size(), 2u);
  EXPECT_EQ(texts(d.pages[0]), QStringList({"UUSI", "Alho"}));
  EXPECT_EQ(texts(d.pages[1]), QStringList({"VILJA", "Ylä", "Äijälä", "Öljy"}));
}

// canGrow wraps by the font's measure and pushes the next band down; a CR
// (alone or in CR LF) starts a line and two give an empty one; a field that
// cannot grow shows what fits its height.
TEST(ReportPages, CanGrowAndLineBreaks) {
  test::ReportFixture fx;
  const QString bands = QStringLiteral(
      "<formula name=\"mLappu\">''</formula>"
      "<band type=\"detail\" height=\"5\">"
      "<field x=\"0\" y=\"0\" width=\"30\" height=\"5\" canGrow=\"true\">{@mLappu}</field>"
      "<field x=\"40\" y=\"0\" width=\"60\" height=\"5\">'yksi' &amp; "
      "{LOHKOT.Lohko}</field></band>");
  const QString memo = QStringLiteral(
      "mLappu='Ensimmäinen rivi on pitkä ja rivittyy' & '\r\r' & 'kolmas\r\nneljäs'");
  // The CR characters come from the data; here they stand in the formula's text.
  const Document doc =
      pages(fx, bands, QStringLiteral("{LOHKOT.keyLohko}=3 or {LOHKOT.keyLohko}=1"), memo);
  ASSERT_EQ(doc.pages.size(), 1u);
  const QStringList t = texts(doc.pages[0]);
  const qsizetype empty = t.indexOf(QString());
  ASSERT_GT(empty, 1)
      << t.join(u'|').toStdString();  // at least two wrapped lines before the empty one
  EXPECT_EQ(t.mid(0, empty).join(u' '), QStringLiteral("Ensimmäinen rivi on pitkä ja rivittyy"));
  EXPECT_EQ(t.mid(empty + 1, 3), QStringList({"kolmas", "neljäs", "yksiYlä"}));
  // The second parcel's band starts below the grown one: its first line follows the last.
  double lastY = 0, secondY = 0;
  int seen = 0;
  for (const PageItem& it : doc.pages[0].items) {
    if (it.text == u"neljäs" && !seen++) lastY = it.y + it.h;
    if (it.text == u"yksiÄijälä") secondY = it.y;
  }
  EXPECT_NEAR(secondY, lastY, 0.01);

  // A band of height 0 whose growing field is empty takes no room.
  const QString vanishing = QStringLiteral(
      "<band type=\"detail\" height=\"0\"><field x=\"0\" y=\"0\" width=\"30\" height=\"5\" "
      "canGrow=\"true\">(if {LOHKOT.keyLohko}=3 then 'vain Ylä' else '')</field></band>"
      "<band type=\"detail\" height=\"5\"><field x=\"40\" y=\"0\" width=\"60\" "
      "height=\"5\">{LOHKOT.Lohko}</field></band>");
  const Document v = pages(fx, vanishing, QStringLiteral("{LOHKOT.keyLohko}<>2"));
  double yla = 0, aijala = 0, oljy = 0;
  for (const PageItem& it : v.pages[0].items) {
    if (it.text == u"Ylä") yla = it.y;
    if (it.text == u"Äijälä") aijala = it.y;
    if (it.text == u"Öljy") oljy = it.y;
  }
  EXPECT_GT(yla, 10.1);                 // below the grown line
  EXPECT_NEAR(oljy - aijala, 5, 0.01);  // nothing between the two

  // Without canGrow only what fits: one 5 mm line of the two.
  const QString fixed = QStringLiteral(
      "<band type=\"detail\" height=\"5\"><field x=\"0\" y=\"0\" width=\"30\" height=\"5\">'eka' "
      "&amp; '\r' &amp; 'toka'</field></band>");
  EXPECT_EQ(texts(pages(fx, fixed, QStringLiteral("{LOHKOT.keyLohko}=3")).pages[0]),
            QStringList({"eka"}));
}

// A text met again wraps as it did; the same text in a field of another
// width, or of another font, breaks at that field's own width.
TEST(ReportPages, RepeatedTextWrapsByEachFieldsWidthAndFont) {
  test::ReportFixture fx;
  const QString bands =
      QStringLiteral(
          "<band type=\"detail\" height=\"5\">"
          "<field x=\"0\" y=\"0\" width=\"35\" height=\"5\" canGrow=\"true\">%1</field>"
          "<field x=\"40\" y=\"0\" width=\"70\" height=\"5\" canGrow=\"true\">%1</field>"
          "<field x=\"120\" y=\"0\" width=\"35\" height=\"5\" canGrow=\"true\" "
          "size=\"14\">%1</field></band>")
          .arg(QStringLiteral("'Ensimmäinen rivi on pitkä ja rivittyy monesti'"));
  const Document doc =
      pages(fx, bands, QStringLiteral("{LOHKOT.keyLohko}=3 or {LOHKOT.keyLohko}=1"));
  ASSERT_EQ(doc.pages.size(), 1u);
  std::map<double, QStringList> rivit;  // each field's lines, by its x
  for (const PageItem& it : doc.pages[0].items)
    if (it.kind == PageItem::Kind::Text) rivit[it.x] << it.text;
  ASSERT_EQ(rivit.size(), 3u);
  const QStringList kapea = rivit.begin()->second;
  const QStringList levea = std::next(rivit.begin())->second;
  const QStringList suuri = rivit.rbegin()->second;
  const QString koko = QStringLiteral("Ensimmäinen rivi on pitkä ja rivittyy monesti");
  for (const QStringList& l : {kapea, levea, suuri}) {
    EXPECT_EQ(l.join(u' '), koko + u' ' + koko);
    // Both rows alike.
    ASSERT_EQ(l.size() % 2, 0) << l.join(u'|').toStdString();
    EXPECT_EQ(l.mid(0, l.size() / 2), l.mid(l.size() / 2));
  }
  EXPECT_LT(levea.size(), kapea.size()) << levea.join(u'|').toStdString();
  EXPECT_GT(suuri.size(), kapea.size()) << suuri.join(u'|').toStdString();
}

// Items are stored sharing what their template item gives them: each keeps
// its own font, place and text however alike its neighbours are, in the
// pages as read and in the PDF.
TEST(ReportPages, AlikeItemsKeepTheirOwnFontPlaceAndText) {
  test::ReportFixture fx;
  const QString bands = QStringLiteral(
      "<band type=\"detail\" height=\"10\">"
      "<field x=\"0\" y=\"0\" width=\"50\" height=\"5\">{LOHKOT.Lohko}</field>"
      "<field x=\"0\" y=\"5\" width=\"50\" height=\"5\" bold=\"true\">{LOHKOT.Lohko}</field>"
      "<text x=\"60\" y=\"0\" width=\"50\" height=\"5\" italic=\"true\">Sama</text></band>");
  const Document doc = pages(fx, bands);
  ASSERT_EQ(doc.pages.size(), 1u);
  struct Seen {
    QString text;
    double x, y;
    bool bold, italic;
  };
  std::vector<Seen> seen;
  for (const PageItem& it : doc.pages[0].items)
    seen.push_back({it.text, it.x, it.y, it.font.bold, it.font.italic});
  const char* const names[] = {"Ylä", "Äijälä", "Alho", "Öljy"};
  ASSERT_EQ(seen.size(), 12u) << doc.dump().toStdString();
  for (size_t r = 0; r < 4; ++r) {
    SCOPED_TRACE(names[r]);
    const double top = 10 + 10 * double(r);
    const Seen& plain = seen[3 * r];
    const Seen& bold = seen[3 * r + 1];
    const Seen& same = seen[3 * r + 2];
    EXPECT_EQ(plain.text, QString::fromUtf8(names[r]));
    EXPECT_EQ(bold.text, QString::fromUtf8(names[r]));
    EXPECT_EQ(same.text, QStringLiteral("Sama"));
    EXPECT_DOUBLE_EQ(plain.x, 20);
    EXPECT_DOUBLE_EQ(same.x, 80);
    EXPECT_DOUBLE_EQ(plain.y, top);
    EXPECT_DOUBLE_EQ(bold.y, top + 5);
    EXPECT_TRUE(!plain.bold && !plain.italic && bold.bold && !bold.italic && !same.bold &&
                same.italic);
  }
  // The PDF draws each in its own font: plain, bold and italic.
  const QString pdf = fx.plan.folder() + QStringLiteral("/fontit.pdf");
  writePdf(doc, pdf);
  QProcess fonts;
  fonts.start(QStringLiteral("pdffonts"), {pdf});
  ASSERT_TRUE(fonts.waitForFinished(30000));
  const QStringList lines = QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n');
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\S+\\s"))).size(), 5)
      << lines.join(u'\n').toStdString();  // two heading lines and three fonts
}

// A copy reads as its source; a document assigned over another reads as the
// new one, also where the old one's pages were read before.
// Texts read back as added, across the buffer's blocks and longer than one,
// from the list, its spelled-out pages and a copy of it.
TEST(ReportPages, ManyAndLongTextsReadBack) {
  PageList list;
  list.addPage(0);
  ItemStyle style;
  style.font = list.addFont(FontSpec{});
  const std::uint32_t styleIndex = list.addStyle(style);
  std::vector<QString> added;
  for (int i = 0; i < 20000; ++i)
    added.push_back(i % 5000 == 7 ? QString(70000 + i, QChar(u'a' + i % 26))
                    : i % 3 == 0  ? QString()
                                  : QStringLiteral("Lohko %1 Äijälä").arg(i));
  for (const QString& t : added) {
    StoredItem it;
    it.style = styleIndex;
    std::tie(it.text, it.length) = list.addText(t);
    list.stored(0).push_back(it);
  }
  const PageList copy = list;
  for (size_t i = 0; i < added.size(); ++i) {
    ASSERT_EQ(list.text(list.stored(0)[i]), added[i]) << i;
    ASSERT_EQ(copy[0].items[i].text, added[i]) << i;
  }
}

TEST(ReportPages, CopiedAndAssignedDocumentsReadAsTheirSource) {
  test::ReportFixture fx;
  auto band = [](const char* expr) {
    return QStringLiteral(
               "<band type=\"detail\" height=\"5\"><field x=\"0\" y=\"0\" width=\"50\" "
               "height=\"5\">%1</field></band>")
        .arg(QLatin1String(expr));
  };
  const Document a = pages(fx, band("{LOHKOT.Lohko}"));
  const Document b = pages(fx, band("'nro ' &amp; ToText({LOHKOT.keyLohko})"));
  Document c = a;
  EXPECT_EQ(texts(c.pages[0]), QStringList({"Ylä", "Äijälä", "Alho", "Öljy"}));
  EXPECT_EQ(c.dump(), a.dump());
  c = b;
  EXPECT_EQ(texts(c.pages[0]), QStringList({"nro 3", "nro 1", "nro 2", "nro 4"}));
  EXPECT_EQ(c.dump(), b.dump());
}

// Templates: missing, damaged (the file and line), includes.
TEST(ReportTemplate, MissingDamagedAndIncluded) {
  test::ReportFixture fx;
  const QString missing = fx.plan.folder() + QStringLiteral("/eiole.rpt");
  try {
    loadTemplate(missing);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kTemplateNotFound);
    EXPECT_EQ(e.description(), QStringLiteral("Raporttipohjaa ei löydy: ") + missing);
  }
  struct Case {
    const char* xml;
    int line;
    const char* what;
  } cases[] = {
      {"<report>\n<data table=\"LOHKOT\">\n</report>", 3, ""},
      {"<report>\n<data table=\"LOHKOT\"/>\n<bandi/>\n</report>", 3,
       "tuntematon elementti <bandi>"},
      {"<report>\n<data table=\"LOHKOT\"/>\n<band type=\"detail\" "
       "height=\"5\">\n\n<field>{LOHKOT.Lohko</field></band></report>",
       5, "kenttäviittaus jää auki"},
      {"<report>\n<data table=\"LOHKOT\"/>\n<band type=\"detail\" height=\"-5\"/></report>", 3,
       "virheellinen mitta height=\"-5\""},
      {"<report>\n<data table=\"LOHKOT\"/>\n<band type=\"groupHeader\" height=\"5\"/></report>", 3,
       "ryhmäkaistalta puuttuu group"},
      {"<report>\n<data table=\"LOHKOT\"/>\n<include file=\"../salaisuus\"/></report>", 3,
       "polkua"},
      {"<report>\n<data table=\"LOHKOT\"/>\n<include file=\"puuttuu.rpti\"/></report>", 3,
       "liitettävää tiedostoa ei löydy"},
      {"<report>\n<data table=\"LOHKOT\"/>\n<include file=\"rikki.rpti\"/></report>", 2,
       "rikki.rpti"},
      {"<!DOCTYPE r [<!ENTITY x \"y\">]>\n<report/>", 1, "DTD"},
      {"<report>\n</report>", 2, "<data> puuttuu"},
      {"<report>\n<data table=\"LOHKOT\"/>\n<band type=\"detail\" height=\"5\" newPage=\"joo\"/>"
       "</report>",
       3, "newPage on true tai false: joo"},
  };
  fx.writeTemplate(QStringLiteral("rikki.rpti"),
                   QStringLiteral("<reportPart>\n<formula name=\"a\">(</formula></reportPart>"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    const QString path = fx.writeTemplate(QStringLiteral("koe.rpt"), QString::fromUtf8(c.xml));
    try {
      loadTemplate(path);
      ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kTemplateDamaged);
      const QString file = QString::fromUtf8(c.what).contains(u"rikki")
                               ? QStringLiteral("rikki.rpti")
                               : QStringLiteral("koe.rpt");
      EXPECT_TRUE(e.description().startsWith(
          QStringLiteral("Raporttipohja %1 on virheellinen rivillä %2: ").arg(file).arg(c.line)))
          << e.description().toStdString();
      EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.what)))
          << e.description().toStdString();
    }
  }
  // An include brings its bands and formulas in.
  fx.writeTemplate(QStringLiteral("otsikko.rpti"),
                   QStringLiteral("<reportPart><formula name=\"nimi\">'Yhteinen'</formula>"
                                  "<band type=\"pageHeader\" height=\"5\"><field x=\"0\" y=\"0\" "
                                  "width=\"50\" height=\"5\">{@nimi}</field></band></reportPart>"));
  const Template t = loadTemplate(fx.writeTemplate(
      QStringLiteral("koe.rpt"),
      QStringLiteral("<report><data table=\"LOHKOT\"/><include file=\"otsikko.rpti\"/></report>")));
  ASSERT_EQ(t.bands.size(), 1u);
  ASSERT_EQ(t.formulas.size(), 1u);
  RunInput in;
  in.dataFile = fx.plan.path();
  EXPECT_EQ(texts(render(t, in).pages[0]), QStringList({"Yhteinen"}));
}

// With nothing to list, the headers still name the farm of a one-row table.
TEST(ReportBinding, AnEmptyReportsHeaderShowsTheOneRowTable) {
  test::ReportFixture fx;
  test::rawSql(fx.plan.path(), QStringLiteral("INSERT INTO TILA (nimi) VALUES ('Mäkelä')"));
  RunInput in;
  in.dataFile = fx.plan.path();
  const Template t = tmpl(
      QStringLiteral("<join table=\"TILA\" type=\"left\"/><filter>{LOHKOT.keyLohko} = 0</filter>"),
      QStringLiteral("<band type=\"pageHeader\" height=\"5\"><field x=\"0\" y=\"0\" width=\"50\" "
                     "height=\"5\">'Tila ' &amp; {TILA.nimi}</field></band>"
                     "<band type=\"detail\" height=\"5\"><field x=\"0\" y=\"0\" width=\"50\" "
                     "height=\"5\">{TILA.nimi}</field></band>"));
  EXPECT_EQ(texts(render(t, in).pages[0]), QStringList({"Tila Mäkelä"}));
}

// The program's figures a template names beside a table's columns: worked
// out from each row's stored columns (one the file lacks as Null), read in
// the row's place, and not worked out at all where no template names them.
TEST(ReportBinding, DerivedColumnsAreWorkedOutFromEachRowsColumns) {
  test::ReportFixture fx;
  RunInput in;
  in.dataFile = fx.plan.path();
  int laskettu = 0;
  setDerivedColumns(
      {{QStringLiteral("LOHKOT"),
        {QStringLiteral("kaksinkertainen"), QStringLiteral("puuttuu")},
        {QStringLiteral("Pala"), QStringLiteral("EiOleSarake")},
        [&](std::span<const db::Value> v) {
          ++laskettu;
          return std::vector<Value>{Value::num(v[0].toDouble() * 2), Value::boolean(v[1].isNull())};
        }}});
  EXPECT_EQ(
      boundRows(tmpl({}), in,
                {QStringLiteral("{LOHKOT.keyLohko}"), QStringLiteral("{LOHKOT.kaksinkertainen}"),
                 QStringLiteral("{LOHKOT.puuttuu}")}),
      QStringList({"3|5|Tosi", "1|2,5|Tosi", "2|8|Tosi", "4|6|Tosi"}));
  EXPECT_EQ(laskettu, 4);
  laskettu = 0;
  EXPECT_EQ(boundRows(tmpl({}), in, {QStringLiteral("{LOHKOT.Pala}")}),
            QStringList({"2,5", "1,25", "4", "3"}));
  EXPECT_EQ(laskettu, 0);
  installCropRowFigures();
}
