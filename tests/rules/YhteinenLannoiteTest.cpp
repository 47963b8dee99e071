// SPDX-License-Identifier: MIT
// The quick plan's mean need, planned rows, totals and report lines.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <algorithm>

#include "BuildDataDir.h"
#include "plandb/Tulosterivit.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "platform/report/Job.h"
#include "platform/report/Painter.h"
#include "rules/YhteinenLannoite.h"
#include "rules/lannoita2007.h"
#include "support/MessageScript.h"
#include "support/QtPrinters.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

namespace {

// The default soil is a clay, which the grassland cases below rely on for their K figures. Cases
// that test P and K classes alone can leave it out.
ralvo::clsViljavuusnayte pikaNayte(const QString& p, const QString& k,
                                   const QString& maalaji = QStringLiteral("HtS, hietasavi")) {
  ralvo::clsViljavuusnayte n;
  n.naytP = p;
  n.naytK = k;
  n.naytMaalaji = maalaji;
  return n;
}

// The name has to be one the crop table lists, because the entry found is dereferenced right after
// the check.
const ralvo::tPikaKasvi& pikaKasvi(const char16_t* nimi) {
  const ralvo::tPikaKasvi* k = ralvo::HaePikaKasvi(QString::fromUtf16(nimi));
  EXPECT_NE(k, nullptr);
  return *k;
}

// The fertilizer's name is made from its index, so rows with the same index carry the same name in
// the totals. In a row dLannoitettaKgHa is a rate per hectare; in the entries that summat()
// returns, the same field holds total kilograms.
ralvo::clsYhteinenLannoite pikaRivi(const QString& nimi, double ala, std::int32_t lannoite,
                                    std::int32_t kgHa) {
  ralvo::clsYhteinenLannoite r;
  r.sLohkonNimi = nimi;
  r.dLohkonAla = ala;
  r.sKasvi = QStringLiteral("Ohra");
  r.lLannoitteenIndeksi = lannoite;
  r.sLannoite = QStringLiteral("Lannos %1").arg(lannoite);
  r.dLannoitettaKgHa = kgHa;
  return r;
}

}  // namespace

TEST(QuickPlanSplit, ThreePartsAtTheFirstTwoSlashes) {
  QString a, b, c;
  EXPECT_TRUE(ralvo::PilkoJono(QStringLiteral("20/15/-1"), a, b, c));
  EXPECT_EQ(QStringList({a, b, c}), QStringList({"20", "15", "-1"}));
  // Only the first two slashes split the text. An empty middle part is kept as empty, and a
  // further slash stays in the third part.
  EXPECT_TRUE(ralvo::PilkoJono(QStringLiteral("1//3/4"), a, b, c));
  EXPECT_EQ(QStringList({a, b, c}), QStringList({"1", "", "3/4"}));
  // Fewer than two slashes is a failure, and it must also empty the three parts: they still hold
  // "1", "" and "3/4" from the call above, which a caller could take for results.
  for (const char* vaara : {"", "12", "12/30"}) {
    EXPECT_FALSE(ralvo::PilkoJono(QString::fromLatin1(vaara), a, b, c)) << vaara;
    EXPECT_TRUE(a.isEmpty() && b.isEmpty() && c.isEmpty());
  }
}

TEST(QuickPlanNeed, MeanOfSamplesWeightedByTheirParcelsArea) {
  using ralvo::tPikaLohko;
  // One crop serves all the cases, so the differences come from areas and samples alone. In the
  // first case P is (2 x 20 + 6 x 12) / 8 = 14 and K is (2 x 70 + 6 x 30) / 8 = 40.
  const auto& vehna = pikaKasvi(u"Vehnä");
  struct Tapaus {
    const char* nimi;
    std::vector<tPikaLohko> lohkot;
    int p, k;
  };
  const QString valttava = QStringLiteral("Välttävä"), tyyd = QStringLiteral("Tyydyttävä"),
                hyva = QStringLiteral("Hyvä"), huono = QStringLiteral("Huono");
  const Tapaus tapaukset[] = {
      // Vehnä: P 20 / 12 / 8 / 32, K 70 / 30 (Välttävä, Tyydyttävä, Hyvä, Huono).
      {"2 ha and 6 ha",
       {{2, {pikaNayte(valttava, valttava)}}, {6, {pikaNayte(tyyd, hyva)}}},
       14,
       40},
      {"one parcel, two samples",
       {{3, {pikaNayte(valttava, hyva), pikaNayte(hyva, hyva)}}},
       14,
       30},
      // Each sample weighs its parcel's 3 ha: 116 / 7, not the parcels' means (18.5).
      {"samples, not parcels, are weighted",
       {{3, {pikaNayte(valttava, hyva), pikaNayte(hyva, hyva)}}, {1, {pikaNayte(huono, hyva)}}},
       17,
       30},
      {"a parcel without samples adds nothing", {{5, {}}, {1, {pikaNayte(hyva, valttava)}}}, 8, 70},
  };
  for (const Tapaus& t : tapaukset) {
    // -5 is not the answer to any of the cases, so a result that was never written shows up as a
    // mismatch.
    int p = -5, k = -5;
    EXPECT_EQ(ralvo::LaskeKeskitarve(vehna, t.lohkot, p, k), ralvo::PikaTarve::Ok) << t.nimi;
    EXPECT_EQ(p, t.p) << t.nimi;
    EXPECT_EQ(k, t.k) << t.nimi;
  }
  // No samples anywhere: no mean, and no division by zero.
  int p = -5, k = -5;
  // Parcels without samples and an empty parcel list get the same answer, and the results keep
  // what the caller had in them. A caller therefore has to look at the return value before it uses
  // p or k.
  EXPECT_EQ(ralvo::LaskeKeskitarve(vehna, {{2, {}}, {3, {}}}, p, k), ralvo::PikaTarve::EiNaytteita);
  EXPECT_EQ(ralvo::LaskeKeskitarve(vehna, {}, p, k), ralvo::PikaTarve::EiNaytteita);
  EXPECT_EQ(p, -5);
}

TEST(QuickPlanNeed, CropEntriesPickTheirRuleAndApplication) {
  const auto& kasvit = ralvo::PikaKasvit();
  EXPECT_EQ(QString::fromUtf16(kasvit.front().nimi), QStringLiteral("Ohra"));
  EXPECT_EQ(QString::fromUtf16(kasvit.back().nimi), QStringLiteral("3x laidun 3.lannoite"));
  // A crop that is not in the quick plan's table gives a null pointer and no substitute entry.
  EXPECT_EQ(ralvo::HaePikaKasvi(QStringLiteral("Ruis")), nullptr);

  const ralvo::clsViljavuusnayte hyva = pikaNayte(QStringLiteral("Hyvä"), QStringLiteral("Hyvä"));
  int p = 0, k = 0;
  // Cereals: the crop's own P correction ("Vehnä" has none), the general K.
  ASSERT_TRUE(ralvo::NaytteenPKTarve(pikaKasvi(u"Vehnä"), hyva, p, k));
  EXPECT_EQ(p, 8);
  EXPECT_EQ(k, 30);
  ASSERT_TRUE(ralvo::NaytteenPKTarve(pikaKasvi(u"Ohra"), hyva, p, k));
  // The expected figure is asked from the cereal rule itself, so this checks that the entry passes
  // its own crop name on, and it holds even if the table's figures change.
  EXPECT_EQ(p, ralvo::HaeViljanPRaja(QStringLiteral("Hyvä"), QStringLiteral("Ohra")));

  // Grassland: the application's part of the ley's P and K texts.
  short yht = 0;
  QString saanto, pOsat[3];
  // The ley rule answers with one text for three applications, parts separated by slashes.
  // Splitting it gives the P that each "N.lannoite" entry should pick.
  ralvo::PilkoJono(
      ralvo::HaeNurmenPRaja(QStringLiteral("Hyvä"), QStringLiteral("Monivuotinen nurmi"), 3, 1,
                            false, yht, saanto),
      pOsat[0], pOsat[1], pOsat[2]);
  // Application 1 to 3 matches part 0 to 2, and the crop name built from the number has to be in
  // the table, since the entry is dereferenced in the call.
  for (int kerta = 1; kerta <= 3; ++kerta) {
    const QString nimi = QStringLiteral("3x laidun %1.lannoite").arg(kerta);
    ASSERT_TRUE(ralvo::NaytteenPKTarve(*ralvo::HaePikaKasvi(nimi), hyva, p, k))
        << nimi.toStdString();
    EXPECT_EQ(p, pOsat[kerta - 1].toInt()) << nimi.toStdString();
    // Clay pasture of three cuts at "Hyvä": K 0/10/10.
    EXPECT_EQ(k, kerta == 1 ? 0 : 10) << nimi.toStdString();
  }
}

TEST(QuickPlanRows, NameFromTheParcelListRow) {
  const QString rivi = QStringLiteral("3 Alapelto (A1); 2.5ha  [Ohra]");
  // The crop in square brackets and the spaces around the name go. The brackets and the semicolon
  // that belong to the parcel's text stay, and so does the area.
  EXPECT_EQ(ralvo::PikaRivinNimi(rivi), QStringLiteral("3 Alapelto (A1); 2.5ha"));
  EXPECT_EQ(ralvo::PikaRivinNimi(QStringLiteral(" Kotipelto; 1ha ")),
            QStringLiteral("Kotipelto; 1ha"));
}

TEST(QuickPlanRows, TotalsPerFertilizerInOrderOfFirstAppearance) {
  ralvo::YhteisetSuunnitelmat s;
  s.lisaa(pikaRivi("Pelto 1", 2.5, 7, 300));
  s.lisaa(pikaRivi("Pelto 2", 0.333, 9, 100));  // 33.3 -> 33
  s.lisaa(pikaRivi("Pelto 3", 1.3, 7, 300));
  s.lisaa(pikaRivi("Pelto 4", 0.333, 9, 100));  // 33 + 33.3 -> 66, not 67
  const auto summat = s.summat();
  ASSERT_EQ(summat.size(), 2u);
  EXPECT_EQ(summat[0].lLannoitteenIndeksi, 7);
  // 2.5 x 300 + 1.3 x 300 = 750 + 390 = 1140, although another fertilizer's row was added in
  // between.
  EXPECT_EQ(summat[0].dLannoitettaKgHa, 1140);
  EXPECT_EQ(ralvo::SummanTeksti(summat[0]), QStringLiteral("Lannos 7, 1140 kg"));
  EXPECT_EQ(summat[1].dLannoitettaKgHa, 66);

  // The listed amount goes to the nearest ten with a 5 going up, so 1144 falls to 1140 and 1145
  // rises to 1150. The rounding happens in the text alone: the 66 kg above is still 66 in the
  // total.
  const std::pair<std::int32_t, const char*> kymmenet[] = {
      {1144, "1140"}, {1145, "1150"}, {1140, "1140"}, {4, "0"}, {5, "10"}, {0, "0"}};
  for (const auto& [kg, listattu] : kymmenet) {
    ralvo::clsYhteinenLannoite summa;
    summa.sLannoite = QStringLiteral("Y");
    summa.dLannoitettaKgHa = kg;
    EXPECT_EQ(ralvo::SummanTeksti(summa), QStringLiteral("Y, %1 kg").arg(listattu)) << kg;
  }
}

TEST(QuickPlanRows, KeysStayUniqueAsRowsAreTakenBackAndAdded) {
  ralvo::YhteisetSuunnitelmat s;
  EXPECT_FALSE(s.kysyTulostusta());
  // The same parcel planned twice stands twice.
  EXPECT_EQ(s.lisaa(pikaRivi("Pelto 1", 1, 7, 200)), QStringLiteral("a1"));
  // The key comes from a running number, not from the row's contents, so two equal rows can be
  // told apart and taken back one at a time.
  EXPECT_EQ(s.lisaa(pikaRivi("Pelto 1", 1, 7, 200)), QStringLiteral("a2"));
  EXPECT_EQ(s.lisaa(pikaRivi("Pelto 2", 2, 7, 200)), QStringLiteral("a3"));
  // The repeated parcel counts twice: 200 + 200 + 2 x 200 = 800 kg.
  EXPECT_EQ(s.summat().front().dLannoitettaKgHa, 800);
  EXPECT_TRUE(s.kysyTulostusta());
  s.merkitseTulostetuksi();
  EXPECT_FALSE(s.kysyTulostusta());

  ASSERT_TRUE(s.poista(QStringLiteral("a1")));
  EXPECT_FALSE(s.poista(QStringLiteral("a1")));
  EXPECT_FALSE(s.kysyTulostusta());  // only taken back since the print
  EXPECT_EQ(s.hae(QStringLiteral("a1")), nullptr);
  ASSERT_NE(s.hae(QStringLiteral("a3")), nullptr);
  EXPECT_EQ(s.hae(QStringLiteral("a3"))->sLohkonNimi, QStringLiteral("Pelto 2"));
  // Two rows are left, a2 and a3. A key made from the row count would be a3 again and clash, so
  // the running number goes on to a4 and a1 is not reused either.
  EXPECT_EQ(s.lisaa(pikaRivi("Pelto 1", 1, 7, 200)), QStringLiteral("a4"));
  // A new row since the print brings the question back, whereas taking one back did not.
  EXPECT_TRUE(s.kysyTulostusta());
  ASSERT_TRUE(s.poista(QStringLiteral("a3")));
  EXPECT_EQ(s.rivit().size(), 2u);
  // The totals follow the rows that are left: a2 and a4, 1 ha x 200 kg each.
  EXPECT_EQ(s.summat().front().dLannoitettaKgHa, 400);
}

TEST(QuickPlanRows, ReportLinesHoldRowsThenTotals) {
  ralvo::YhteisetSuunnitelmat s;
  s.lisaa(pikaRivi("Pelto 1", 2.5, 7, 300));
  s.lisaa(pikaRivi("Pelto 2", 1.3, 7, 300));
  // The report lines live in a global list. This earlier line has to be gone from the result, so
  // making the report must start the list afresh and not add to its end.
  ralvo::LisaaTulosterivi(QStringLiteral("edellinen"), {}, {}, {});
  ralvo::MuodostaPikaraportti(s);
  QStringList rivit;
  // Joining the four columns shows empty ones too: "|||" is a blank line, and the heading and the
  // totals fill the first column alone.
  for (const auto& r : ralvo::gTulosterivit)
    rivit << QStringList({r.sarake1, r.sarake2, r.sarake3, r.sarake4}).join(u'|');
  EXPECT_EQ(rivit,
            QStringList(
                {"|||", "Pelto 1|Ohra|Lannos 7|300 kg/ha", "Pelto 2|Ohra|Lannos 7|300 kg/ha", "|||",
                 QStringLiteral("*** Lannoitteita yhteensä ***|||"), "Lannos 7, 1140 kg|||"}));
}

// The lines stored for the print come out of the quick plan's template.
TEST(QuickPlanRows, PrintedThroughTheTemplateToPdf) {
  ralvo::test::TempPlan plan;
  ralvo::YhteisetSuunnitelmat s;
  s.lisaa(pikaRivi("Pelto Äijälä", 2.5, 7, 300));
  s.lisaa(pikaRivi("Pelto Öljy", 1.3, 7, 300));
  // The order matters: the report is first built in the global line list, then written to the plan
  // file, and the print job reads it from that file.
  ralvo::MuodostaPikaraportti(s);
  ASSERT_TRUE(ralvo::TallennaYhteenveto(plan.path()));

  ralvo::report::Job job;
  job.dataFile = plan.path();
  job.templatePath = QStringLiteral(RALVO_BUILD_DATA_DIR "/pika_r90.rpt");
  job.destination = ralvo::report::Destination::PdfFile;
  job.pdfFile = plan.folder() + QStringLiteral("/pika.pdf");
  job.title = QStringLiteral("Ralvo");
  const ralvo::report::Result r = job.run();
  ASSERT_TRUE(r.ok) << r.description.toStdString();
  // The text is read back from the finished PDF, so names with Ä and Ö also show that the fonts
  // and the encoding carry them through.
  const QString teksti = ralvo::test::pdfText(job.pdfFile);
  EXPECT_TRUE(teksti.contains(QStringLiteral("Pelto Äijälä"))) << teksti.toStdString();
  EXPECT_TRUE(teksti.contains(QStringLiteral("Pelto Öljy")));
  EXPECT_TRUE(teksti.contains(QStringLiteral("*** Lannoitteita yhteensä ***")));
  EXPECT_TRUE(teksti.contains(QStringLiteral("Lannos 7, 1140 kg")));
}

// The longest name and analysis of the catalogue (20 and 12 characters) show
// whole in the fertilizer column, and a total line takes its amount on the
// same line: a cut analysis reads as another product.
TEST(QuickPlanRows, LongestFertilizerAndItsTotalPrintWhole) {
  ralvo::test::TempPlan plan;
  // Each round builds and stores its own report in the same plan file. The page must then hold the
  // new fertilizer, so storing has to replace the earlier lines.
  for (const char* lannoite : {"Nurmen NPK 20-2-12 20-2-12", "Puutarha NPK 14-4-21 15.5-14-21.5"}) {
    SCOPED_TRACE(lannoite);
    ralvo::YhteisetSuunnitelmat s;
    ralvo::clsYhteinenLannoite r = pikaRivi(QStringLiteral("Rantapelto"), 18.1, 7, 500);
    r.sLannoite = QString::fromUtf8(lannoite);
    s.lisaa(r);
    ralvo::MuodostaPikaraportti(s);
    ASSERT_TRUE(ralvo::TallennaPikaraportti(plan.path()));
    ralvo::report::Job job;
    job.dataFile = plan.path();
    job.templatePath = QStringLiteral(RALVO_BUILD_DATA_DIR "/pika_r90.rpt");
    // Rendering to a document in memory gives the placed items with font and box, which the text
    // of a PDF would not show.
    const ralvo::report::Document d = job.render();
    ASSERT_EQ(d.pages.size(), 1u);
    // Each text whole in one item whose box holds it.
    for (const QString& teksti : {r.sLannoite, r.sLannoite + QStringLiteral(", 9050 kg")}) {
      // An item has to match the whole text, so one broken over two items is not found. The total
      // is 18.1 ha x 500 kg/ha = 9050 kg.
      const auto& items = d.pages[0].items;
      const auto it =
          std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.text == teksti; });
      ASSERT_NE(it, items.end()) << teksti.toStdString() << "\n" << d.dump().toStdString();
      // The item can hold the full text and still be cut by its box when drawn. The text's width
      // in its own font is therefore brought to millimetres and compared with the box width.
      const QFontMetricsF fm(ralvo::report::toQFont(it->font));
      EXPECT_LE(fm.horizontalAdvance(teksti) / ralvo::report::kFontUnitsPerMm, it->w)
          << teksti.toStdString();
    }
  }
}

TEST(QuickPlanSamples, ReadByParcelInStoredOrder) {
  ralvo::test::TempPlan plan;
  // Parcel 5's sample is stored between the two of parcel 4, so reading has to choose by parcel
  // and still keep the stored order.
  ralvo::test::rawSql(plan.path(),
                      QStringLiteral("INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, p, k) VALUES "
                                     "(4, 1, 'Hyvä', 'Hyvä'), (5, 1, 'Huono', 'Huono'), "
                                     "(4, 2, 'Huono', 'Hyvä')"));
  ralvo::db::Database d(plan.path());
  ralvo::clsColLohkonNaytteet naytteet;
  ASSERT_TRUE(ralvo::LueLohkonNaytteetDBsta(d, 4, naytteet));
  ASSERT_EQ(naytteet.naytteidenLkm(), 2);
  // Samples are counted from 1, so index 2 is the last of the two.
  EXPECT_EQ(naytteet.LueNayteIndeksilla(2)->naytP, QStringLiteral("Huono"));
  // A parcel without samples: an empty collection, no box; the old one is replaced.
  ralvo::test::MessageScript boxes;
  // Any box would be answered and counted, so the zero below proves that none came up. The same
  // collection still holds parcel 4's two samples when it is passed in again.
  boxes.acceptAll();
  ASSERT_TRUE(ralvo::LueLohkonNaytteetDBsta(d, 6, naytteet));
  EXPECT_EQ(naytteet.naytteidenLkm(), 0);
  EXPECT_EQ(boxes.count(), 0);
}
