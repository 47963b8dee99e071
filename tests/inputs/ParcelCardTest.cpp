// SPDX-License-Identifier: MIT
// The parcel card's rules: leaving fields, the class derivation, the checks
// and the main-sample decision, the texts and the key filters.
#include <gtest/gtest.h>

#include "inputs/ParcelCard.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "support/MessageScript.h"

using namespace ralvo;

namespace {

// The card's mark for "nothing given". It is also the first entry of the lists, so index 0 means
// the same thing.
const QString kViiva = QStringLiteral("-");

// A sample that passes every check: HtS with its humus and the five
// required values with classes.
tNaytteenKentat kelpoNayte() {
  tNaytteenKentat k;
  k.maalaji = QStringLiteral("HtS, hietasavi");
  k.multavuus = QStringLiteral("m, multava");
  const char* const arvot[] = {"6.2", "1500", "12", "150", "300"};
  // The first five rows are the required ones: pH, calcium, phosphorus, potassium and magnesium.
  // The trace elements that follow stay as the default object has them, which the check accepts.
  for (std::size_t i = 0; i < 5; ++i) {
    k.arvot[i] = QString::fromUtf8(arvot[i]);
    k.leimat[i] = QStringLiteral("Hyvä");
  }
  return k;
}

// Field state as a key filter sees it before the key is applied. With valittu the whole text is
// selected, so a typed character would replace it instead of adding to it.
ui::FieldState kentta(const char* teksti, bool valittu = false) {
  ui::FieldState f;
  f.text = QString::fromUtf8(teksti);
  if (valittu) f.selectionLength = int(f.text.size());
  return f;
}

}  // namespace

TEST(ParcelCardTest, ListsBeginWithTheDashAndFindTrimmedEntriesOnly) {
  EXPECT_EQ(MaalajiLista().size(), 29);
  EXPECT_EQ(MaalajiLista()[13], QStringLiteral("HtS, hietasavi"));
  EXPECT_EQ(LeimaLista(), (QStringList{"-", "Arv. korkea", "Korkea", "Hyvä", "Tyydyttävä",
                                       "Välttävä", "Huononlainen", "Huono"}));
  // Trailing blanks, as in a padded record field, don't prevent a match.
  EXPECT_EQ(ListanIndeksi(MultavuusLista(), QStringLiteral("m, multava   ")), 2);
  EXPECT_EQ(ListanIndeksi(EtuliiteLista(), QStringLiteral("hk, hiekkainen")), 2);
  // Case counts, and a text that isn't found gives 0, the same index as the dash. The caller can't
  // tell the two apart from the index alone.
  EXPECT_EQ(ListanIndeksi(LeimaLista(), QStringLiteral("hyvä")), 0);
  EXPECT_EQ(ListanIndeksi(LeimaLista(), kViiva), 0);
}

TEST(ParcelCardTest, LeavingAFieldRewritesItsText) {
  struct Tapaus {
    const char* mika;
    tPoistuminen tulos;
    const char* teksti;
    bool kelpaa, kysy;
  };
  // The text is rewritten even when the value is refused: "2.5" as a pH becomes "2,5" with kelpaa
  // false. Empty and 0 both become the dash and are accepted. The second argument of PoistuPhsta
  // is the highest pH allowed, and that value itself passes. An area of 150 is valid but has to be
  // confirmed.
  const Tapaus tapaukset[] = {
      {"area 2.50", PoistuAlasta("2.50"), "2,5", true, false},
      {"area with comma", PoistuAlasta(" 2,5 "), "2,5", true, false},
      {"area empty", PoistuAlasta(""), "-", true, false},
      {"area 0", PoistuAlasta("0"), "-", true, false},
      {"area 100", PoistuAlasta("100"), "100", true, false},
      {"area 150 asks", PoistuAlasta("150"), "150", true, true},
      {"pH 6,2", PoistuPhsta("6,2", 9), "6,2", true, false},
      {"pH 0", PoistuPhsta("0", 9), "-", true, false},
      {"pH empty", PoistuPhsta("", 9), "-", true, false},
      {"pH 2.5", PoistuPhsta("2.5", 9), "2,5", false, false},
      {"pH 9.5", PoistuPhsta("9.5", 9), "9,5", false, false},
      {"subsoil pH 8.5", PoistuPhsta("8.5", 8), "8,5", false, false},
      {"subsoil pH 8", PoistuPhsta("8", 8), "8", true, false},
      {"layer 25", PoistuKerroksesta("25"), "25", true, false},
      {"layer 05", PoistuKerroksesta("05"), "5", true, false},
      {"layer 0", PoistuKerroksesta("0"), "-", true, false},
      {"layer empty", PoistuKerroksesta(""), "-", true, false},
      {"layer 100", PoistuKerroksesta("100"), "100", false, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    EXPECT_EQ(t.tulos.teksti, QString::fromUtf8(t.teksti));
    EXPECT_EQ(t.tulos.kelpaa, t.kelpaa);
    EXPECT_EQ(t.tulos.kysy, t.kysy);
  }
  EXPECT_EQ(PoistuNimesta(QStringLiteral("  Kotipelto ")), QStringLiteral("Kotipelto"));
  EXPECT_EQ(PoistuNimesta(QStringLiteral("   ")), kViiva);
  // The identifier loses blanks at the front alone, while the name loses them at both ends.
  EXPECT_EQ(PoistuTunnuksesta(QStringLiteral("  123-4567 ")), QStringLiteral("123-4567 "));
  EXPECT_EQ(PoistuTunnuksesta(QString()), kViiva);
  EXPECT_EQ(PoistuPitoisuudesta(QStringLiteral(" 12")), QStringLiteral("12"));
  EXPECT_EQ(PoistuPitoisuudesta(QString()), kViiva);
}

TEST(ParcelCardTest, HumusFollowsTheSoilType) {
  struct Tapaus {
    const char* maalaji;
    const char* multavuus;
    const char* tulos;
  };
  // Three groups of soil: Ct, St and Mt force "turvemaa", Jm and Lj force "Mm, multamaa", and on a
  // mineral soil either of those two is reset to the dash. Other humus classes on a mineral soil
  // are left alone, as they are while no soil type is chosen.
  const Tapaus tapaukset[] = {
      {"Ct, saraturve", "m, multava", "turvemaa"},
      {"St, rahkaturve", "-", "turvemaa"},
      {"Mt, muta", "Mm, multamaa", "turvemaa"},
      {"Jm, järvimuta", "vm, vähämultainen", "Mm, multamaa"},
      {"Lj, lieju", "turvemaa", "Mm, multamaa"},
      {"HtS, hietasavi", "turvemaa", "-"},
      {"HtS, hietasavi", "Mm, multamaa", "-"},
      {"HtS, hietasavi", "rm, runsasmultainen", "rm, runsasmultainen"},
      {"-", "m, multava", "m, multava"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.maalaji) + " / " + t.multavuus);
    EXPECT_EQ(KorjaaMultavuus(QString::fromUtf8(t.maalaji), QString::fromUtf8(t.multavuus)),
              QString::fromUtf8(t.tulos));
  }
}

TEST(ParcelCardTest, DerivingAClassNeedsTheSoilDataOfItsRow) {
  struct Tapaus {
    int rivi;
    const char* arvo;
    const char* maalaji;
    const char* multavuus;
    const char* ph;
    bool asetaLuokka;
    // Holds the class when asetaLuokka is true, otherwise the start of the warning, where %1 is
    // filled with the shared middle part below.
    const char* luokkaTaiVaroitus;
  };
  const char* const varoitus = " viljavuusleimaa ei voida päätellä koska ";
  // What a row needs differs: calcium the soil type, pH and phosphorus the soil type and humus,
  // copper and boron the soil type and pH. A value of 0 needs nothing: it gives the dash as the
  // class and no warning, even with all soil data absent.
  const Tapaus tapaukset[] = {
      {1, "1200", "-", "-", "0", false, "Kalsiumin%1maalaji puuttuu"},
      {1, "0", "-", "-", "0", true, "-"},
      {2, "12", "HtS, hietasavi", "-", "6", false, "Fosforin%1maalaji tai multavuus puuttuu"},
      {0, "6.2", "-", "m, multava", "6.2", false, "pH:n%1maalaji tai multavuus puuttuu"},
      {5, "2.0", "HtS, hietasavi", "m, multava", "-", false, "Kuparin%1maalaji tai pH puuttuu"},
      {6, "0.5", "-", "m, multava", "6", false, "Boorin%1maalaji tai pH puuttuu"},
      {3, "150", "HtS, hietasavi", "m, multava", "6", true, "Välttävä"},
      {3, "250", "HtS, hietasavi", "m, multava", "6", true, "Tyydyttävä"},
      {2, "3", "St, rahkaturve", "turvemaa", "5", true, "Välttävä"},
      {7, "0", "-", "-", "0", true, "-"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.rivi) + " " + t.arvo);
    const tPaattely p =
        PaatteleViljavuusluokka(t.rivi, QString::fromUtf8(t.arvo), QString::fromUtf8(t.maalaji),
                                QString::fromUtf8(t.multavuus), QString::fromUtf8(t.ph));
    EXPECT_EQ(p.asetaLuokka, t.asetaLuokka);
    // One of two outcomes is checked: a class with an empty warning, or a warning. The dash counts
    // as a class to set.
    if (t.asetaLuokka) {
      EXPECT_EQ(p.luokka, QString::fromUtf8(t.luokkaTaiVaroitus));
      EXPECT_TRUE(p.varoitus.isEmpty());
    } else {
      EXPECT_EQ(p.varoitus,
                QString::fromUtf8(t.luokkaTaiVaroitus).arg(QString::fromUtf8(varoitus)) +
                    QStringLiteral(". Korjaa tämä virhe tai valitse oikea leima "
                                   "selaamalla se listasta."));
    }
  }
  // Mn and Zn need no soil data, and a class outside the list is none.
  EXPECT_TRUE(PaatteleViljavuusluokka(8, QStringLiteral("3"), kViiva, kViiva, kViiva).asetaLuokka);
  // Magnesium has the soil type here but neither humus nor pH, and the class must still be one
  // that the list can show.
  EXPECT_TRUE(LeimaLista().contains(PaatteleViljavuusluokka(4, QStringLiteral("50"),
                                                            QStringLiteral("HtS, hietasavi"),
                                                            kViiva, kViiva)
                                        .luokka));
}

TEST(ParcelCardTest, CheckingTheSampleGivesOneMessageAtMost) {
  const QString puuttuu = QStringLiteral("Seuraavista kentistä puuttuu arvo:");
  EXPECT_EQ(TarkistaNaytteenKentat(kelpoNayte()), QString());
  // An empty card lists the soil type and the five required values in one message. Humus isn't
  // among them; it is dealt with by a separate message.
  EXPECT_EQ(TarkistaNaytteenKentat(tNaytteenKentat()),
            puuttuu + QStringLiteral(" maalaji, pH, kalsium,  fosfori, kali, magnesium. "
                                     "Korjaa virhe tai poista näyte."));

  tNaytteenKentat k = kelpoNayte();
  // A value without its class and a value of 0 are both reported as missing, so pH and potassium
  // appear in the same list.
  k.leimat[0] = kViiva;  // a pH value without its class
  k.arvot[3] = QStringLiteral("0");
  EXPECT_EQ(TarkistaNaytteenKentat(k),
            puuttuu + QStringLiteral(" pH, kali. Korjaa virhe tai poista näyte."));

  const QString pari =
      QStringLiteral(" pitoisuus tai leima. Toinen on annettu, toinen on antamatta. Korjaa virhe.");
  k = kelpoNayte();
  // Trace elements may be left out altogether, but value and class must come as a pair. A lone
  // copper value is enough for a message.
  k.arvot[5] = QStringLiteral("2.0");
  EXPECT_EQ(TarkistaNaytteenKentat(k), QStringLiteral("Kuparin") + pari);
  k = kelpoNayte();
  // Both boron and zinc are half filled. The message names boron because the rows are gone through
  // in order and the first fault ends the check.
  k.leimat[8] = QStringLiteral("Hyvä");  // a zinc class without a value
  k.arvot[6] = QStringLiteral("0.5");    // and boron, earlier in the order
  EXPECT_EQ(TarkistaNaytteenKentat(k), QStringLiteral("Boorin") + pari);

  k = kelpoNayte();
  // The five values are in order, so the check gets as far as the conflict between a mineral soil
  // and missing humus.
  k.multavuus = kViiva;
  EXPECT_EQ(TarkistaNaytteenKentat(k), QString::fromUtf8(kMultavuusristiriita));
}

TEST(ParcelCardTest, HumusMustSuitTheSoilType) {
  struct Tapaus {
    const char* maalaji;
    const char* multavuus;
    bool kelpaa;
  };
  // The dash is accepted for the soils whose humus follows from the type, such as Ct and Lj, but
  // not for HtS, where a class must be chosen. The pairs that KorjaaMultavuus would rewrite, such
  // as Ct with "m, multava", are refused.
  const Tapaus tapaukset[] = {
      {"Ct, saraturve", "turvemaa", true},
      {"Ct, saraturve", "-", true},
      {"Ct, saraturve", "m, multava", false},
      {"Mm, multamaa", "Mm, multamaa", true},
      {"Lj, lieju", "-", true},
      {"Lj, lieju", "turvemaa", false},
      {"HtS, hietasavi", "-", false},
      {"HtS, hietasavi", "erm, erit.runsasm.", true},
      {"HtS, hietasavi", "turvemaa", false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.maalaji) + " / " + t.multavuus);
    EXPECT_EQ(TarkistaMultavuus(QString::fromUtf8(t.maalaji), QString::fromUtf8(t.multavuus)),
              t.kelpaa);
  }
}

TEST(ParcelCardTest, CheckingTheParcelListsTheMissingFields) {
  const QString loppu = QStringLiteral(". \nKorjaa virhe tai hylkää koko lohko.");
  EXPECT_EQ(TarkistaLohkonKentat(tLohkonKentat()),
            QStringLiteral("Seuraavista kentistä puuttuu arvo: lohkon nimi, pinta-ala, "
                           "peruslohkon tunnus") +
                loppu);
  // The fields are name, area, parcel identifier and growing identifier, in that order. An area of
  // "0" counts as missing although the box isn't empty.
  tLohkonKentat l{QStringLiteral("Pelto"), QStringLiteral("0"), QStringLiteral("123"), kViiva};
  EXPECT_EQ(TarkistaLohkonKentat(l),
            QStringLiteral("Seuraavista kentistä puuttuu arvo: pinta-ala") + loppu);
  l.ala = QStringLiteral("2.5");
  EXPECT_EQ(TarkistaLohkonKentat(l), QString());  // the growing identifier may stay "-"
  // Blanks alone don't make an identifier.
  l.perTunnus = QStringLiteral("  ");
  EXPECT_FALSE(TarkistaLohkonKentat(l).isEmpty());
}

TEST(ParcelCardTest, TheMainSampleRuleDecidesByTheCounts) {
  // The first number is the count of samples and the second the count marked as main. A single
  // sample needs no mark, and several need exactly one.
  EXPECT_EQ(PaataPaanaytteesta(0, 0).tila, Paanaytetila::EiNaytteita);
  EXPECT_EQ(PaataPaanaytteesta(1, 0).tila, Paanaytetila::Yksi);
  EXPECT_EQ(PaataPaanaytteesta(3, 1).tila, Paanaytetila::Useita);

  const tPaanaytepaatos kaksi = PaataPaanaytteesta(2, 2);
  EXPECT_EQ(kaksi.tila, Paanaytetila::Virhe);
  // varoitus is false when too many are marked and true when none is, so the caller can tell the
  // two errors apart although the state is the same.
  EXPECT_FALSE(kaksi.varoitus);
  EXPECT_EQ(kaksi.viesti,
            QStringLiteral("Vain yksi näyte voi olla lohkon päänäyte. Nyt  2 näytettä on asetettu "
                           "päänäytteeksi.\r\n\r\nSelaa näytteitä ja jätä valintaruutu \"Lohkon "
                           "päänäyte\" voimaan vain sille näytteelle jonka maalaji edustaa koko "
                           "lohkoa."));
  const tPaanaytepaatos ei = PaataPaanaytteesta(3, 0);
  EXPECT_EQ(ei.tila, Paanaytetila::Virhe);
  EXPECT_TRUE(ei.varoitus);
  EXPECT_TRUE(ei.viesti.startsWith(QStringLiteral(
      "Lohkolla on useampia näytteitä, mutta mitään näytettä ei ole määritelty päänäytteeksi.")));
  // A negative count of marks gets a short text of its own instead of a message with the number in
  // it.
  EXPECT_EQ(PaataPaanaytteesta(2, -1).viesti,
            QStringLiteral("Määrittele uudelleen lohkon päänäyte."));

  // The sample's own number is used with its blanks trimmed. When it is only a dash, the position
  // in the list, here 2, takes its place.
  EXPECT_TRUE(PaanaytekysymysTeksti(QStringLiteral(" 12 "), 2)
                  .startsWith(QStringLiteral("Viljavuuskortilla nyt näkyvä näyte nro. 12 on "
                                             "määritelty päänäytteeksi. Suunnitellaanko")));
  EXPECT_TRUE(PaanaytekysymysTeksti(kViiva, 2).startsWith(
      QStringLiteral("Viljavuuskortilla nyt näkyvä näyte nro.  2 on")));
}

TEST(ParcelCardTest, LabelAndCarriedIdentifier) {
  EXPECT_EQ(NaytteenJarjestysTeksti(2, 3),
            QStringLiteral(" ( näyte nro. 2 , näytteitä yhteensä 3 kpl.)  "));
  EXPECT_EQ(NaytteenJarjestysTeksti(1, 0),
            QStringLiteral(" ( näyte nro. 1 , näytteitä yhteensä 0 kpl.)  "));
  // The part carried over is the first four characters, provided there is a dash among them:
  // "123-4567" gives "123-" and "1-2345" gives "1-23". Without a dash, or with fewer than four
  // characters as in "12-", nothing is carried.
  const std::pair<const char*, const char*> tapaukset[] = {
      {"123-4567", "123-"}, {"1234567", ""}, {"12-", ""}, {"1-2345", "1-23"}, {"-", ""}};
  for (const auto& [tunnus, alku] : tapaukset)
    EXPECT_EQ(SiirrettavaPeruslohkotunnus(QString::fromUtf8(tunnus)), QString::fromUtf8(alku))
        << tunnus;
}

TEST(ParcelCardTest, KeyFiltersOfTheNumberFields) {
  test::MessageScript viestit;
  // Has to be set before the table below is built, because the filters run, and open their
  // warnings, while its rows are initialised.
  viestit.acceptAll();
  struct Tapaus {
    const char* mika;
    // The key to pass on to the field, or 0 when it is swallowed. A filter may also change the
    // key: a point in the area field comes out as a comma.
    int tulos;
    int odotettu;
    const char* viesti;  // the warning, "" for none
  };
  // The length limit gives way to backspace and to a selection that the key replaces. The limit on
  // a value is judged on the text as it would become: "16" and 0 make 160, above 150, so the key
  // is refused before the number is in the box.
  const Tapaus tapaukset[] = {
      {"area comma", SuodataAla(kentta("2"), ','), ',', ""},
      {"area point as comma", SuodataAla(kentta("2"), '.'), ',', ""},
      {"area second point", SuodataAla(kentta("2.5"), '.'), 0, ""},
      {"area letter", SuodataAla(kentta("2"), 'a'), 0, ""},
      {"area backspace", SuodataAla(kentta("1234567"), 8), 8, ""},
      {"area 8th char", SuodataAla(kentta("1234.56"), '7'), 0,
       "Kentässä sallitaan enintään 7 merkkiä"},
      {"area 8th over a selection", SuodataAla(kentta("1234.56", true), '7'), '7', ""},
      {"pH 4th char", SuodataPh(kentta("6.2"), '5'), 0, "pH- arvossa saa olla vain 3 merkkiä"},
      {"pH comma", SuodataPh(kentta("6"), ','), ',', ""},
      {"layer letter", SuodataKerrospaksuus(kentta("2"), 'x'), 0, ""},
      {"layer 3rd digit", SuodataKerrospaksuus(kentta("25"), '0'), 0,
       "Lukuarvon on oltava välillä 0 - 99"},
      {"Ca 5th char", SuodataPitoisuus(1, kentta("1234"), '5'), 0,
       "Kentässä sallitaan enintään  4 merkkiä"},
      {"P 160", SuodataPitoisuus(2, kentta("16"), '0'), 0, "Suurin sallittu lukuarvo on  150"},
      {"P 15", SuodataPitoisuus(2, kentta("1"), '5'), '5', ""},
      {"pH row", SuodataPitoisuus(0, kentta("6.2"), '1'), 0, "pH- arvossa saa olla vain 3 merkkiä"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    EXPECT_EQ(t.tulos, t.odotettu);
  }
  // Rows are initialised from top to bottom, so the recorded warnings must match the non-empty
  // texts in the same order. A surplus or repeated warning breaks the comparison too.
  QStringList odotetut;
  for (const Tapaus& t : tapaukset)
    if (*t.viesti) odotetut << QString::fromUtf8(t.viesti);
  EXPECT_EQ(viestit.texts(), odotetut);
}

TEST(ParcelCardTest, TheCardTravelsToTheRecordsWithTheirWidths) {
  clsViljavuusnayte n;
  n.naytNumero = QStringLiteral("12");
  n.naytmKerPaks = 0;
  n.naytMaalaji = QStringLiteral("HtS, hietasavi   ");
  // Not an entry of the humus list, so the card shows the dash instead of the stored text.
  n.naytMultavuus = QStringLiteral("jotain muuta");
  n.naytJankonpH = 5.5;
  n.naytKPit = QStringLiteral("150");
  n.naytK = QStringLiteral("Välttävä");
  n.naytZn = QStringLiteral("");
  tNaytteenKentat k = NayteKortille(n);
  // Numbers get a leading blank on the card, and a layer of 0 is shown as a figure, not as the
  // dash.
  EXPECT_EQ(k.mKerPaks, QStringLiteral(" 0"));
  EXPECT_EQ(k.jankonpH, QStringLiteral(" 5,5"));
  EXPECT_EQ(k.maalaji, QStringLiteral("HtS, hietasavi"));
  EXPECT_EQ(k.multavuus, kViiva);  // not in the list
  EXPECT_EQ(k.leimat[3], QStringLiteral("Välttävä"));
  EXPECT_EQ(k.leimat[8], kViiva);

  // Eleven characters for a field of ten, and below it six for a concentration of four. The
  // surplus is cut at the end without an error.
  k.numero = QStringLiteral("12345678901");
  k.mKerPaks = QStringLiteral("25");
  k.arvot[1] = QStringLiteral("123456");
  k.paanayte = true;
  // A leftover parcel key that the transfer must reset to 0. Otherwise the new sample would seem
  // to belong to parcel 7.
  n.naytFkeyLohko = 7;
  KorttiNaytteeseen(k, n);
  EXPECT_EQ(n.naytFkeyLohko, 0);
  EXPECT_TRUE(n.naytOnPaanayte);
  EXPECT_EQ(n.naytNumero, QStringLiteral("1234567890"));
  EXPECT_EQ(n.naytmKerPaks, 25);
  EXPECT_EQ(n.naytCaPit, QStringLiteral("1234"));
  // The subsoil pH went to the card as the text " 5,5" and comes back as the same number, blank
  // and comma included.
  EXPECT_DOUBLE_EQ(n.naytJankonpH, 5.5);

  tLohko l;
  // An old list number, which has to be emptied when the card is written to the parcel.
  l.sNumeroListassa = QStringLiteral("07");
  KorttiLohkoon({QStringLiteral("Pitkä nimi jossa on 25 m"), QStringLiteral("2.5"),
                 QStringLiteral("123-4567"), kViiva},
                k, l);
  // The name is cut to 20 characters, the last of them a blank. Reading the parcel back to the
  // card trims it, hence the shorter text further down.
  EXPECT_EQ(l.Lohko.str(), QStringLiteral("Pitkä nimi jossa on "));
  EXPECT_FLOAT_EQ(l.Pala, 2.5f);
  EXPECT_EQ(l.sNumeroListassa, QString());
  // Compared without surrounding blanks, so that padding to a field's width makes no difference.
  EXPECT_EQ(l.Maalaji.trimmed(), QStringLiteral("HtS, hietasavi"));
  EXPECT_EQ(l.KPit.trimmed(), QStringLiteral("150"));
  EXPECT_EQ(LohkoKortille(l).ala, QStringLiteral("2,5"));
  EXPECT_EQ(LohkoKortille(l).nimi, QStringLiteral("Pitkä nimi jossa on"));

  clsColLohkonNaytteet joukko;
  ASSERT_TRUE(LisaaNayteKortilta(joukko, 0, k));  // stored under 0, numbered 1
  EXPECT_EQ(joukko.SuurinNaytteenNro(), 1);
}
