// SPDX-License-Identifier: MIT
// The merge dialog's rules: the weighted balances, the balance keys, the
// sample rows, the checks of acceptance, the reading of both parcels and the
// merged record.
#include <gtest/gtest.h>

#include "commands/ParcelMerge.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {

// Builds a sample that belongs to no parcel or collection yet, with just the four fields these
// tests look at. Both texts go through fromUtf8, so the literals may hold letters such as ä.
NayteRef yhdistysnayte(int nro, bool paa, const char* numero = "", const char* maalaji = "") {
  auto n = std::make_shared<clsViljavuusnayte>();
  n->naytNroLohkolla = nro;
  n->naytOnPaanayte = paa;
  n->naytNumero = QString::fromUtf8(numero);
  n->naytMaalaji = QString::fromUtf8(maalaji);
  return n;
}

// Describes a balance box as the key filter sees it. By default the caret stands after the last
// character with nothing selected; with valittu the selection starts at 0 and covers the whole
// text, so the next key would replace all of it.
ui::FieldState taseKentta(const char* teksti, bool valittu = false) {
  ui::FieldState f;
  f.text = QString::fromUtf8(teksti);
  f.selectionStart = int(f.text.size());
  if (valittu) {
    f.selectionStart = 0;
    f.selectionLength = int(f.text.size());
  }
  return f;
}

const QString kNegatiivinenTyppi = QStringLiteral(
    "Typellä siirtyvä voi olla vain 0 tai plus- merkkinen (=karjanlannan jäännöstyppi)");

}  // namespace

TEST(ParcelMergeTest, BalancesAreAreaWeightedAndRoundedHalfUp) {
  // (10 x 2 + -5 x 1) / 3 = 5. The following cases fix the rounding of negatives: a half goes up
  // towards zero, so -12.5 gives -12, while -12.6 gives -13. Rounding halves away from zero would
  // turn -12.5 into -13 and fail here.
  EXPECT_EQ(painotettuTase(10, 2, -5, 1), 5);
  EXPECT_EQ(painotettuTase(-12.5, 1, -12.5, 1), -12);
  EXPECT_EQ(painotettuTase(-12.6, 1, -12.6, 1), -13);
  EXPECT_EQ(painotettuTase(-25, 1, 0, 1), -12);  // -12.5
  // One parcel without area leaves the other's balance as it is. When both areas are 0 there is
  // nothing to divide by, and the result is an empty optional, which is different from a balance
  // of 0.
  EXPECT_EQ(painotettuTase(7, 1.5, 0, 0), 7);
  EXPECT_EQ(painotettuTase(7, 0, 3, 0), std::nullopt);

  tYhdistettava a, b;
  a.ala = 2;
  a.ympN = 10;
  a.n = 4;
  b.ala = 1;
  b.ympN = -5;
  b.n = 1;
  // Each nutrient is weighted separately by the same areas: ympN is (2 x 10 + 1 x -5) / 3 = 5 and
  // n is (2 x 4 + 1 x 1) / 3 = 3. The k fields were never set and come out as 0, which is written
  // without a sign.
  const auto t = yhdistyksenTaseet(a, b);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->ympN, 5);
  EXPECT_EQ(t->n, 3);
  EXPECT_EQ(t->k, 0);
  EXPECT_EQ(taseTekstina(t->ympN), QStringLiteral("+5"));
  EXPECT_EQ(taseTekstina(t->k), QStringLiteral("0"));
  EXPECT_EQ(taseTekstina(-7), QStringLiteral("-7"));
  // The other fields still hold values, so it is the total area of 0 alone that makes the whole
  // set of balances empty.
  a.ala = b.ala = 0;
  EXPECT_FALSE(yhdistyksenTaseet(a, b));
}

TEST(ParcelMergeTest, BalanceBoxesTakeSignsOnlyFirstAndTheNBoxNoMinus) {
  // One key press: the box before it, the key, whether it is the N box, the key that should come
  // through (0 means swallowed) and whether the refusal is shown.
  struct Tapaus {
    const char* mika;
    ui::FieldState kentta;
    int key;
    bool typpi;
    int tulos;
    bool viesti;
  };
  // A lone minus is let into the N box; the refusal comes with the first digit after it, when a
  // negative number would arise. What counts is the text after the key: 5 over a fully selected
  // "-3" leaves plain "5" and passes. A sign after digits and a letter are dropped without a
  // message, and backspace passes even in "-5".
  const Tapaus tapaukset[] = {
      {"minus into the empty N box", taseKentta(""), '-', true, '-', false},
      {"5 after the minus in N", taseKentta("-"), '5', true, 0, true},
      {"plus and 5 in N", taseKentta("+"), '5', true, '5', false},
      {"minus over selected N", taseKentta("12", true), '-', true, '-', false},
      {"5 over selected negative N", taseKentta("-3", true), '5', true, '5', false},
      {"minus after digits", taseKentta("12"), '-', false, 0, false},
      {"5 after the minus in K", taseKentta("-"), '5', false, '5', false},
      {"letter", taseKentta(""), 'a', false, 0, false},
      {"backspace", taseKentta("-5"), 8, true, 8, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    test::MessageScript viestit;
    viestit.acceptAll();
    EXPECT_EQ(siirtyvanMerkki(t.kentta, t.key, t.typpi), t.tulos);
    EXPECT_EQ(viestit.texts(), t.viesti ? QStringList{kNegatiivinenTyppi} : QStringList{});
  }
}

TEST(ParcelMergeTest, SampleRowsTellTheParcelAndTheMainSample) {
  // The map number is trimmed, and the main sample gets "#" where the others have a space, which
  // keeps the columns aligned.
  EXPECT_EQ(yhdistyksenNayterivi(*yhdistysnayte(2, true, " 17 ")),
            QStringLiteral("Lohkolta 1: # 2.  Kartalla nro:17"));
  // Samples of the second parcel carry their own number plus 1000000, so 1000001 is shown as
  // sample 1 of parcel 2. An empty map number is shown as "?".
  EXPECT_EQ(yhdistyksenNayterivi(*yhdistysnayte(1000001, false, "")),
            QStringLiteral("Lohkolta 2:    1.  Kartalla nro:?"));
  // The boundary from below: 999999 still belongs to parcel 1 and is shown unreduced.
  EXPECT_EQ(yhdistyksenNayterivi(*yhdistysnayte(999999, false, "x")),
            QStringLiteral("Lohkolta 1:    999999.  Kartalla nro:x"));
}

TEST(ParcelMergeTest, AcceptanceChecksInTheirOrder) {
  // yksi holds exactly one main sample and is the valid collection; kaksi holds two and exists for
  // the case that must be refused.
  clsColLohkonNaytteet yksi, kaksi;
  yksi.LisaaNayte(yhdistysnayte(1, true));
  yksi.LisaaNayte(yhdistysnayte(1000001, false));
  kaksi.LisaaNayte(yhdistysnayte(1, true));
  kaksi.LisaaNayte(yhdistysnayte(1000001, true));
  const tNayterivi paa{QStringLiteral("Lohkolta 1: # 1.  Kartalla nro:?"), true};
  const tNayterivi muu{QStringLiteral("Lohkolta 2:    1.  Kartalla nro:?"), true};
  const tNayterivi paaPois{paa.teksti, false};
  // The confirmation lists the texts of the selected rows, one to a line, in list order, followed
  // by an empty line and the question.
  const QString vahvistus = QStringLiteral(
                                "Olet valinnut yhdistettävälle lohkolle seuraavat "
                                "näytteet: \n") +
                            paa.teksti + u'\n' + muu.teksti + QStringLiteral("\n\nOnko oikein?");
  struct Tapaus {
    const char* mika;
    QString nimi, tunnus;
    const clsColLohkonNaytteet* naytteet;
    bool muutettu;
    std::vector<tNayterivi> rivit;
    std::vector<int> vastaukset;
    bool tulos;
    QStringList viestit;
  };
  // With both name and identifier blank only the identifier is asked for, which shows that it is
  // checked first and that a refusal ends the checks. A text of spaces counts as empty. Each row
  // expects one box, so a check that went on after refusing would show up as an extra text.
  const Tapaus tapaukset[] = {
      {"both empty", " ", "", &yksi, false, {paa}, {}, false, {"Anna peruslohkon tunnus."}},
      {"no name", " ", "P1", &yksi, false, {paa}, {}, false, {"Anna lohkolle nimi."}},
      {"no identifier", "Pelto", " ", &yksi, false, {paa}, {}, false, {"Anna peruslohkon tunnus."}},
      {"two main samples",
       "Pelto",
       "P1",
       &kaksi,
       false,
       {paa},
       {},
       false,
       {"Suunnitelmissa lohkon typentarve haetaan VAIN yhden näytteen maalajin perusteella "
        "(päänäyte).\n\nValitse hiirellä näytelistasta yksi näytteistä päänäyteeksi ja käytä "
        "sitten painiketta \"Tee päänäyte\". Valitse päänäytteeksi näyte, jonka maalaji edustaa "
        "koko lohkoa."}},
      {"changed balance, No",
       "Pelto",
       "P1",
       &yksi,
       true,
       {paa},
       {ui::No},
       false,
       {"Annettu ravinteiden tase on erilainen kuin ohjelman laskema (pinta-aloilla painotettu "
        "keskiarvo). Onko oikein."}},
      {"main sample not selected",
       "Pelto",
       "P1",
       &yksi,
       false,
       {paaPois, muu},
       {},
       false,
       {"Päänäytteen (merkitty \"#\") on kuuluttava niihin näytteisiin, jotka muodostavan "
        "yhdistetyn lohkon näytteet."}},
      {"confirmed No", "Pelto", "P1", &yksi, false, {paa, muu}, {ui::No}, false, {vahvistus}},
      {"confirmed Yes", "Pelto", "P1", &yksi, false, {paa, muu}, {ui::Yes}, true, {vahvistus}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    test::MessageScript viestit;
    // The scripted answers are queued first; acceptAll then covers the plain notices, for which
    // the rows list no answer.
    for (int v : t.vastaukset) viestit.then(v);
    viestit.acceptAll();
    EXPECT_EQ(YhdistyksenHyvaksynta(t.nimi, t.tunnus, *t.naytteet, t.muutettu, t.rivit), t.tulos);
    EXPECT_EQ(viestit.texts(), t.viestit);
  }
}

TEST(ParcelMergeTest, TheMergedRecordIsBuiltApartFromTheKeptParcel) {
  clsColLohkonNaytteet yhdistetyt;
  yhdistetyt.LisaaNayte(yhdistysnayte(1, false, "10", "Hs, hiesu"));
  yhdistetyt.LisaaNayte(yhdistysnayte(2, false, "11"));
  yhdistetyt.LisaaNayte(yhdistysnayte(1000001, true, "20", "HtS, hietasavi"));
  // The base record deliberately carries a plan and a liming link, so that the test can tell the
  // fields taken over from those that must be cleared.
  tLohko pohja;
  pohja.keyLohko = 9;
  pohja.sNumeroListassa = QStringLiteral("07");
  pohja.fKeyTamaVuosi = 3;
  pohja.tauluTamaVuosi = QStringLiteral("VILJA");
  pohja.fKeyKalSu = 4;
  tYhdistyksenTulos tulos;
  tulos.pubJaava = 9;
  tulos.pubUusiNimi = QStringLiteral("Yhdistetty");
  tulos.pubUusiPeruslohko = QStringLiteral(" P9 ");
  tulos.pubUusiKasvulohko = QStringLiteral(" 3 ");
  tulos.pubUusiAla = 3.5;
  tulos.pubTaseN = 5;
  tulos.pubTaseP = -2;
  tulos.pubTaseK = 7;
  tulos.pubTaseYmpN = 4;
  tulos.pubTaseYmpP = 0;

  tLohko lohko;
  clsColLohkonNaytteet naytteet;
  // Sample 2 is left out of the selection; the main sample, 1000001, is in it, without which the
  // call would refuse.
  ASSERT_TRUE(kokoaYhdistettyLohko(tulos, yhdistetyt, {1, 1000001}, pohja, lohko, naytteet));
  EXPECT_EQ(lohko.keyLohko, 9);
  EXPECT_EQ(lohko.sNumeroListassa, QStringLiteral("07"));
  EXPECT_EQ(lohko.fKeyTamaVuosi, 0);
  EXPECT_EQ(lohko.fKeyKalSu, 0);
  // The marker for no plan is five characters long, with a trailing space, like the table name it
  // replaces.
  EXPECT_EQ(lohko.tauluTamaVuosi, QStringLiteral("UUSI "));
  EXPECT_EQ(lohko.Lohko.trimmed(), QStringLiteral("Yhdistetty"));
  EXPECT_EQ(lohko.perLohTunnus, QStringLiteral("P9"));
  EXPECT_EQ(lohko.kasvuLohTunnus, QStringLiteral("3"));
  EXPECT_FLOAT_EQ(lohko.Pala, 3.5f);
  // The record stores carried nutrients with the opposite sign to the dialog: a balance of +5
  // becomes -5 and -2 becomes 2. lueYhdistettava turns the sign the other way when reading.
  EXPECT_EQ(lohko.edVuodenN, -5);
  EXPECT_EQ(lohko.edVuodenP, 2);
  EXPECT_EQ(lohko.edVuodenK, -7);
  EXPECT_EQ(lohko.edVuodenYmpN, -4);
  EXPECT_EQ(lohko.edVuodenYmpP, 0);
  // The soil type comes from the main sample, here one that was in the second parcel, and not from
  // the first sample in the list.
  EXPECT_EQ(lohko.Maalaji.trimmed(), QStringLiteral("HtS, hietasavi"));
  ASSERT_EQ(naytteet.naytteidenLkm(), 2);
  EXPECT_EQ(naytteet.LueNayteIndeksilla(1)->naytNumero, QStringLiteral("10"));
  // Chosen samples are renumbered from 1 without gaps, so 1000001 becomes 2 and the main sample's
  // position follows it.
  EXPECT_EQ(naytteet.LueNayteIndeksilla(2)->naytNroLohkolla, 2);
  EXPECT_EQ(naytteet.MikaOnPaanayte(), 2);

  // Nothing selected, or the main sample left out: no, the targets untouched.
  for (const std::vector<std::int32_t>& valitut : {std::vector<std::int32_t>{}, {1, 2}}) {
    // The targets start with a key other than the base record's 9 and with one sample, so even a
    // partial copy before the refusal would be noticed.
    tLohko ennallaan;
    ennallaan.keyLohko = 1;
    clsColLohkonNaytteet entiset;
    entiset.LisaaNayte(yhdistysnayte(5, true));
    EXPECT_FALSE(kokoaYhdistettyLohko(tulos, yhdistetyt, valitut, pohja, ennallaan, entiset));
    EXPECT_EQ(ennallaan.keyLohko, 1);
    EXPECT_EQ(entiset.naytteidenLkm(), 1);
  }
}

TEST(ParcelMergeTest, ReadingBothParcelsLeavesTheCurrentSamplesAlone) {
  test::TempPlan plan;
  test::rawSql(plan.path(),
               "INSERT INTO LOHKOT (keyLohko, Lohko, perLohTunnus, kasvuLohTunnus, Pala, "
               "edVuodenN, edVuodenYmpN) VALUES (1, 'Kotipelto', ' P1 ', '1', 2, -4, -10),"
               "(2, 'Alapelto', 'P2', '2', 1, 0, 5);"
               "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, Numero) VALUES "
               "(1, 1, -1, '11'), (1, 2, 0, ''), (2, 1, -1, '21');"
               "INSERT INTO KIRJANPITO (fKeyLohko, txtKalkittuVuonna) VALUES (1, '2019');");
  // A sample in the global collection stands for the parcel open at the moment; it is looked at
  // again after both parcels have been read.
  gLohkonNaytteet.LisaaNayte(yhdistysnayte(7, true));

  test::MessageScript viestit;
  viestit.acceptAll();
  tYhdistettava yksi, kaksi;
  // Both flags start at the opposite of what is expected, so a call that forgot to set its flag
  // would fail the test.
  bool kirjanpito1 = false, kirjanpito2 = true;
  ASSERT_TRUE(lueYhdistettava(plan.path(), 1, yksi, kirjanpito1));
  ASSERT_TRUE(lueYhdistettava(plan.path(), 2, kaksi, kirjanpito2));
  EXPECT_TRUE(kirjanpito1);
  EXPECT_FALSE(kirjanpito2);  // no bookkeeping row: its box, then "Ei merkintää"
  EXPECT_EQ(viestit.count(), 1);
  EXPECT_EQ(yksi.perTunnus.trimmed(), QStringLiteral("P1"));
  // The stored -4 and -10 are read as 4 and 10, the sign the dialog works with.
  EXPECT_EQ(yksi.n, 4);
  EXPECT_EQ(yksi.ympN, 10);
  EXPECT_EQ(yksi.kalkittu, QStringLiteral("2019"));
  // Parcel 1 has a bookkeeping row, but its trace element field was not filled in, so that one
  // entry gets the placeholder while the liming year is read.
  EXPECT_EQ(yksi.hivenet, QStringLiteral("Ei merkintää"));
  EXPECT_EQ(kaksi.kalkittu, QStringLiteral("Ei merkintää"));
  EXPECT_EQ(historiaTeksti(kaksi),
            QStringLiteral("Lohkon kirjanpidossa on seuraavat historiamerkinnät:\nKalkittu "
                           "viimeksi: Ei merkintää\nHivenlannoitus viimeksi : Ei merkintää\n\nVAIN "
                           "valitun lohkon merkinnät jäävät voimaan. Kirjoita tarvittaessa toisen "
                           "lohkon kirjanpitomerkinnät ylös."));
  EXPECT_EQ(yhdistyksenTaseet(yksi, kaksi)->ympN, 5);  // (2 x 10 + 1 x -5) / 3

  clsColLohkonNaytteet n1, n2, kaikki;
  ASSERT_TRUE(lueYhdistettavatNaytteet(plan.path(), 1, 2, n1, n2, kaikki));
  EXPECT_EQ(n1.naytteidenLkm(), 2);
  ASSERT_EQ(n2.naytteidenLkm(), 1);
  // The file numbers this sample 1; reading it as the second parcel adds 1000000, which keeps it
  // apart from sample 1 of the first parcel in the combined list.
  EXPECT_EQ(n2.LueNayteIndeksilla(1)->naytNroLohkolla, 1000001);
  ASSERT_EQ(kaikki.naytteidenLkm(), 3);
  // The combined list holds the parts' own objects.
  EXPECT_EQ(kaikki.LueNayteIndeksilla(3), n2.LueNayteIndeksilla(1));
  ASSERT_EQ(gLohkonNaytteet.naytteidenLkm(), 1);
  EXPECT_EQ(gLohkonNaytteet.LueNayteIndeksilla(1)->naytNroLohkolla, 7);

  tYhdistettava puuttuva;
  bool k = false;
  // No parcel has key 5, and reading it must report failure.
  EXPECT_FALSE(lueYhdistettava(plan.path(), 5, puuttuva, k));
}
