// SPDX-License-Identifier: MIT
#include "platform/report/Job.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <random>

#include "BuildDataDir.h"
#include "platform/report/Engine.h"
#include "platform/report/ReportErrors.h"
#include "platform/report/ReportFixture.h"
#include "platform/report/Template.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

using namespace ralvo;
using namespace ralvo::report;

namespace {

QString shipped(const QString& name) {
  return QStringLiteral(RALVO_BUILD_DATA_DIR "/") + name;
}

// What a PDF says, as pdftotext reads it with its layout.
QString pdfText(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The lines the quick plan stores before it prints: `parcels` planned rows, the totals.
void storeQuickPlanLines(const QString& plan, int parcels) {
  QString sql = QStringLiteral(
      "INSERT INTO YHTEENVETO (sarake1, sarake2, sarake3, sarake4) VALUES ('', '', '', '')");
  for (int i = 1; i <= parcels; ++i)
    sql += QStringLiteral(", ('Pelto %1 Äijälä', 'Kaura', 'Y-lannos 1  27-3-3', '%2 kg/ha')")
               .arg(i)
               .arg(300 + i);
  sql += QStringLiteral(
      ", ('', '', '', ''), ('*** Lannoitteita yhteensä ***', '', '', ''),"
      " ('Y-lannos 1  27-3-3, 1140 kg', '', '', '')");
  test::rawSql(plan, sql);
}

}  // namespace

// The quick plan's template over 120 stored lines: every line in stored
// order, the letters as they are, page numbers "Sivu n / m" on every page.
TEST(ReportJob, QuickPlanToPdf) {
  test::ReportFixture fx;
  storeQuickPlanLines(fx.plan.path(), 120);
  Job job;
  job.dataFile = fx.plan.path();
  job.templatePath = shipped(QStringLiteral("pika_r90.rpt"));
  job.destination = Destination::PdfFile;
  job.pdfFile = fx.plan.folder() + QStringLiteral("/pika.pdf");
  job.title = QStringLiteral("Ralvo");
  const Result r = job.run();
  ASSERT_TRUE(r.ok) << r.description.toStdString();

  const QString text = pdfText(job.pdfFile);
  const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
  const int pageCount = int(std::count_if(pages.begin(), pages.end(),
                                          [](const QString& p) { return !p.trimmed().isEmpty(); }));
  ASSERT_GE(pageCount, 3);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Pikasuunnitelma")));
  for (int p = 0; p < pageCount; ++p) {
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Lohko"))) << "header on page " << p + 1;
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Sivu %1 / %2").arg(p + 1).arg(pageCount)))
        << p + 1;
  }
  // Every planned row once, in stored order, with its four columns on one line.
  qsizetype at = 0;
  for (int i = 1; i <= 120; ++i) {
    const QRegularExpression row(
        QStringLiteral("Pelto %1 Äijälä +Kaura +Y-lannos 1 +27-3-3 +%2 kg/ha\\n")
            .arg(i)
            .arg(300 + i));
    const auto m = row.match(text, at);
    ASSERT_TRUE(m.hasMatch()) << "row " << i;
    at = m.capturedEnd();
  }
  EXPECT_GT(text.indexOf(QStringLiteral("*** Lannoitteita yhteensä ***"), at), at);
  EXPECT_TRUE(text.contains(QStringLiteral("Y-lannos 1 27-3-3, 1140 kg")) ||
              text.contains(QStringLiteral("Y-lannos 1  27-3-3, 1140 kg")));
}

// Failures come back with a description and number; nothing is thrown.
TEST(ReportJob, FailuresAreReported) {
  test::ReportFixture fx;
  Job base;
  base.dataFile = fx.plan.path();
  base.templatePath = shipped(QStringLiteral("pika_r90.rpt"));
  base.destination = Destination::PdfFile;
  base.pdfFile = fx.plan.folder() + QStringLiteral("/x.pdf");
  struct Case {
    const char* name;
    std::function<void(Job&)> change;
    int number;
    QString text;
  } cases[] = {
      {"missing template",
       [&](Job& j) { j.templatePath = fx.plan.folder() + QStringLiteral("/eiole.rpt"); },
       kTemplateNotFound,
       QStringLiteral("Raporttipohjaa ei löydy: ") + fx.plan.folder() +
           QStringLiteral("/eiole.rpt")},
      {"unbalanced selection",
       [](Job& j) { j.selection = QStringLiteral("({YHTEENVETO.sarake1}='a'"); }, kFormulaInvalid,
       QStringLiteral("Virhe valintakaavassa: \")\" puuttuu")},
      {"selection of a table the template lacks",
       [](Job& j) { j.selection = QStringLiteral("{LOHKOT.keyLohko}=5"); }, kFormulaInvalid,
       QStringLiteral("tuntematon taulu LOHKOT")},
      {"formula 0 the template lacks",
       [](Job& j) { j.formula0 = QStringLiteral("mLappu={YHTEENVETO.sarake1}"); }, kFormulaInvalid,
       QStringLiteral("Raporttipohjassa ei ole kaavaa mLappu")},
      {"missing data file",
       [&](Job& j) { j.dataFile = fx.plan.folder() + QStringLiteral("/eiole.s90"); },
       3024,
       {}},
      {"PDF into a missing folder",
       [&](Job& j) { j.pdfFile = fx.plan.folder() + QStringLiteral("/ei/x.pdf"); }, kOutputFailed,
       QStringLiteral("PDF-tiedostoa ei voitu kirjoittaa")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Job j = base;
    c.change(j);
    const Result r = j.run();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.number, c.number);
    EXPECT_TRUE(r.description.contains(c.text)) << r.description.toStdString();
  }
  // Preview and printer need the forms library's outputs; without them the run says so.
  setPreviewOutput(nullptr);
  Job j = base;
  j.destination = Destination::Preview;
  EXPECT_EQ(j.run().number, kNoOutput);
  // With one installed, the document and title go there.
  QString title;
  size_t pages = 0;
  setPreviewOutput([&](const Document& d, const QString& t) {
    title = t;
    pages = d.pages.size();
    return Result{};
  });
  j.title = QStringLiteral("Ralvo");
  EXPECT_TRUE(j.run().ok);
  EXPECT_EQ(title, QStringLiteral("Ralvo"));
  EXPECT_EQ(pages, 1u);
  setPreviewOutput(nullptr);
}

// Every shipped template loads and binds against the columns of the template
// plan. The crop plans also take the print window's formula 0 (`mLappu` in
// the full and short ones, `lanKerta` in the one-application ones) and a
// selection of parcels on LOHKOT.keyLohko.
// A full disk leaves the earlier PDF as it was, and says so.
TEST(ReportJob, PdfOnAFullDiskKeepsTheEarlierFile) {
  test::ReportFixture fx;
  storeQuickPlanLines(fx.plan.path(), 120);
  Job job;
  job.dataFile = fx.plan.path();
  job.templatePath = shipped(QStringLiteral("pika_r90.rpt"));
  job.destination = Destination::PdfFile;
  job.pdfFile = fx.plan.folder() + QStringLiteral("/pika.pdf");
  const QByteArray earlier("%PDF-1.4 aiempi tuloste\n");
  test::writeFile(job.pdfFile, earlier);
  const int code = test::runWithFileSizeLimit(4096, [&] {
    const Result r = job.run();
    if (r.ok) return 0;
    return r.number == kOutputFailed &&
                   r.description.endsWith(QStringLiteral("Levyllä ei ole tarpeeksi tilaa."))
               ? 1
               : 2;
  });
  EXPECT_EQ(code, 1) << "0: written anyway, 2: another failure";
  EXPECT_EQ(test::readFile(job.pdfFile), earlier);
}

TEST(ReportJob, ShippedTemplatesBindToThePlanColumns) {
  const QStringList names =
      QDir(QStringLiteral(RALVO_BUILD_DATA_DIR)).entryList({QStringLiteral("*.rpt")}, QDir::Files);
  EXPECT_TRUE(names.contains(QStringLiteral("pika_r90.rpt")));
  struct CropPlan {
    const char* name;
    QStringList formulas0;
  };
  auto lappu = [](const char* taulu) {
    return QStringList{QStringLiteral("mLappu={%1.txtMuistilappu}").arg(QLatin1String(taulu)),
                       QStringLiteral("mLappu=//")};
  };
  const QStringList kerrat{QStringLiteral("lanKerta=1"), QStringLiteral("lanKerta=3")};
  const CropPlan cropPlans[] = {
      {"viljR90.rpt", lappu("VILJA")},  {"l_vilR90.rpt", lappu("VILJA")},
      {"L_kvir90.rpt", kerrat},         {"la_vir90.rpt", {QString()}},
      {"nurmR90.rpt", lappu("NURMI")},  {"l_nurR90.rpt", lappu("NURMI")},
      {"L_knur90.rpt", kerrat},         {"la_nur90.rpt", {QString()}},
      {"muutR90.rpt", lappu("MUUT")},   {"l_muuR90.rpt", lappu("MUUT")},
      {"L_kmur90.rpt", kerrat},         {"la_mur90.rpt", {QString()}},
      {"marjaR90.rpt", lappu("MARJA")}, {"l_marr90.rpt", lappu("MARJA")},
      {"L_kmar90.rpt", kerrat},         {"la_mar90.rpt", {QString()}},
  };
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    test::TempPlan plan;
    Job j;
    j.dataFile = plan.path();
    j.templatePath = shipped(name);
    EXPECT_NO_THROW({
      const Document d = j.render();
      EXPECT_FALSE(d.pages.empty());
    });
  }
  for (const CropPlan& c : cropPlans) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(names.contains(QLatin1String(c.name)));  // the exact case
    test::TempPlan plan;
    for (const QString& f : c.formulas0) {
      Job j;
      j.dataFile = plan.path();
      j.templatePath = shipped(QLatin1String(c.name));
      j.formula0 = f;
      j.selection = QStringLiteral("{LOHKOT.keyLohko}=1 or {LOHKOT.keyLohko}=2");
      try {
        j.render();
      } catch (const Error& e) {
        ADD_FAILURE() << f.toStdString() << ": " << e.description().toStdString();
      }
    }
  }
}

// The print window's other reports: each shipped under its exact name, the
// summaries over YHTEENVETO (the fifth column only in the report by
// application), and each binds the selection its option builds.
TEST(ReportJob, OtherTemplatesTakeTheirOptionsSelection) {
  const QStringList names =
      QDir(QStringLiteral(RALVO_BUILD_DATA_DIR)).entryList({QStringLiteral("*.rpt")}, QDir::Files);
  const QString lohkot = QStringLiteral("{LOHKOT.keyLohko}=1 or {LOHKOT.keyLohko}=2");
  const QString kierrot = QStringLiteral(
      "({KIERTOLOHKOT.lAvain}=5 or {KIERTOLOHKOT.lAvain}=7) and ({KIERROT.sVuosi}='2004') and "
      "UpperCase (TrimLeft (TrimRight ({KIERROT.sAlkionTyyppi})))='S'");
  struct Other {
    const char* name;
    QString selection;  // with "Vain valitut lohkot" or "Vain käytetyt nimikkeet"
    bool summary;
  } others[] = {
      {"yhtveR90.rpt", {}, true},
      {"lantaR90.rpt", {}, false},
      {"kalkR90.rpt", {}, false},
      {"kirjaR90.rpt", lohkot, false},
      {"mpanor90.rpt", lohkot, false},
      {"nayteR90.rpt", lohkot, false},
      {"ravsuR90.rpt", {}, true},
      {"lohkoR90.rpt", lohkot, false},
      {"ylanR90.rpt", QStringLiteral("{LANNOITTEET.kaytetty}>0"), false},
      {"klanR90.rpt", QStringLiteral("{LANTALAJIT.kaytettyM3}>0"), false},
      {"taseR90.rpt", {}, true},
      {"ptaseR90.rpt", {}, true},
      {"sator90.rpt", {}, false},
      {"kierto90.rpt", kierrot, false},
      {"histor90.rpt", kierrot, false},
      {"Phisto90.rpt", kierrot, false},
      {"mkasin90.rpt", {}, true},
      {"siirtr90.rpt", {}, false},
      {"lalajr90.rpt", {}, true},
  };
  test::TempPlan plan;
  for (const Other& o : others) {
    SCOPED_TRACE(o.name);
    const QString name = QLatin1String(o.name);
    EXPECT_TRUE(names.contains(name));  // the exact case
    const Template t = loadTemplate(shipped(name));
    EXPECT_EQ(t.mainTable == QStringLiteral("YHTEENVETO"), o.summary);
    if (o.selection.isEmpty()) continue;
    Job j;
    j.dataFile = plan.path();
    j.templatePath = shipped(name);
    j.selection = o.selection;
    try {
      j.render();
    } catch (const Error& e) {
      ADD_FAILURE() << e.description().toStdString();
    }
  }
  // sarake5 belongs to the reports whose lines are stored with five columns:
  // the report by application, and the quick plan (a fertilizer's analysis).
  for (const QString& name : QDir(QStringLiteral(RALVO_BUILD_DATA_DIR))
                                 .entryList({QStringLiteral("*.rpt"), QStringLiteral("*.rpti")})) {
    QFile f(shipped(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(f.readAll().contains("sarake5"),
              name == QStringLiteral("lalajr90.rpt") || name == QStringLiteral("pika_r90.rpt"))
        << name.toStdString();
  }
}

// Mutated templates and formulas either load or fail with an error: no crash,
// no hang. (A seeded stand-in for a fuzzer run.)
TEST(ReportJob, MutatedInputFailsCleanly) {
  QFile f(shipped(QStringLiteral("pika_r90.rpt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray seed = f.readAll();
  std::mt19937 rng(19);
  const char alphabet[] = "<>/=\"'{}()&;.@ abcxyz019\n\r\t\xc3\xa4";
  auto mutate = [&](QByteArray s) {
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits && !s.isEmpty(); ++e) {
      const int at = int(rng() % s.size());
      switch (rng() % 4) {
        case 0:
          s[at] = alphabet[rng() % (sizeof(alphabet) - 1)];
          break;
        case 1:
          s.insert(at, alphabet[rng() % (sizeof(alphabet) - 1)]);
          break;
        case 2:
          s.remove(at, 1 + int(rng() % 8));
          break;
        default:
          s.insert(at, s.mid(int(rng() % s.size()), 1 + int(rng() % 40)));
          break;
      }
    }
    return s;
  };
  int loaded = 0;
  for (int i = 0; i < 3000; ++i) {
    try {
      // Beside the shipped templates, where the seed's include is found.
      parseTemplate(mutate(seed), shipped(QStringLiteral("fuzz.rpt")));
      ++loaded;
    } catch (const Error&) {
    }
  }
  EXPECT_GT(loaded, 0);
  const QByteArray formula =
      "({KIERTOLOHKOT.lAvain}=5 or {KIERTOLOHKOT.lAvain}=7) and ({KIERROT.sVuosi}='2004') and "
      "UpperCase (TrimLeft (TrimRight ({KIERROT.sAlkionTyyppi})))='S' & if 1 then -2*3/4 else "
      "ToText(PageNumber, '0.0')";
  for (int i = 0; i < 20000; ++i) {
    const QString text = QString::fromUtf8(mutate(formula));
    try {
      const auto n = parseFormula(text);
      // What parses prints back to a text that parses to the same tree.
      EXPECT_EQ(parseFormula(toText(n)), n) << text.toStdString();
    } catch (const Error&) {
    }
  }
}
