// SPDX-License-Identifier: MIT
// The bookkeeping tab's rules: amounts and yields, key filters, the date
// copy, the autumn manure note, the legend, the P-balancing marker, the
// fertilization level and the realized liming.
#include <gtest/gtest.h>

#include <QSet>

#include "planwindow/basLANLOMAKE.h"
#include "platform/db/Database.h"
#include "records/tabKirjanpito.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

using namespace ralvo;

// Checks the rules behind the bookkeeping tab as plain functions, with no window open. Most take
// the texts of the boxes and the parcel's area and return a small result: the action to take, the
// text to write and perhaps a message, which leaves the writing and the asking to the caller. The
// tests mostly run tables of cases through one function or a pair of opposites. Only the
// comparison of columns opens a database, and the key filters and the P-balancing choice run under
// a message script because they put up messages themselves.
TEST(KirjanpidonKentat, EveryColumnOnceAndEveryControlOnce) {
  QSet<QString> sarakkeet, ohjaimet;
  for (const tKirjanpidonKentta& k : kirjanpidonKentat()) {
    EXPECT_FALSE(sarakkeet.contains(QLatin1String(k.sarake))) << k.sarake;
    EXPECT_FALSE(ohjaimet.contains(QLatin1String(k.ohjain))) << k.ohjain;
    sarakkeet << QLatin1String(k.sarake);
    ohjaimet << QLatin1String(k.ohjain);
  }
  // Every column of the template's row but the key and the two markers
  // kept without a control of their own.
  test::TempPlan plan;
  QSet<QString> pohjassa;
  {
    db::Database d(plan.path());
    db::Recordset rs = d.openTable(QStringLiteral("KIRJANPITO"));
    for (int i = 0; i < rs.fieldCount(); ++i) pohjassa << rs.fieldName(i);
  }
  db::closeIdleConnections();
  pohjassa -= QSet<QString>{"fKeyLohko", "sPTasaus", "sSuunnittelutapa"};
  // Equality works both ways: a column added to the template without a control fails, and so does
  // an entry whose column does not exist.
  EXPECT_EQ(sarakkeet, pohjassa);
  // The lookup ignores letter case, and it returns null for a column that has no control.
  EXPECT_EQ(kirjanpidonKentta(QStringLiteral("SIIRTYVAYMPP"))->ohjain,
            std::string_view("txtRavinteet_6"));
  EXPECT_EQ(kirjanpidonKentta(QStringLiteral("sPTasaus")), nullptr);
}

TEST(KirjanpidonKentat, NumbersReadFromTheStartOfTheText) {
  EXPECT_EQ(kirjanpidonLuku(QStringLiteral("12 kg")), 12);
  EXPECT_EQ(kirjanpidonLuku(QStringLiteral("-8")), -8);
  EXPECT_EQ(kirjanpidonLuku(QStringLiteral("abc")), 0);
  // The exponent is beyond what a double can hold, and the reading gives 0 instead of infinity.
  EXPECT_EQ(kirjanpidonLuku(QStringLiteral("1E999")), 0);
}

TEST(KirjanpidonKentat, Amounts) {
  struct Tapaus {
    double ala;
    const char *ha, *yht;
    bool kysy, liianSuuri;
    const char* teksti;
  };
  // The question depends on whether the box already holds the result. 2 ha at 1000 is 2000, so an
  // empty box asks and one with 2000 does not. An empty per-hectare amount never asks. 1000 ha at
  // 9999 makes 9999000, which is flagged as too large but still returned. Area 0 gives 0, and that
  // is asked about because the box says 7.
  const Tapaus kokonais[] = {
      {2, "1000", "", true, false, "2000"},      {2, "", "", false, false, "0"},
      {2, "1000", "2000", false, false, "2000"}, {1000, "9999", "", true, true, "9999000"},
      {0, "50", "7", true, false, "0"},
  };
  for (const Tapaus& t : kokonais) {
    const tKokonaismaara m = kokonaismaaraHehtaarilta(t.ala, t.ha, t.yht);
    EXPECT_EQ(m.kysy, t.kysy) << t.ha;
    EXPECT_EQ(m.liianSuuri, t.liianSuuri) << t.ha;
    EXPECT_EQ(m.teksti, t.teksti);
  }
  struct Ha {
    double ala;
    const char *yht, *ha;
    Maaratoimi toimi;
    const char* teksti;
  };
  // An empty box is filled at once and a differing one is asked about: 2000 over 2 ha is 1000,
  // written over nothing but questioned over 900. A result that equals the box, or is 0, leads to
  // nothing.
  const Ha hehtaari[] = {
      {2, "2000", "", Maaratoimi::Kirjoita, "1000"},  // 4 digits are written whole
      {2, "20000", "", Maaratoimi::Ei, "10000"},      // 5 digits are not
      {0, "500", "", Maaratoimi::Ei, "0"},            // no area
      {2, "2000", "900", Maaratoimi::Kysy, "1000"},
      {2, "2000", "1000", Maaratoimi::Ei, "1000"},
      {2, "0", "", Maaratoimi::Ei, "0"},
  };
  for (const Ha& t : hehtaari) {
    const tHehtaarimaara m = hehtaarimaaraKokonaismaarasta(t.ala, t.yht, t.ha);
    EXPECT_EQ(m.toimi, t.toimi) << t.yht << " " << t.ha;
    // In the cases where nothing is to be done the text is not compared; the figure in the table
    // only shows what the division gives.
    if (m.toimi != Maaratoimi::Ei) {
      EXPECT_EQ(m.teksti, t.teksti);
    }
  }
}

// A total worked from a parcel's area with two decimals lands on a half:
// kilos and yield alike take the area as the parcel shows it (7.45 ha, not
// the 7.4499998 of its single column, nor 7), and round the product once,
// halves up, with an even and an odd whole part.
TEST(KirjanpidonKentat, TotalsOnAHalfTakeTheAreaTheParcelShows) {
  const struct {
    // A float on purpose, since this is where the error starts. 7.45f times 270 is just under
    // 2011.5 and would round to 2011, while the shown 7.45 gives exactly 2011.5 and so 2012. 0.35
    // times 150 is 52.5 and must become 53, where rounding halves to even would give 52.
    float ala;
    const char* kgHa;
    const char* kg;
    const char* satoHa;
    const char* sato;
  } tapaukset[] = {
      {7.45f, "270", "2012", "4530", "33749"}, {1.15f, "150", "173", "4530", "5210"},
      {0.35f, "150", "53", "4530", "1586"},    {3.85f, "450", "1733", "3530", "13591"},
      {7.45f, "450", "3353", "3530", "26299"}, {2.55f, "50", "128", "4530", "11552"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.ala << " ha");
    const tKokonaismaara m = kokonaismaaraHehtaarilta(t.ala, QLatin1String(t.kgHa), {});
    EXPECT_EQ(m.teksti.toStdString(), t.kg) << t.kgHa << " kg/ha";
    // The same figure in the box is not asked about.
    EXPECT_FALSE(kokonaismaaraHehtaarilta(t.ala, QLatin1String(t.kgHa), m.teksti).kysy);
    const tSatolasku s = laskeYhtSato(t.ala, QLatin1String(t.satoHa), {});
    EXPECT_EQ(s.toimi, Maaratoimi::Kirjoita);
    EXPECT_EQ(s.teksti.toStdString(), t.sato) << t.satoHa << " kg/ha";
  }
}

TEST(KirjanpidonKentat, YieldButtons) {
  struct Tapaus {
    bool yhteen;  // ">" when yes, else "<"
    double ala;
    const char *lahde, *kohde;
    Maaratoimi toimi;
    const char *teksti, *viesti;
  };
  // 1000 ha at 12500 is 12500000, eight digits, which does not fit the total. 1000 kg over 0.001
  // ha is a million, too much for the per-hectare box. A target of "0" counts as empty and is
  // overwritten without asking, while 5000 is asked about.
  const Tapaus tapaukset[] = {
      {true, 1000, "12500", "", Maaratoimi::Ei, "", "Tulos ei sovi varattuun tilaan"},
      {true, 2, "5000", "", Maaratoimi::Kirjoita, "10000", ""},
      {true, 2, "5000", "10000", Maaratoimi::Ei, "10000", ""},
      {true, 2, "5000", "9000", Maaratoimi::Kysy, "10000", ""},
      {true, 0, "5000", "", Maaratoimi::Ei, "0", ""},
      {false, 0, "1000", "0", Maaratoimi::Kirjoita, "", ""},  // area 0 empties the box
      {false, 0, "1000", "5000", Maaratoimi::Kysy, "", ""},
      {false, 2, "10000", "", Maaratoimi::Kirjoita, "5000", ""},
      {false, 0.001, "1000", "", Maaratoimi::Ei, "", "Tulos ei sovi kenttään"},
  };
  for (const Tapaus& t : tapaukset) {
    const tSatolasku s =
        t.yhteen ? laskeYhtSato(t.ala, t.lahde, t.kohde) : laskeKeskisato(t.ala, t.lahde, t.kohde);
    EXPECT_EQ(s.viesti, QString::fromUtf8(t.viesti)) << t.lahde;
    EXPECT_EQ(s.toimi, t.toimi) << t.lahde << " " << t.kohde;
    // When there is a message no result is to be written, so the text is left unchecked.
    if (s.viesti.isEmpty()) {
      EXPECT_EQ(s.teksti, t.teksti) << t.lahde;
    }
  }
}

TEST(KirjanpidonKentat, KeyFilters) {
  test::MessageScript script;
  script.acceptAll();
  struct Tapaus {
    Kirjanpitokentta laji;
    const char* teksti;
    char key;
    int leveys;
    int odotus;
  };
  using K = Kirjanpitokentta;
  // The return value is the key to insert, and 0 swallows it. It may differ from the key pressed:
  // a comma becomes a point in a date but stays a comma in a yield. The limits look at the text as
  // it would become: 99 and 9 make 999, which passes, while 999 and 1 do not. Yields stop at
  // 99999. A width of 0 means no limit.
  const Tapaus tapaukset[] = {
      {K::Etumerkki, "", '-', 4, '-'},  // a sign first in siirtyvaP
      {K::Etumerkki, "5", '-', 4, 0},    {K::SiirtyvaN, "", '-', 4, 0},  // never in siirtyvaYmpN
      {K::SiirtyvaN, "99", '9', 4, '9'}, {K::SiirtyvaN, "999", '1', 4, 0},
      {K::KgHa, "999", '9', 4, '9'},     {K::KgHa, "9999", '1', 4, 0},
      {K::Pvm, "1", ',', 10, '.'},       {K::Pvm, "01.02.2026", '1', 10, 0},  // the column's width
      {K::Teksti, "abc", 'd', 3, 0},     {K::Teksti, "abc", 'd', 0, 'd'},
      {K::SatoHa, "9999", '9', 6, '9'},  {K::SatoHa, "99999", '9', 6, 0},
      {K::SatoHa, "5", ',', 6, ','},     {K::SatoYht, "5", '-', 7, 0},
      {K::Vuosi, "", '+', 4, '+'},       {K::Vuosi, "1", '+', 4, 0},
  };
  for (const Tapaus& t : tapaukset) {
    ui::FieldState f;
    f.text = QString::fromUtf8(t.teksti);
    // The caret is put after the existing text, so the key is judged as an addition at the end.
    f.selectionStart = int(f.text.size());
    EXPECT_EQ(kirjanpidonNappain(t.laji, f, t.key, t.leveys), t.odotus)
        << t.teksti << " + " << t.key;
  }
  // The refused sixth digit of a yield explains itself with its range.
  EXPECT_TRUE(script.texts().contains("Lukuarvon on oltava välillä 0.. 99999."));
  // A key replacing the selection of a full field passes.
  ui::FieldState taysi{QStringLiteral("abc"), 0, 3};
  EXPECT_EQ(kirjanpidonNappain(K::Teksti, taysi, 'x', 3), 'x');
}

TEST(KirjanpidonKentat, LeavingTrimsAndCuts) {
  using K = Kirjanpitokentta;
  EXPECT_EQ(poistuttavaTeksti(K::KgHa, QStringLiteral("12345")), "1234");
  // The sign takes one of the four places, so only three digits are left after it.
  EXPECT_EQ(poistuttavaTeksti(K::Etumerkki, QStringLiteral("-12345")), "-123");
  EXPECT_EQ(poistuttavaTeksti(K::Pvm, QStringLiteral(" 1.2.26 ")), "1.2.26");
  EXPECT_EQ(poistuttavaTeksti(K::Kasvilaji, QString(40, u'x')), QString(35, u'x'));
  EXPECT_EQ(poistuttavaTeksti(K::Muokkaus, QStringLiteral(" Kyntö ")), "Kyntö");
  // Free text keeps its outer spaces; the date and the tillage text above lose theirs.
  EXPECT_EQ(poistuttavaTeksti(K::Teksti, QStringLiteral(" a ")), " a ");
}

TEST(KirjanpidonKentat, CopyOfTheFirstFertilizerDate) {
  // The arguments are the date, the tillage text and the two seeds, and each text that is filled
  // brings in its own date column.
  const tPaivamaaranKopio kaikki = kopioiLannoituksenPaivamaara("1.5.", "Äes", "Ohra", "Kaura");
  EXPECT_EQ(kaikki.sarakkeet, QStringList({"kylvomuokPvm", "kylvoPvm1", "kylvoPvm2"}));
  EXPECT_TRUE(kaikki.viesti.isEmpty());
  const tPaivamaaranKopio yksi = kopioiLannoituksenPaivamaara("1.5.", "", "Ohra", "");
  EXPECT_EQ(yksi.sarakkeet, QStringList({"kylvoPvm1"}));
  const tPaivamaaranKopio ei = kopioiLannoituksenPaivamaara("1.5.", "", "", "");
  EXPECT_TRUE(ei.sarakkeet.isEmpty());
  EXPECT_EQ(ei.viesti, "Päivämäärää ei kopioitu, koska tekstikentät ovat tyhjiä.");
  // The empty date is reported even though all three texts are filled, and no columns are
  // returned, so nothing gets overwritten with an empty date.
  const tPaivamaaranKopio tyhja = kopioiLannoituksenPaivamaara("", "Äes", "Ohra", "Kaura");
  EXPECT_TRUE(tyhja.sarakkeet.isEmpty());
  EXPECT_EQ(tyhja.viesti, "Ei voida kopioida. 1. lannoitteen pvm. kenttä on tyhjä.");
}

TEST(KirjanpidonKentat, AutumnManureNoteAndLegend) {
  // The note is 38 characters and 30 commas follow, 68 in all. Commas become points and the rest
  // is cut at 50, so twelve of the added ones remain at the end.
  const QString merkinta =
      QStringLiteral("Naudan lietelanta, 30 m3/ha, 1,10,2026") + QString(30, u',');
  const QString rivilla = syksynLantaRivilla(merkinta);
  EXPECT_EQ(rivilla.size(), 50);
  EXPECT_TRUE(rivilla.startsWith("Naudan lietelanta. 30 m3/ha. 1.10.2026..."));

  EXPECT_EQ(suunnitelmanSelitteet(nullptr),
            std::make_pair(QStringLiteral("Ei suunniteltu"), QStringLiteral("Ei suunniteltu")));
  tSuunniteltuLohko lohko;
  // The bar marks where the first legend ends. The second legend is the whole text with the bar
  // taken out. A text with no bar cannot be split, and both legends become a question mark.
  lohko.sYhteenvetoTeksti = QStringLiteral("Ohra, 200 kg|; Y-lannos 400");
  EXPECT_EQ(
      suunnitelmanSelitteet(&lohko),
      std::make_pair(QStringLiteral("Ohra, 200 kg"), QStringLiteral("Ohra, 200 kg; Y-lannos 400")));
  lohko.sYhteenvetoTeksti = QStringLiteral("Ohra");
  EXPECT_EQ(suunnitelmanSelitteet(&lohko),
            std::make_pair(QStringLiteral("?"), QStringLiteral("?")));
}

TEST(KirjanpidonKentat, PBalancingMarker) {
  // Marker and box number must be exact opposites, because the marker is what is stored and the
  // box is found from it again. The comparison is strict about letter case, and an unknown or
  // empty marker gives -1.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ptasausRuutu(ptasausMerkinta(i)), i);
  EXPECT_EQ(ptasausRuutu(QStringLiteral("P-TASAUS ALKAA")), -1);
  EXPECT_EQ(ptasausRuutu(QString()), -1);

  struct Tapaus {
    int ruutu;
    const char* tase;
    int vastaus;  // 0: no box expected
    const char* merkinta;
    // No value means the balance is left as it is. Only accepting box 3 sets a new one: -8
    // answered with Yes becomes 0, and with No both the marker and the change are dropped.
    std::optional<QString> uusiTase;
    int viesteja;
  };
  const Tapaus tapaukset[] = {
      {2, "+12", 0, "", std::nullopt, 1},  // " Loppuu" refused
      {3, "-8", ui::Yes, "ei P-tasausta", QString("0"), 1},
      {3, "-8", ui::No, "", std::nullopt, 1},
      {0, "0", 0, "", std::nullopt, 1},  // " Alkaa" refused
      {1, "+12", 0, "P-tasaus kesken", std::nullopt, 0},
      {2, "", 0, "P-tasaus loppuu", std::nullopt, 0},  // no number: no check
      {3, "abc", 0, "ei P-tasausta", std::nullopt, 0},
  };
  for (const Tapaus& t : tapaukset) {
    test::MessageScript script;
    // Only the question has an answer that matters, so it is queued for those cases. Elsewhere any
    // message is accepted and the count tells whether one came.
    if (t.vastaus)
      script.then(t.vastaus);
    else
      script.acceptAll();
    const tPTasauksenValinta v = valitsePTasaus(t.ruutu, true, t.tase);
    EXPECT_EQ(v.merkinta, t.merkinta) << t.ruutu << " " << t.tase;
    EXPECT_EQ(v.tase, t.uusiTase) << t.ruutu << " " << t.tase;
    EXPECT_EQ(script.count(), t.viesteja) << t.ruutu << " " << t.tase;
  }
  // Unticking is always taken.
  EXPECT_EQ(valitsePTasaus(2, false, QStringLiteral("+12")).merkinta, QString());

  // The balances are compared as numbers, so "+5" and "5" are the same and do not clear the
  // marker.
  EXPECT_TRUE(ptaseMuuttui(QStringLiteral("+5"), QStringLiteral("-3")));
  EXPECT_FALSE(ptaseMuuttui(QStringLiteral("+5"), QStringLiteral("5")));

  // A missing start is checked first. After that an empty year is written, the same year is left
  // alone, and a different year is asked about before it is replaced.
  EXPECT_EQ(tasausNyt(false, QString(), 2026), TasausNyt::MerkitseEnsin);
  EXPECT_EQ(tasausNyt(true, QString(), 2026), TasausNyt::Kirjoita);
  EXPECT_EQ(tasausNyt(true, QStringLiteral("2026"), 2026), TasausNyt::Ei);
  EXPECT_EQ(tasausNyt(true, QStringLiteral("2020"), 2026), TasausNyt::Kysy);
}

TEST(KirjanpidonKentat, FertilizationLevelBothWays) {
  EXPECT_EQ(lannoitustaso(true, false), "perustaso");
  EXPECT_EQ(lannoitustaso(false, true), "tarkennettu");
  // Neither option chosen has a word of its own, and it reads back as -1, just as an empty text
  // does.
  EXPECT_EQ(lannoitustaso(false, false), "ei määritelty");
  EXPECT_EQ(lannoitustasonOptio(QStringLiteral("perustaso")), 0);
  EXPECT_EQ(lannoitustasonOptio(QStringLiteral("tarkennettu")), 1);
  EXPECT_EQ(lannoitustasonOptio(QStringLiteral("ei määritelty")), -1);
  EXPECT_EQ(lannoitustasonOptio(QString()), -1);
}

TEST(KirjanpidonKentat, RealizedLiming) {
  EXPECT_EQ(toteutettuKalkitus(QStringLiteral("Kalkkikivijauhe"), 4.5f),
            "Kalkkikivijauhe 4,5 t/ha");
  // The name is cut to 30 characters first, and then the whole to 40. The 30 letters and the 11
  // characters of " 12,25 t/ha" make 41, so the last letter of the unit is lost.
  const QString pitka = toteutettuKalkitus(QString(35, u'K'), 12.25f);
  EXPECT_EQ(pitka.size(), 40);
  EXPECT_EQ(pitka, QString(30, u'K') + QStringLiteral(" 12,25 t/h"));
}
