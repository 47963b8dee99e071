// SPDX-License-Identifier: MIT
// The realized applications without their window: entries, list order,
// nutrients and residual N, balances, the entry dialog's date and amounts,
// and the transfer into the bookkeeping row.
#include <gtest/gtest.h>

#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "records/Kirjanpitorivi.h"
#include "records/Kirjaukset.h"
#include "support/MessageScript.h"

using namespace ralvo;

namespace {

// The NPK text is fixed whatever contents are given, which is why the expected names below end in
// "27-3-5". The contents pass through float, the precision in which tLannoite holds them.
clsKirjausAlkio lannoite(const char* pvm, const char* nimi, double kg, double n = 0, double p = 0,
                         double k = 0) {
  tLannoite l;
  l.nimi = QString::fromUtf8(nimi);
  l.NPK = QStringLiteral("27-3-5");
  l.n = float(n);
  l.p = float(p);
  l.k = float(k);
  return lannoitekirjaus(l, QString(), QString::fromUtf8(pvm), kg);
}

// Builds the entry directly instead of through lantakirjaus, so no question is asked and the
// tonnes need not agree with the cubic metres. Full utilisation for N and P leaves the contents
// unreduced.
clsKirjausAlkio lanta(const char* pvm, const char* nimi, const char* tapa, double m3, double tonnit,
                      double n = 0) {
  clsKirjausAlkio k;
  k.bOnkoLanta(true);
  k.sPaivamaara = QString::fromUtf8(pvm);
  k.sNimi = QString::fromUtf8(nimi);
  k.sLevitystapa = QString::fromUtf8(tapa);
  k.dKayttomaara = m3;
  k.dLantaaTonniaHa = tonnit;
  k.dNpitoisuus = n;
  k.iNHyvaksikaytto = 100;
  k.iPHyvaksikaytto = 100;
  return k;
}

struct Naytetyt {
  int n, p, k;
};
// Turns the fixed-point sums into the whole numbers shown to the user.
Naytetyt naytetyt(const tRavinteet& r) {
  return {naytettava(r.N), naytettava(r.P), naytettava(r.K)};
}

}  // namespace

TEST(Kirjaukset, NutrientsOfFertilizerAndManure) {
  const clsKirjausAlkio l = lannoite("01.05.07", " Y-lannos ", 300, 27, 3, 5);
  // The name is trimmed before the NPK text is joined to it.
  EXPECT_EQ(l.sNimi, QStringLiteral("Y-lannos, 27-3-5"));
  EXPECT_EQ(kirjauksenRivi(l), QStringLiteral("01.05.07\tY-lannos, 27-3-5\t300 kg/ha"));
  // The contents are percentages of the 300 kg: 27 % is 81, 3 % is 9 and 5 % is 15.
  const Naytetyt a = naytetyt(kirjauksenRavinteet(l, false, false));
  EXPECT_EQ(a.n, 81);
  EXPECT_EQ(a.p, 9);
  EXPECT_EQ(a.k, 15);

  tLantalaji laji;
  laji.nimi = QStringLiteral("Naudan lietelanta");
  laji.NPit = 2.5f;
  laji.PPit = 0.5f;
  laji.KPit = 3.0f;
  // At 1000 kg/m3 the tonnes equal the cubic metres, hence "30 m3/ha (30 t/ha )" below.
  laji.kgM3 = 1000;
  laji.PnHyvaksikayttoPros = 85;
  const auto m =
      lantakirjaus(laji, QStringLiteral("Kevät, multaus"), QStringLiteral("02.05.07"), 30, 75);
  ASSERT_TRUE(m);
  // The row shows the spreading method with a small first letter, though it was given as "Kevät".
  EXPECT_EQ(kirjauksenRivi(*m), QStringLiteral("02.05.07\tNaudan lietelanta\t30 m3/ha (30 t/ha ), "
                                               "kevät, multaus"));
  const Naytetyt b = naytetyt(kirjauksenRavinteet(*m, false, false));
  // N is 30 m3 * 2.5 at 75 % utilisation. P is 30 * 0.5 at 85 %, from the manure type. K counts in
  // full, 30 * 3.
  EXPECT_EQ(b.n, 56);  // 56.25
  EXPECT_EQ(b.p, 13);  // 12.75
  EXPECT_EQ(b.k, 90);

  // Sums: each term in four decimals, the sum shown rounded half up.
  const tSummat s = LaskeRavinteetYhteensa({l, *m}, false, false);
  // The sum is rounded once, at the end: 137.25 shows as 137.
  EXPECT_EQ(naytettava(s.kaikki.N), 137);  // 81 + 56.25
  EXPECT_EQ(naytettava(s.lanta.P), 13);
  EXPECT_EQ(naytettava(s.lannoite.K), 15);
  EXPECT_EQ(kiintea(12.75), 127500);
  // The fixed-point unit is one ten-thousandth, so 24999 is 2.4999 and shows as 2, while 25000 is
  // exactly 2.5 and goes up to 3.
  EXPECT_EQ(naytettava(24999), 2);
  EXPECT_EQ(naytettava(25000), 3);
}

TEST(Kirjaukset, ManureStoredPerTonneIsConvertedAfterTheQuestion) {
  tLantalaji laji;
  laji.nimi = QStringLiteral("Kanan kuivikelanta ");
  laji.NPit = 5.0f;
  laji.kgM3 = 800;
  laji.pitOnKgPerTonni = true;
  test::MessageScript viestit;
  // The first call's question is accepted and the second call's is cancelled.
  viestit.then(ui::Ok).then(ui::Cancel);
  const auto m =
      lantakirjaus(laji, QStringLiteral("Kevät, multaus"), QStringLiteral("??.??.??"), 25, 100);
  ASSERT_TRUE(m);
  // 5 kg per tonne at 800 kg/m3 is 5 * 0.8 = 4 kg per cubic metre.
  EXPECT_DOUBLE_EQ(m->dNpitoisuus, 4.0);
  // 25 m3 * 800 kg/m3 is 20000 kg, 20 tonnes.
  EXPECT_EQ(m->dLantaaTonniaHa, 20);
  EXPECT_TRUE(viestit.lastText().startsWith(
      QStringLiteral("Kanan kuivikelanta: lannan ravinnepitoisuus on tallennettu muodossa")));
  // Cancelling the question gives no entry at all, rather than one with unconverted contents.
  EXPECT_FALSE(lantakirjaus(laji, QString(), QString(), 25, 100));
}

TEST(Kirjaukset, EntriesKeepTheContentsTheCataloguesShow) {
  // Single columns read as doubles stored 1.8999999761... for a typed 1.9.
  struct Tapaus {
    float pit, kgM3;
    bool perTonni;
    double odotettu;
  };
  // The last two cases are stored per tonne and also go through the conversion: 4.1 * 1050 / 1000
  // = 4.305 and 3.6 * 850 / 1000 = 3.06.
  for (const Tapaus& c : {Tapaus{1.9f, 1000, false, 1.9}, Tapaus{2.7f, 1000, false, 2.7},
                          Tapaus{0.29f, 1000, false, 0.29}, Tapaus{4.1f, 1050, true, 4.305},
                          Tapaus{3.6f, 850, true, 3.06}}) {
    tLantalaji laji;
    laji.nimi = QStringLiteral("Liete");
    laji.NPit = laji.PPit = laji.KPit = c.pit;
    laji.kgM3 = c.kgM3;
    laji.pitOnKgPerTonni = c.perTonni;
    test::MessageScript viestit;
    // The per-tonne cases raise the conversion question, which needs an answer for the entry to be
    // made.
    viestit.acceptAll();
    const auto m = lantakirjaus(laji, QStringLiteral("Kevät, multaus"), QString(), 30, 100);
    ASSERT_TRUE(m);
    // The comparison is exact on purpose. With a tolerance, a plainly widened float such as
    // 1.8999999761 would pass for 1.9.
    EXPECT_EQ(m->dNpitoisuus, c.odotettu) << c.pit;
    EXPECT_EQ(m->dKpitoisuus, c.odotettu) << c.pit;
  }
  // Fertilizer contents come from floats as well and must meet the same exact comparison.
  const clsKirjausAlkio l = lannoite("01.05.07", "Y", 100, 27.3, 0.29, 4.6);
  EXPECT_EQ(l.dNpitoisuus, 27.3);
  EXPECT_EQ(l.dPpitoisuus, 0.29);
  EXPECT_EQ(l.dKpitoisuus, 4.6);
}

TEST(Kirjaukset, ResidualNitrogenAndBalances) {
  struct Tapaus {
    const char* nimi;
    double tonnit;
    bool ruksi;
    int n;
  };
  // Residual N begins at 20 tonnes: 19 and 19.4 give nothing. Pig litter manure gives 10 without
  // the tick, cattle litter manure 20 with it and 0 without. Slurry gives none even at 40 tonnes.
  // The name is matched without regard to case and may go on, as in "naudan kuivikelanta,
  // pihatto".
  const Tapaus tapaukset[] = {
      {"Sian kuivikelanta", 20, false, 10},
      {"Naudan kuivikelanta", 20, false, 0},
      {"naudan kuivikelanta, pihatto", 20, true, 20},
      {"Kanan kuivikelanta", 19.4, true, 0},
      {"Sian kuivikelanta", 19, false, 0},
      {"Sian lietelanta", 40, true, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    EXPECT_EQ(LannanJaannosTyppi(QString::fromUtf8(t.nimi), t.tonnit, t.ruksi), t.n);
    // The entry has no N content of its own and nothing else is received, so the N balance is the
    // residual alone. Zero is shown without a sign here.
    const tTase tase = LaskeTase({lanta("01.05.07", t.nimi, "Kevät, multaus", 25, t.tonnit)}, false,
                                 false, t.ruksi, false, 0, 0, "0", "0");
    EXPECT_EQ(tase.N, t.n ? QStringLiteral("+%1").arg(t.n) : QStringLiteral("0"));
  }

  // An autumn cereal takes the residual N of autumn spreading as received N.
  for (const char* tapa : {"Syksy, multaus", "Kevät, multaus"}) {
    const bool syksy = QString::fromUtf8(tapa).startsWith(u'S');
    const colKirjaukset k = {lanta("01.09.07", "Naudan kuivikelanta", tapa, 30, 30, 1)};
    const tSummat s = LaskeRavinteetYhteensa(k, true, true);
    // The manure itself brings 30 m3 * 1 kg = 30. After autumn spreading the residual 20 joins it,
    // making 50.
    EXPECT_EQ(naytettava(s.kaikki.N), syksy ? 50 : 30);
    // The residual is counted in one place: what autumn spreading added to the received N is
    // absent from the balance, and after spring spreading it stands there as +20.
    EXPECT_EQ(LaskeTase(k, false, true, true, false, 0, 0, "0", "0").N,
              syksy ? QStringLiteral("0") : QStringLiteral("+20"));
  }

  // The basic-level rule: under the P limit the balance is "0 *)".
  const tTase alle = LaskeTase({}, false, false, false, true, 15, 40, "20", "30");
  EXPECT_EQ(alle.P, QStringLiteral("0 *)"));
  EXPECT_TRUE(alle.pSininen);
  EXPECT_TRUE(alle.perustaso);
  EXPECT_EQ(alle.K, QStringLiteral("+10"));
  // Over the limit P is a plain difference again, 25 - 20 = +5. The "30 kg" shows that the number
  // is read from the start of the text: 20 - 30 = -10.
  const tTase yli = LaskeTase({}, false, false, false, true, 25, 20, "20", "30 kg");
  EXPECT_EQ(yli.P, QStringLiteral("+5"));
  EXPECT_FALSE(yli.pSininen);
  EXPECT_FALSE(yli.perustaso);
  EXPECT_EQ(yli.K, QStringLiteral("-10"));
  // With the first flag set no balance is worked out, even though the amounts are the same kind as
  // above.
  const tTase ei = LaskeTase({}, true, false, false, true, 25, 20, "20", "30");
  EXPECT_EQ(ei.N + ei.P + ei.K, QStringLiteral("???"));
}

TEST(Kirjaukset, ListOrderByDate) {
  // The date is the part before the tab. It is compared as a date with the century worked out, not
  // as text: 95 is 1995 and 07 is 2007.
  const QStringList rivit = {QStringLiteral("10.05.95\tA"), QStringLiteral("15.05.07\tB"),
                             QStringLiteral("15.05.07\tC"), QStringLiteral("??.??.??\tD")};
  EXPECT_EQ(LisayskohtaListassa({}, QStringLiteral("15.05.07")), 0);
  EXPECT_EQ(LisayskohtaListassa(rivit, QStringLiteral("15.05.07")), 1);  // before the same date
  // An undated entry goes to the very end, after the undated one already there.
  EXPECT_EQ(LisayskohtaListassa(rivit, QStringLiteral("??.??.??")), 4);
  EXPECT_EQ(LisayskohtaListassa(rivit, QStringLiteral("01.01.05")), 1);  // 2005 after 1995
  EXPECT_EQ(LisayskohtaListassa(rivit, QStringLiteral("01.01.81")), 0);  // 1981 first
  EXPECT_EQ(LisayskohtaListassa(rivit, QStringLiteral("01.06.07")), 3);  // before the undated
}

TEST(Kirjaukset, DateOfTheEntryDialog) {
  struct Tapaus {
    const char* pv;
    const char* kk;
    const char* vv;
    const char* tulos;
  };
  // The month may be a short name, a full name or a number, and a four-digit year is cut to two.
  // 31.2. does not exist and a missing day gives no date, while question marks are kept as an
  // undated entry. 29.02.00 is valid because 2000 was a leap year.
  const Tapaus tapaukset[] = {
      {"15", "touko", "07", "15.05.07"}, {"15", "toukokuu", "07", "15.05.07"},
      {"15", "5", "07", "15.05.07"},     {"15", "05", "2007", "15.05.07"},
      {"31", "2", "07", "31.2 no date"}, {"??", "??", "??", "??.??.??"},
      {"?", "?", "?", "??.??.??"},       {"", "touko", "07", "no date"},
      {"3", "joulu", "99", "03.12.99"},  {"29", "helmi", "00", "29.02.00"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tulos);
    // Expected texts ending in "no date" stand for an empty result; they differ from each other
    // just to tell the cases apart in the trace.
    const QString odotettu = QString::fromUtf8(t.tulos).endsWith(QStringLiteral("no date"))
                                 ? QString()
                                 : QString::fromUtf8(t.tulos);
    EXPECT_EQ(ValittuPaivamaara(QString::fromUtf8(t.pv), QString::fromUtf8(t.kk),
                                QString::fromUtf8(t.vv)),
              odotettu);
  }
}

TEST(Kirjaukset, AmountPerHectareAndTonnesNotice) {
  // The total is divided by the area: 2500 / 2.5 = 1000.
  EXPECT_EQ(maaraHehtaarille(2.5, QStringLiteral("2500"))->teksti, "1000");
  EXPECT_FALSE(maaraHehtaarille(2.5, QStringLiteral("2500"))->liianSuuri);
  // 300000 / 2.5 is 120000 per hectare, which is marked as too large but still returned.
  EXPECT_TRUE(maaraHehtaarille(2.5, QStringLiteral("300000"))->liianSuuri);
  // A zero area gives no value, so nothing is divided by it.
  EXPECT_FALSE(maaraHehtaarille(0, QStringLiteral("2500")));
  EXPECT_EQ(tonniIlmoitus(25, 800).last(),
            QStringLiteral("Antamasi lantamäärä on : 25m3 * 800kg/m3 =  20 tonnia"));
}

// ---------------------------------------------------------------- to the bookkeeping

namespace {

// Rows and entries are added in the same loop and so share their index. The totals and balances
// are fixed and unrelated to the entries, which lets the tests recognise them in the bookkeeping
// columns.
tSiirrettavaLista lista(const colKirjaukset& k, bool eiSuunnitelmaa = false) {
  tSiirrettavaLista l;
  for (const clsKirjausAlkio& x : k) {
    l.rivit << kirjauksenRivi(x);
    l.kirjaukset.push_back(x);
  }
  l.kaikkiN = 120;
  l.kaikkiP = 15;
  l.kaikkiK = 40;
  l.taseN = QStringLiteral("0");
  l.taseP = QStringLiteral("0 *)");
  l.taseK = QStringLiteral("-10");
  l.eiSuunnitelmaa = eiSuunnitelmaa;
  return l;
}

}  // namespace

TEST(Kirjaukset, TransferDatedEntriesWithTheBalance) {
  test::MessageScript viestit;
  test::MuistiRivi rivi;
  // Differs from the second entry's date 02.06.07. The bookkeeping's own date is to win, with a
  // sentence about it in the report.
  rivi.kentat["lan2Pvm"] = QStringLiteral("01.06.07");
  rivi.kentat["siirtyvaYmpP"] = QStringLiteral("+3");
  QString entinen;
  // One answer is enough, for the closing report; a differing date raises no question.
  viestit.then(ui::Ok);
  SiirraKirjanpitoon(
      lista({lannoite("15.05.07", "Y-lannos", 300), lannoite("02.06.07", "Kali", 100.7)}), rivi,
      [&](const QString& e) { entinen = e; });
  EXPECT_EQ(rivi.kentat["lannoite1"], QStringLiteral("Y-lannos, 27-3-5"));
  EXPECT_EQ(rivi.kentat["lannoite1KgHa"], "300");
  EXPECT_EQ(rivi.kentat["lan1Pvm"], "15.05.07");
  // The amount is cut to whole kilograms, not rounded: 100.7 gives 100.
  EXPECT_EQ(rivi.kentat["lannoite2KgHa"], "100");
  EXPECT_EQ(rivi.kentat["lan2Pvm"], "01.06.07");
  EXPECT_EQ(rivi.kentat["yhtN"], "120");
  // The N and P balances get a sign in the bookkeeping, so "0" becomes "+0", and "0 *)" loses its
  // mark as well. Both go to the siirtyvaYmp columns; K goes to siirtyvaK.
  EXPECT_EQ(rivi.kentat["siirtyvaYmpN"], "+0");
  EXPECT_EQ(rivi.kentat["siirtyvaYmpP"], "+0");
  EXPECT_EQ(rivi.kentat["siirtyvaK"], "-10");
  EXPECT_FALSE(rivi.kentat.contains("siirtyvaN"));
  EXPECT_EQ(entinen, "+3");
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Siirrettiin  2 lannoituskerran tiedot.\nKirjanpidossa on erilaiset "
                           "päivämäärät. Niitä ei muutettu.\n"));
}

TEST(Kirjaukset, TransferCases) {
  struct Tapaus {
    const char* nimi;
    colKirjaukset kirjaukset;
    // The row's columns before the transfer; those left out are empty.
    QHash<QString, QString> ennen;
    // The answers in the order the boxes come up, the last one for the closing report.
    std::vector<int> vastaukset;
    QString raportti;
    // Lists the columns worth checking, not the whole row. An empty text also matches a column
    // that was not written.
    QHash<QString, QString> jalkeen;
  };
  const QString tase = QStringLiteral(
      "Tase siirretään vasta kun kaikki lannoituskerrat ovat "
      "siirrettävissä");
  // When the balance cannot follow the entries, an old yhtN of "7" is emptied so that it does not
  // stand beside changed lines; without a plan it is left alone. A fifth fertilizer entry has no
  // line of its own and costs one question. 300.9 is cut to 300 and so agrees with the stored
  // amount. Two manure entries share one column with their amounts summed, 30 + 25 = 55, and the
  // date is left empty; three are replaced by their count.
  const Tapaus tapaukset[] = {
      {"undated entry keeps the balance",
       {lannoite("15.05.07", "A", 100), lannoite("15.06.07", "B", 100),
        lannoite("??.??.??", "C", 100)},
       {},
       {ui::Ok},
       QStringLiteral("Siirrettiin  2 lannoituskerran tiedot.\n 1:lle lannoituskerralle ei ole "
                      "merkitty päivämäärää. Niitä ei siirretä kirjanpitoon.\n") +
           tase,
       {{"lannoite2", "B, 27-3-5"}, {"lannoite3", ""}, {"yhtN", ""}}},
      {"five entries, the extra by hand",
       {lannoite("01.05.07", "A", 1), lannoite("02.05.07", "B", 2), lannoite("03.05.07", "C", 3),
        lannoite("04.05.07", "D", 4), lannoite("05.05.07", "E", 5)},
       {},
       {ui::Yes, ui::Ok},
       QStringLiteral("Siirrettiin  4 lannoituskerran tiedot.\n"),
       {{"lannoite4KgHa", "4"}, {"yhtN", "120"}, {"siirtyvaK", "-10"}}},
      {"same name in other case, no question",
       {lannoite("01.05.07", "Y-lannos", 300.9)},
       {{"lannoite1", "y-LANNOS, 27-3-5 "}, {"lannoite1KgHa", "300"}},
       {ui::Ok},
       QStringLiteral("Siirrettiin  1 lannoituskerran tiedot.\n"),
       {{"lannoite1", "Y-lannos, 27-3-5"}, {"yhtK", "40"}}},
      {"more lines in the bookkeeping",
       {lannoite("01.05.07", "A", 1), lannoite("02.05.07", "B", 2)},
       {{"lannoite1KgHa", "1"}, {"lannoite2KgHa", "2"}, {"lannoite3KgHa", "50"}, {"yhtN", "7"}},
       {ui::Ok},
       QStringLiteral("Siirrettiin  2 lannoituskerran tiedot.\nKirjanpitoon on merkitty "
                      "ylimääräisiä lannoituskertoja. Tasetta ei siirretä."),
       {{"lannoite3KgHa", "50"}, {"yhtN", ""}}},
      {"manure in the bookkeeping but none listed",
       {lannoite("01.05.07", "A", 1)},
       {{"lantaM3Ha", "20"}, {"yhtN", "7"}, {"siirtyvaK", "+4"}},
       {ui::Ok},
       QStringLiteral("Siirrettiin  1 lannoituskerran tiedot.\n"),
       {{"lantaM3Ha", "20"}, {"yhtN", ""}, {"siirtyvaK", ""}}},
      {"no plan",
       {lannoite("01.05.07", "A", 1)},
       {{"yhtN", "7"}},
       {ui::Ok},
       QStringLiteral("Siirrettiin  1 lannoituskerran tiedot.\nKoska lohkolla ei ole suunnitelmaa, "
                      "ei tasetta voida laskea."),
       {{"lannoite1", "A, 27-3-5"}, {"yhtN", "7"}}},
      {"a differing line refused",
       {lannoite("01.05.07", "A", 1)},
       {{"lannoite1", "Muu"}},
       {ui::No, ui::Ok},
       tase,
       {{"lannoite1", "Muu"}, {"lan1Pvm", ""}}},
      {"two manure entries in one line",
       {lanta("01.05.07", "Naudan lietelanta, pihatto", "Kevät, multaus", 30, 30),
        lanta("02.06.07", "Sian lietelanta ja virtsa", "Nurmen 1.sato, pintaan", 25, 25)},
       {},
       {ui::Ok},
       QStringLiteral("Siirrettiin  2 lannoituskerran tiedot.\n"),
       {{"lanta", "Naudan lietela,30m3,kevät,Sian liete,25m3,nurmen 1"},
        {"lantaM3Ha", "55"},
        {"lantaPvm", ""},
        {"yhtP", "15"}}},
      {"three manure entries",
       {lanta("01.05.07", "A", "Kevät, multaus", 10, 10),
        lanta("02.05.07", "B", "Kevät, multaus", 10, 10),
        lanta("03.05.07", "C", "Kevät, multaus", 10, 10)},
       {},
       {ui::Ok, ui::Ok},
       QStringLiteral("Siirrettiin  3 lannoituskerran tiedot.\n"),
       {{"lanta", "Levityskertoja on  3"}, {"lantaM3Ha", "30"}}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    test::MessageScript viestit;
    for (int v : t.vastaukset) viestit.then(v);
    test::MuistiRivi rivi;
    rivi.kentat = t.ennen;
    // The case without a plan is recognised by its name, so renaming it in the table would turn
    // the flag off.
    SiirraKirjanpitoon(lista(t.kirjaukset, qstrcmp(t.nimi, "no plan") == 0), rivi, {});
    EXPECT_EQ(viestit.lastText(), t.raportti);
    // A question too many or too few fails here even if the report's text is right.
    EXPECT_EQ(viestit.count(), int(t.vastaukset.size()));
    for (auto i = t.jalkeen.begin(); i != t.jalkeen.end(); ++i)
      EXPECT_EQ(rivi.kentat[i.key()].toStdString(), i.value().toStdString())
          << i.key().toStdString();
  }
}

TEST(Kirjaukset, TwoLongManureNamesAreCutToTheColumn) {
  test::MessageScript viestit;
  viestit.acceptAll();
  test::MuistiRivi rivi;
  // Two entries share a column of 50 characters. The names are shortened first, here to 12
  // characters each, and what still does not fit is cut from the end, so the last "kevät" loses
  // its final letter.
  SiirraKirjanpitoon(
      lista({lanta("01.05.07", "Naudan lietelanta ja pesuvedet", "Kevät, multaus", 1000, 1000),
             lanta("02.05.07", "Sian lietelanta ja pesuvedet", "Kevät, multaus", 1000, 1000)}),
      rivi, {});
  EXPECT_EQ(rivi.kentat["lanta"].size(), 50);
  EXPECT_EQ(rivi.kentat["lanta"],
            QStringLiteral("Naudan liete,1000m3,kevät,Sian lietela,1000m3,kevä"));
}

TEST(Kirjaukset, NothingDatedToCarry) {
  test::MessageScript viestit;
  // One answer for each of the two transfers below.
  viestit.then(ui::Ok).then(ui::Ok);
  test::MuistiRivi rivi;
  SiirraKirjanpitoon(lista({}), rivi, {});
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Listassa ei ole yhtään siirrettävää lannoituskertaa."));
  // An entry without a date gets a message of its own, different from that of an empty list.
  SiirraKirjanpitoon(lista({lannoite("??.??.??", "A", 1)}), rivi, {});
  // The backslash between the last question marks keeps them and the hyphen from forming a
  // trigraph; the text itself is unchanged.
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Ohjelma siirtää vain sellaisia lannoituskertoja, joille on merkitty "
                           "päivämäärä.\nKorjaa tarvittaessa ??.??.?\?- päivämäärä painikkeella "
                           "\"Muuta tietoja\""));
  // Neither attempt may write to the row, not even empty texts.
  EXPECT_TRUE(rivi.kentat.isEmpty());
}
