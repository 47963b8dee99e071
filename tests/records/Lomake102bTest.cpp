// SPDX-License-Identifier: MIT
// The area-aid parcel form's rows: the fill from the plan, the row store,
// the code lists and the text rules of its fields.
#include <gtest/gtest.h>

#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "records/Lomake102b.h"
#include "records/Lomake102bTekstit.h"
#include "support/Lomake102bPlan.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {

// Checks the parcel form's rows against temporary plans: a fill makes rows from the plan's
// parcels, the row list supplies their keys, and each full row is then read, stored, renumbered or
// deleted by its key. The calls share no object, only the plan file at the given path, so every
// step sees what the former ones wrote there. The tests of parcel conversion, sorting, code lists
// and text rules need no plan and work on values alone. This helper turns the listed rows into one
// line each, in list order, so that a whole fill is compared at once.
QStringList kasvitJaLajikkeet102b(const QString& polku) {
  QStringList t;
  for (const tRivilistanRivi& r : Rivilista102b(polku)) {
    const std::optional<tRivi102b> rivi = LueRivi102b(polku, r.fdlAvain);
    t << QStringLiteral("%1 %2/%3 %4|%5|%6")
             .arg(r.fdiRivinNro)
             .arg(rivi->fdsPeruslohkonTunnus, rivi->fdsKasvulohkonTunnus, rivi->fdsPeruslohkonNimi,
                  rivi->fdsKasvi, rivi->fdsLajike);
  }
  return t;
}

}  // namespace

// Parcels A1/1 (barley, variety from its seed row), A1/2 (grass) and B2/1
// (no plan), stored out of order: only the planned ones or all, in
// identifier order, numbered from 1.
TEST(Lomake102b, FillTakesParcelsInIdentifierOrder) {
  test::TempPlan plan;
  test::lisaaLohkot102b(plan.path());
  EXPECT_EQ(TaytaSuunnitelmasta102b(plan.path(), true), 2);
  EXPECT_EQ(kasvitJaLajikkeet102b(plan.path()),
            (QStringList{"1 A1/1 Yläpelto|Rehuohra|Kustaa", "2 A1/2 Alapelto||"}));
  // The area is compared as a number, since the helper's lines leave it out.
  EXPECT_EQ(LueRivi102b(plan.path(), Rivilista102b(plan.path())[0].fdlAvain)->fddKasvulohkonAla,
            2.35);

  // A second fill on the same plan replaces the first one's rows. Were they kept, the list would
  // hold five rows, and the numbers would not run from 1 to 3.
  EXPECT_EQ(TaytaSuunnitelmasta102b(plan.path(), false), 3);
  EXPECT_EQ(kasvitJaLajikkeet102b(plan.path()),
            (QStringList{"1 A1/1 Yläpelto|Rehuohra|Kustaa", "2 A1/2 Alapelto||", "3 B2/1 Suo||"}));
}

// Several cereal and berry plans, their keys in another order than their
// parcels': each row takes its own parcel's plan; a plan key with no row
// gives no crop.
TEST(Lomake102b, FillTakesEachParcelsOwnPlan) {
  test::TempPlan plan;
  // Parcels 1, 2 and 4 point at cereal keys 30, 10 and 20, and parcels 3 and 5 at berry keys 7 and
  // 5. Pairing plans with parcels by position instead of by key would therefore give wrong crops.
  // Parcel 6 points at key 99, which has no row.
  test::rawSql(
      plan.path(),
      QStringLiteral(
          "INSERT INTO LOHKOT (keyLohko, Lohko, perLohTunnus, kasvuLohTunnus, Pala, "
          "tauluTamaVuosi, "
          "fKeyTamaVuosi) VALUES (1, 'Eka', 'P1', '1', 1, 'VILJA', 30), "
          "(2, 'Toka', 'P2', '1', 1, 'VILJA', 10), (3, 'Kolmas', 'P3', '1', 1, 'MARJA', 7), "
          "(4, 'Neljäs', 'P4', '1', 1, 'VILJA', 20), (5, 'Viides', 'P5', '1', 1, 'MARJA', 5), "
          "(6, 'Kuudes', 'P6', '1', 1, 'VILJA', 99)"));
  test::rawSql(
      plan.path(),
      QStringLiteral(
          "INSERT INTO VILJA (keyVilja, fKeyLohko, mikaVuosi, txtKasvilaji, lajikenimi) VALUES "
          "(10, 2, 'UUSI ', 'Vehnä', 'Anniina'), (20, 4, 'UUSI ', 'Ohra', 'Vilde'), "
          "(30, 1, 'UUSI ', 'Kaura', 'Belinda')"));
  test::rawSql(plan.path(),
               QStringLiteral(
                   "INSERT INTO MARJA (keyMarjat, fKeyLohko, mikaVuosi, txtKasvinNimi) VALUES "
                   "(5, 5, 'UUSI ', 'Herukka Mustaherukka'), (7, 3, 'UUSI ', 'Mansikka Honeoye')"));
  // Parcel 6 is counted and gets its row even though its plan key leads nowhere; only its crop and
  // variety stay empty.
  EXPECT_EQ(TaytaSuunnitelmasta102b(plan.path(), false), 6);
  EXPECT_EQ(kasvitJaLajikkeet102b(plan.path()),
            (QStringList{"1 P1/1 Eka|Kaura|Belinda", "2 P2/1 Toka|Vehnä|Anniina",
                         "3 P3/1 Kolmas|Mansikka |", "4 P4/1 Neljäs|Rehuohra|Vilde",
                         "5 P5/1 Viides|Herukka |", "6 P6/1 Kuudes||"}));
}

TEST(Lomake102b, FillOfAPlanWithoutPlannedParcelsLeavesNoRows) {
  test::TempPlan plan;
  tLohko l;
  l.Lohko = QStringLiteral("Suo");
  l.perLohTunnus = QStringLiteral("B2");
  l.kasvuLohTunnus = QStringLiteral("1");
  // With this value as its table the parcel does not count as planned, so a fill of planned
  // parcels finds nothing to take.
  l.tauluTamaVuosi = kUusi;
  std::int32_t avain = 0;
  ASSERT_TRUE(addParcel(plan.path(), l, avain));
  // A row from before the fill: it has to go even when the fill puts nothing in its place.
  UusiRivi102b(plan.path(), 4);
  EXPECT_EQ(TaytaSuunnitelmasta102b(plan.path(), true), 0);
  EXPECT_TRUE(Rivilista102b(plan.path()).empty());
}

// A write that fails halfway leaves the former rows in place.
TEST(Lomake102b, FailedFillLeavesTheFormsRows) {
  test::TempPlan plan;
  test::lisaaLohkot102b(plan.path());
  const std::int32_t vanha = UusiRivi102b(plan.path(), 7);
  // The fill would store three rows, so the failure is tried at the first, second and third row
  // write, with none, one or two writes done before it.
  for (int kirjoitus : {1, 2, 3}) {
    SCOPED_TRACE(kirjoitus);
    db::testing::failAtRowWrite(kirjoitus);
    EXPECT_THROW(TaytaSuunnitelmasta102b(plan.path(), false), Error);
    db::testing::failAtWrite(0);
    const std::vector<tRivilistanRivi> rivit = Rivilista102b(plan.path());
    // One row with the old key and number shows both halves undone: the removal of the former rows
    // and any new rows already written.
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_EQ(rivit[0].fdlAvain, vanha);
    EXPECT_EQ(rivit[0].fdiRivinNro, 7);
  }
}

// The row fields from a parcel: cut to the form's widths, the barley and
// the variety of a cereal, the first word of a berry.
TEST(Lomake102b, RowFromParcel) {
  // A parcel as read from the plan, and the row fields expected from it. The parcel identifier is
  // the same in each case and is checked in the loop.
  struct Tapaus {
    tLohko102b lohko;
    const char* nimi;
    const char* kasvulohko;
    const char* kasvi;
    const char* lajike;
  };
  auto lohko = [](const char* nimi, const char* kasvulohko) {
    tLohko102b l;
    // The 23 digits stand between blanks. The expected 20 digits show that the blanks go before
    // the cut; cutting first would leave a blank and 19 digits.
    l.perLohTunnus = QStringLiteral(" 12345678901234567890123 ");
    l.Lohko = QString::fromUtf8(nimi);
    l.kasvuLohTunnus = QString::fromUtf8(kasvulohko);
    return l;
  };
  // A cereal has two sources for its variety, its own field and its seed row, and the cases set
  // them separately to show which one wins.
  auto vilja = [&](const char* kasvi, const char* lajike, const char* siemen) {
    tLohko102b l = lohko("Pelto", "1");
    l.vilja = true;
    l.txtKasvilaji = QString::fromUtf8(kasvi);
    l.lajikenimi = QString::fromUtf8(lajike);
    l.siemenenLajike = QString::fromUtf8(siemen);
    return l;
  };
  auto marja = [&](const char* kasvi) {
    tLohko102b l = lohko("Pelto", "1");
    l.marja = true;
    l.txtKasvinNimi = QString::fromUtf8(kasvi);
    return l;
  };
  // The cut comes last, so "Pitkänimisen pellon " keeps its 20th character, a blank. "Ohra" alone
  // becomes "Rehuohra", while "Mallasohra" stays. The seed row's variety is used when the cereal's
  // own is empty, and "Roope" wins over "Kustaa"; a variety is cut at 25 characters. A berry's
  // first word keeps the blank after it, so "Musta herukka" gives "Musta " but "Mansikka" has no
  // blank to keep. The first case is neither cereal nor berry and gets no crop.
  const Tapaus tapaukset[] = {
      {lohko("Pitkänimisen pellon etelälaita", "ABCDEFGH"), "Pitkänimisen pellon ", "ABCDE", "",
       ""},
      {vilja("Ohra", "", "Kustaa                 "), "Pelto", "1", "Rehuohra", "Kustaa"},
      {vilja("Kaura", "Roope", "Kustaa"), "Pelto", "1", "Kaura", "Roope"},
      {vilja("Mallasohra", "  ", ""), "Pelto", "1", "Mallasohra", ""},
      {vilja("Kevätvehnä", "", "Seitsemänkolmatta merkkiä pitkä"), "Pelto", "1", "Kevätvehnä",
       "Seitsemänkolmatta merkkiä"},
      {marja("Musta herukka"), "Pelto", "1", "Musta ", ""},
      {marja("Mansikka"), "Pelto", "1", "Mansikka", ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.lohko.Lohko.toStdString() + " " + t.lohko.txtKasvilaji.toStdString() +
                 t.lohko.txtKasvinNimi.toStdString());
    const tRivi102b r = Rivi102bLohkosta(t.lohko);
    EXPECT_EQ(r.fdsPeruslohkonTunnus, QStringLiteral("12345678901234567890"));
    EXPECT_EQ(r.fdsPeruslohkonNimi, QString::fromUtf8(t.nimi));
    EXPECT_EQ(r.fdsKasvulohkonTunnus, QString::fromUtf8(t.kasvulohko));
    EXPECT_EQ(r.fdsKasvi, QString::fromUtf8(t.kasvi));
    EXPECT_EQ(r.fdsLajike, QString::fromUtf8(t.lajike));
  }
}

// Finnish letter order without regard to case, which an ORDER BY on the
// file's bytes would not give.
TEST(Lomake102b, ParcelsSortInFinnishOrder) {
  std::vector<tLohko102b> lohkot;
  for (const char* id : {"Ä1/1", "b2/1", "A1/2", "Z9/1", "A1/10", "a1/1"}) {
    const QStringList osat = QString::fromUtf8(id).split(u'/');
    tLohko102b l;
    l.perLohTunnus = osat[0];
    l.kasvuLohTunnus = osat[1];
    lohkot.push_back(l);
  }
  // Sorts the vector in place. Numbers inside identifiers compare as text: with "a1" equal to
  // "A1", the second part decides, and "1", "10", "2" is the expected order. "Ä" comes after "Z".
  JarjestaLohkot102b(lohkot);
  QStringList jarjestys;
  for (const tLohko102b& l : lohkot) jarjestys << l.perLohTunnus + u'/' + l.kasvuLohTunnus;
  EXPECT_EQ(jarjestys, (QStringList{"a1/1", "A1/10", "A1/2", "b2/1", "Z9/1", "Ä1/1"}));
}

// Store, renumber and delete by key; a store never touches the row number
// nor the premium columns; Nulls read as empty.
TEST(Lomake102b, RowsStoredByKey) {
  test::TempPlan plan;
  const std::int32_t a = UusiRivi102b(plan.path(), 1);
  const std::int32_t b = UusiRivi102b(plan.path(), 2);
  // Set by SQL because a store leaves this column alone, so the row functions could not put the 1
  // there.
  test::rawSql(plan.path(),
               QStringLiteral("UPDATE tb102b SET fdiRehulohko = 1 WHERE fdlAvain = %1").arg(b));
  tRivi102b r = *LueRivi102b(plan.path(), b);
  // This number and the 0 below it differ from what the file holds, so the read after the store
  // shows whether either was written.
  r.fdiRivinNro = 9;
  r.fdiRehulohko = 0;
  r.fdsLajike = QStringLiteral("Seitsemänkolmatta merkkiä");  // 25 characters stored whole
  r.fdsVuokranantaja = QStringLiteral("Matti Meikäläinen");
  r.fddKasvulohkonAla = 1.25;
  ASSERT_TRUE(TallennaRivi102b(plan.path(), r));
  const tRivi102b luettu = *LueRivi102b(plan.path(), b);
  EXPECT_EQ(luettu.fdiRivinNro, 2);
  EXPECT_EQ(luettu.fdiRehulohko, 1);
  EXPECT_EQ(luettu.fdsLajike, r.fdsLajike);
  EXPECT_EQ(luettu.fdsVuokranantaja, r.fdsVuokranantaja);
  EXPECT_EQ(luettu.fddKasvulohkonAla, 1.25);

  // 3000 is the highest row number an answer may give. It moves the row made first to the end of
  // the list, which follows the number and not the key.
  ASSERT_TRUE(NumeroiRivi102b(plan.path(), a, 3000));
  EXPECT_EQ(Rivilista102b(plan.path()).back().fdlAvain, a);
  PoistaRivi102b(plan.path(), b);
  EXPECT_FALSE(LueRivi102b(plan.path(), b));
  // A deleted key is reported by the return value, not by an exception: the read gives an empty
  // optional, and renumbering and storing give false. A store does not bring the row back.
  EXPECT_FALSE(NumeroiRivi102b(plan.path(), b, 5));
  r.fdlAvain = b;
  EXPECT_FALSE(TallennaRivi102b(plan.path(), r));

  // No condition is needed here, as row a is the only one left after the deletion.
  test::rawSql(plan.path(), QStringLiteral("UPDATE tb102b SET fdiRivinNro = NULL, fdsKasvi = NULL, "
                                           "fddKasvulohkonAla = NULL, fdiLaidunlohko = NULL"));
  EXPECT_EQ(Rivilista102b(plan.path()).front().fdiRivinNro, 0);
  const tRivi102b tyhja = *LueRivi102b(plan.path(), a);
  EXPECT_EQ(tyhja.fdsKasvi, QString());
  EXPECT_EQ(tyhja.fddKasvulohkonAla, 0.0);
  EXPECT_EQ(tyhja.fdiLaidunlohko, 0);
}

TEST(Lomake102b, CodeLists) {
  // The whole range under its own name; the other names in the list of ranges each select a group
  // of it.
  EXPECT_EQ(Kasvilista102b(kKokoValikoima).size(), 121);
  const QStringList valikoimat = Kasvivalikoimat102b();
  ASSERT_EQ(valikoimat.size(), 13);
  EXPECT_EQ(valikoimat.front(), kKokoValikoima);
  EXPECT_EQ(valikoimat.back(), QStringLiteral("E. METSÄMAA"));
  const QStringList viljat = Kasvilista102b(valikoimat[1]);
  EXPECT_EQ(viljat.size(), 16);
  EXPECT_EQ(viljat[6], QStringLiteral("Rehuohra"));
  EXPECT_EQ(Kasvilista102b(valikoimat.back()).back(), QStringLiteral("Joulukuusiviljelmä"));
  // An unknown range name gives an empty list, not the whole range.
  EXPECT_EQ(Kasvilista102b(QStringLiteral("Muu")), QStringList());
  // The list is chosen by the name of its combo box. Its first choice is empty, so the field can
  // be left without a code.
  EXPECT_EQ(Kiintealista102b(QStringLiteral("cmbKesantolaji")),
            (QStringList{"", "A", "S", "V", "MM", "R", "RY", "M", "MY"}));
  EXPECT_EQ(Kiintealista102b(QStringLiteral("cmbErikoistuki")).front(), QStringLiteral("-"));
}

TEST(Lomake102b, MarksAfterCropAndVariety) {
  QString kasvi = KasviMerkinnalla(QStringLiteral("Kaura"), QStringLiteral("STKT"));
  EXPECT_EQ(kasvi, QStringLiteral("Kaura STKT"));
  // Giving the mark the crop already carries must not write it twice.
  EXPECT_EQ(KasviMerkinnalla(kasvi, QStringLiteral("STKT")), kasvi);
  // "-" takes the mark away, and on a crop without a mark it changes nothing.
  EXPECT_EQ(KasviMerkinnalla(kasvi, QStringLiteral("-")), QStringLiteral("Kaura"));
  EXPECT_EQ(KasviMerkinnalla(QStringLiteral("Kaura"), QStringLiteral("-")),
            QStringLiteral("Kaura"));

  QString lajike = LajikeMerkinnalla(QStringLiteral("Roope"), QStringLiteral("VP"));
  EXPECT_EQ(lajike, QStringLiteral("Roope VP"));
  // A new mark replaces the old one: "VP" is removed before "EK" is added, so the result is not
  // "Roope VP EK".
  lajike = LajikeMerkinnalla(lajike, QStringLiteral("EK"));
  EXPECT_EQ(lajike, QStringLiteral("Roope EK"));
  EXPECT_EQ(LajikeMerkinnalla(lajike, QStringLiteral("-")), QStringLiteral("Roope"));
  // Cut so that the whole keeps within the field's 20 characters.
  EXPECT_EQ(LajikeMerkinnalla(QStringLiteral("Kaksikymmentä merkki"), QStringLiteral("NF")),
            QStringLiteral("Kaksikymmentä mer NF"));
  // A stored variety may have 25 characters, but with a mark it has to fit in 20: the blank and
  // the two letters take 3, which leaves 17, exactly the length of "Seitsemänkolmatta".
  EXPECT_EQ(LajikeMerkinnalla(QStringLiteral("Seitsemänkolmatta merkkiä"), QStringLiteral("ST")),
            QStringLiteral("Seitsemänkolmatta ST"));
}

TEST(Lomake102b, AreaAndRowNumbers) {
  // Comma and point are both read as the decimal sign. The text always gets two decimals and a
  // comma, rounded, so 1.256 becomes "1,26"; an empty field counts as zero.
  EXPECT_EQ(AlaTekstina(QStringLiteral("2,5")), QStringLiteral("2,50"));
  EXPECT_EQ(AlaTekstina(QStringLiteral("1.256")), QStringLiteral("1,26"));
  EXPECT_EQ(AlaTekstina(QString()), QStringLiteral("0,00"));

  // One more than the last row's number. With no last row, or with a text that is no number,
  // counting begins at 1.
  EXPECT_EQ(SeuraavaRivinNumero102b(QStringLiteral("7")), 8);
  EXPECT_EQ(SeuraavaRivinNumero102b(std::nullopt), 1);
  EXPECT_EQ(SeuraavaRivinNumero102b(QStringLiteral("x")), 1);

  // Accepted numbers run from 1 to 3000. The digits at the start count and the rest is dropped, so
  // "12x" is 12 but "abc" is refused. Length alone refuses nothing: 23 characters of zeros and
  // "12" still give 12. The twenty nines exceed even 64 bits and must be refused, not wrapped
  // round to some smaller number.
  struct Tapaus {
    const char* vastaus;
    int numero;  // 0: refused
  } tapaukset[] = {{"0", 0},
                   {"abc", 0},
                   {"3001", 0},
                   {"3000", 3000},
                   {"-5", 0},
                   {"+5", 5},
                   {"12x", 12},
                   {" 4 ", 4},
                   {"00000000000000000000012", 12},
                   {"99999999999999999999", 0}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.vastaus);
    const std::optional<std::int16_t> n = RivinNumeroVastauksesta(QString::fromUtf8(t.vastaus));
    // A refused answer comes back as an empty optional, which is turned into the table's 0 here.
    EXPECT_EQ(n.value_or(0), t.numero);
  }
}
