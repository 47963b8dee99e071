// SPDX-License-Identifier: MIT
// The laboratory's result file: reading its lines, columns and samples, the
// failures with their causes, and the transfer of one sample to the card.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "inputs/LabResultFile.h"
#include "support/QtPrinters.h"

using namespace ralvo;

namespace {

// Fifteen fields, numbered from 0 with the "%" mark: PIMAAL is 3 and VL/Mg is 14. There are no
// columns for the subsoil or trace elements, so their card values stay empty.
const char kOtsikko[] = "%;NRO;TUNNISTE;PIMAAL;MULTAV;PIpH;VL/PIpH;P;VL/P;K;VL/K;Ca;VL/Ca;Mg;VL/Mg";
// Matches kOtsikko field for field. A change to one needs the same change in the other, or the
// sample falls under the rules for wrong field counts.
const char kNayte[] = "#;12;Kotipelto;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4";

// EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value. After a
// failed read the test goes on with whatever t holds, so callers check the sample count or use
// at().
tAnaltul lue(const QByteArray& tavut) {
  tAnaltul t;
  QString syy;
  EXPECT_TRUE(LueAnaltul(tavut, t, syy)) << syy.toStdString();
  return t;
}

// The line end is added after the last line too; a test that needs an unfinished last line appends
// it by itself.
QByteArray tiedosto(std::initializer_list<const char*> rivit, const char* loppu = "\r\n") {
  QByteArray b;
  for (const char* r : rivit) b += QByteArray(r) + loppu;
  return b;
}

}  // namespace

TEST(LabResultFileTest, ReadsInformationColumnsAndSamplesWhateverTheLineEnds) {
  for (const char* loppu : {"\r\n", "\n", "\r"}) {
    // A lone "\r" has the closing zero at index 1, which tells it from "\r\n".
    SCOPED_TRACE(loppu[0] == '\r' ? (loppu[1] ? "CR LF" : "CR") : "LF");
    QByteArray b = tiedosto({"&1 ohitetaan", "&:Viljavuuspalvelu Oy ", "&:Peltotie 1",
                             "&:00100 Kylä", "#; 7 ; ennen otsikkoa ", kOtsikko, "%;PIMAAL;NRO",
                             "&ei käytetä", "muuta", "&:Rivi kymmenen"},
                            loppu);
    b += kNayte;  // the last line without its end counts
    const tAnaltul t = lue(b);
    EXPECT_EQ(t.nimi, "Viljavuuspalvelu Oy");
    // The two address lines are joined with two blanks.
    EXPECT_EQ(t.osoite, "Peltotie 1  00100 Kylä");
    EXPECT_EQ(t.rivi10, "Rivi kymmenen");
    EXPECT_EQ(t.sarakkeet[kPIMAAL], 3);  // the later "%" line is ignored
    EXPECT_EQ(t.sarakkeet[kVL_Mg], 14);
    // A column the header lacks is marked -1, as 0 is the place of the "%" mark.
    EXPECT_EQ(t.sarakkeet[kB], -1);
    ASSERT_EQ(t.naytteet.size(), 2u);
    // A sample met before the header is kept, and its fields are trimmed for the list text.
    EXPECT_EQ(t.naytteet[0].listateksti(), "7 | ennen otsikkoa");
    EXPECT_EQ(t.naytteet[0].rivi, 5);
    EXPECT_EQ(t.naytteet[1].listateksti(), "12 | Kotipelto");
    EXPECT_EQ(t.naytteet[1].rivi, 11);
  }
}

TEST(LabResultFileTest, TextIsUtf8WhenValidElseWindows1252AndLosesItsControlCharacters) {
  // The byte order mark must go, or the first line would not start with "#". Byte 01 inside the
  // name is dropped without leaving a blank.
  const tAnaltul utf8 = lue(QByteArray("\xEF\xBB\xBF") + "#;1;M\xC3\xA4ki\x01pelto\n");
  EXPECT_EQ(utf8.naytteet.at(0).listateksti(), "1 | Mäkipelto");
  // E4 followed by "k" is not valid UTF-8, so the text is read as Windows-1252, where E4 is "ä".
  // The tab counts as a control character and goes as well.
  const tAnaltul ansi = lue("#;1;M\xE4ki\tpelto\n");
  EXPECT_EQ(ansi.naytteet.at(0).listateksti(), "1 | Mäkipelto");
}

TEST(LabResultFileTest, AFileThatCannotBeTakenWholeGivesItsCause) {
  struct Tapaus {
    const char* mika;
    QByteArray tavut;
    const char* syy;
  };
  // The size and line cases go one byte over their bounds. The UTF-16 case gives its length, 6,
  // because its zero bytes would end a plain literal; in "\0001" the escape takes three octal
  // digits and the "1" stays a character. "#;13" has two fields where a sample needs three.
  const Tapaus tapaukset[] = {
      {"too large", QByteArray(kAnaltulEnintaan + 1, 'x'), "Tiedosto on liian suuri."},
      {"UTF-16", QByteArray("#\0;\0001\0", 6), "Tiedosto ei ole tekstitiedosto."},
      {"long line", tiedosto({kOtsikko}) + QByteArray(kAnaltulRiviEnintaan + 1, 'a'),
       "Rivi 2 on liian pitkä."},
      {"sample without identifier", tiedosto({kOtsikko, kNayte, "#;13"}),
       "Rivillä 3 ei ole näytteen numeroa ja tunnistetta."},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    tAnaltul tulos;
    // A value set beforehand shows that a refused file leaves the caller's result untouched.
    tulos.nimi = QStringLiteral("ennallaan");
    QString syy;
    EXPECT_FALSE(LueAnaltul(t.tavut, tulos, syy));
    EXPECT_EQ(syy, QString::fromUtf8(t.syy));
    EXPECT_EQ(tulos.nimi, "ennallaan");  // nothing half-read
  }
  QTemporaryDir kansio;
  tAnaltul tulos;
  QString syy;
  // The temporary folder is new and empty, so this path surely does not exist.
  EXPECT_FALSE(LueAnaltulTiedostosta(kansio.filePath("puuttuu.dat"), tulos, syy));
  EXPECT_EQ(syy, "Tiedostoa ei voi lukea.");
  // A file over the bound whose first part reads as a whole file.
  const QString suuri = kansio.filePath("suuri.dat");
  {
    // The file lives in its own block so that it is closed, and its buffered bytes written out,
    // before the reader opens it.
    QFile f(suuri);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray b = tiedosto({kOtsikko, kNayte});
    // The repeated line is 7 bytes long, so bound / 7 + 1 copies pass the bound even without the
    // header and sample. A reader that simply stopped at the bound would take this file as whole.
    b += QByteArray("muuta\r\n").repeated(int(kAnaltulEnintaan / 7) + 1);
    ASSERT_EQ(f.write(b), b.size());
  }
  tulos.nimi = QStringLiteral("ennallaan");
  EXPECT_FALSE(LueAnaltulTiedostosta(suuri, tulos, syy));
  EXPECT_EQ(syy, "Tiedosto on liian suuri.");
  EXPECT_EQ(tulos.nimi, "ennallaan");
  EXPECT_EQ(AnaltulVirhe("/a/analtul.dat"),
            "Analyysitiedoston /a/analtul.dat lukeminen epäonnistui.");
}

TEST(LabResultFileTest, TransferGivesEveryCardValue) {
  const tAnaltul t = lue(tiedosto({kOtsikko, kNayte}));
  const tLaboratoriosiirto s = SiirraLaboratorionayte(t, t.naytteet.at(0));
  ASSERT_TRUE(s.onnistui) << s.syy.toStdString();
  const tNaytteenKentat& k = s.kentat;
  EXPECT_EQ(k.maalaji, "HtS, hietasavi");
  EXPECT_EQ(k.etuliite, "hk, hiekkainen");
  EXPECT_EQ(k.multavuus, "m, multava");
  EXPECT_EQ(k.jankonMaalaji, "-");
  EXPECT_EQ(k.jankonpH, "");
  // The order is the card's and not the file's: pH, Ca, P, K, Mg, then rows this file has no
  // columns for. Decimal commas come out as points, so "6,3" gives "6.3" and "12,5" gives "12.5".
  const char* const arvot[] = {"6.3", "2100", "12.5", "180", "350", "", "", "", ""};
  // Classes come from the VL columns: code 5 becomes "Hyvä" and 4 "Tyydyttävä", while a row
  // without a column gets "-".
  const char* const leimat[] = {"Hyvä", "Hyvä", "Tyydyttävä", "Tyydyttävä", "Tyydyttävä",
                                "-",    "-",    "-",          "-"};
  // Both tables hold nine entries, so kKortinRivit may not grow past nine without extending them.
  for (std::size_t i = 0; i < kKortinRivit; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(k.arvot[i], QString::fromUtf8(arvot[i]));
    EXPECT_EQ(k.leimat[i], QString::fromUtf8(leimat[i]));
  }
  EXPECT_EQ(k.numero, "12");
  EXPECT_EQ(k.tunniste, "Kotipelto");
  EXPECT_EQ(s.lohkonNimi, "Kotipelto");
}

TEST(LabResultFileTest, TransferEdgeCases) {
  struct Tapaus {
    const char* mika;
    const char* otsikko;
    const char* rivi;
    bool onnistuu;
    const char* tulos;  // the cause, or the soil type / prefix / Ca of a success
  };
  // In the first case header and line both have 13 fields, so the missing column itself is the
  // cause; MULTAV is absent too but is not asked for. The short line ends after its pH, and the
  // cause lists the values it lacks. "1234,5" can lose its decimals and still be 1234, but cutting
  // "12345" to four characters would give another number. "sAs" splits at the capital into prefix
  // "s" and soil type "As"; "hts" has no capital, so neither is found.
  const Tapaus tapaukset[] = {
      {"no VL/Ca", "%;NRO;TUNNISTE;PIMAAL;PIpH;VL/PIpH;P;VL/P;K;VL/K;Ca;Mg;VL/Mg",
       "#;1;A;HtS;6;5;12;4;180;4;2100;350;4", false,
       "Seuraavia arvoja ei löydy: Ca-leima .Lohkon tietoja ei pystytä siirtämään."},
      {"short line", kOtsikko, "#;1;A;HtS;m;6", false,
       "Seuraavia arvoja ei löydy: pH-leima, K, K-leima, P, P-leima, Mg, Mg-Leima, Ca, Ca-leima "
       ".Lohkon tietoja ei pystytä siirtämään."},
      {"1234,5", kOtsikko, "#;1;A;HtS;m;6;5;12;4;180;4;1234,5;5;350;4", true,
       "HtS, hietasavi|-|1234"},
      {"12345 refused", kOtsikko, "#;1;A;HtS;m;6;5;12;4;180;4;12345;5;350;4", false,
       "Sarakkeen Ca arvo 12345 on liian pitkä."},
      {"two blanks and Ct", kOtsikko, "#;1;A;  Ct;m;6;5;12;4;180;4;2100;5;350;4", true,
       "Ct, saraturve|-|2100"},
      {"Ct alone", kOtsikko, "#;1;A;Ct;m;6;5;12;4;180;4;2100;5;350;4", true,
       "Ct, saraturve|-|2100"},
      {"As and a prefix", kOtsikko, "#;1;A;sAs;m;6;5;12;4;180;4;2100;5;350;4", true,
       "AS, aitosavi|s, savinen|2100"},
      {"no capital", kOtsikko, "#;1;A;hts;m;6;5;12;4;180;4;2100;5;350;4", true, "-|-|2100"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    const tAnaltul a = lue(tiedosto({t.otsikko, t.rivi}));
    const tLaboratoriosiirto s = SiirraLaboratorionayte(a, a.naytteet.at(0));
    EXPECT_EQ(s.onnistui, t.onnistuu);
    // A success is compared as soil type, prefix and arvot[1], the Ca row, joined with "|".
    if (t.onnistuu)
      EXPECT_EQ(s.kentat.maalaji + '|' + s.kentat.etuliite + '|' + s.kentat.arvot[1],
                QString::fromUtf8(t.tulos));
    else
      EXPECT_EQ(s.syy, QString::fromUtf8(t.tulos));
  }
}

// A field in double quotes holds ";" as CSV writers write it; a line whose
// field count is not the header's would take its neighbours' values, so it
// is read but never transferred, and the reading names it.
const char kKvOtsikko[] =
    "%;NRO;TUNNISTE;PIMAAL;MULTAV;PIpH;VL/PIpH;P;VL/P;K;VL/K;Ca;VL/Ca;Mg;VL/Mg;B;VL/B";
const char* const kKvRivit[] = {
    kKvOtsikko,
    "#;103;\"Lähde; pelto\";hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4;1,2;3",
    "#;104;\"Sanoi \"\"hei\"\"\";Ct;m;6;5;12;4;180;4;2100;5;350;4;;",
    "#;105;Lähde; pelto;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4;1,2;3",  // one too many
    "#;106;Aho;hkHtS;6,3;5;12,5;4;180;4;2100;5;350;4;1,2;3",             // MULTAV left out
};

TEST(LabResultFileTest, QuotedFieldsHoldTheSeparatorAndOtherFieldCountsAreNotTransferred) {
  QByteArray b;
  for (const char* r : kKvRivit) b += QByteArray(r) + "\r\n";
  const tAnaltul t = lue(b);
  // Samples with a wrong field count are still listed, so that they can be named to the user.
  ASSERT_EQ(t.naytteet.size(), 4u);
  EXPECT_EQ(t.naytteet[0].listateksti(), "103 | Lähde; pelto");
  // A doubled quote inside a quoted field stands for one quote.
  EXPECT_EQ(t.naytteet[1].listateksti(), "104 | Sanoi \"hei\"");

  const tLaboratoriosiirto s = SiirraLaboratorionayte(t, t.naytteet[0]);
  ASSERT_TRUE(s.onnistui) << s.syy.toStdString();
  EXPECT_EQ(s.kentat.maalaji, "HtS, hietasavi");
  EXPECT_EQ(s.kentat.multavuus, "m, multava");
  // Index 6 is the B row, filled from "1,2"; its class code 3 is "Välttävä". Index 5 has no column
  // in this header and stays empty.
  const char* const arvot[] = {"6.3", "2100", "12.5", "180", "350", "", "1.2", "", ""};
  for (std::size_t i = 0; i < kKortinRivit; ++i) EXPECT_EQ(s.kentat.arvot[i], arvot[i]) << i;
  EXPECT_EQ(s.kentat.leimat[0], "Hyvä");
  EXPECT_EQ(s.kentat.leimat[6], "Välttävä");
  EXPECT_EQ(s.kentat.tunniste, "Lähde; pelto");
  // Empty B fields at the end still count as fields, so the line matches the header and transfers.
  EXPECT_TRUE(SiirraLaboratorionayte(t, t.naytteet[1]).onnistui);

  const struct {
    std::size_t nayte;
    const char* syy;
  } hylatyt[] = {
      {2, "Rivin 4 näytettä ei siirretä: rivillä on 18 kenttää, otsikkorivillä 17."},
      {3, "Rivin 5 näytettä ei siirretä: rivillä on 16 kenttää, otsikkorivillä 17."},
  };
  // Refusal names the line and both counts, and the card fields stay at "-" instead of showing
  // shifted values.
  for (const auto& h : hylatyt) {
    const tLaboratoriosiirto e = SiirraLaboratorionayte(t, t.naytteet[h.nayte]);
    EXPECT_FALSE(e.onnistui);
    EXPECT_EQ(e.syy, QString::fromUtf8(h.syy));
    EXPECT_EQ(e.kentat.maalaji, "-");
  }
  // The count of 2 covers the samples that can be transferred. Sample 105 is named "Lähde" because
  // its unquoted ";" split the identifier, which is what gave the line its extra field.
  EXPECT_EQ(OhitetutNaytteet(t),
            "Tiedostosta luettiin 2 näytettä. Näitä näytteitä ei luettu, koska niiden kenttiä ei "
            "voida tunnistaa:\n"
            "rivi 4 (105 | Lähde): rivillä on 18 kenttää, otsikkorivillä 17\n"
            "rivi 5 (106 | Aho): rivillä on 16 kenttää, otsikkorivillä 17");
  // With nothing left out there is no message at all.
  EXPECT_EQ(OhitetutNaytteet(lue(tiedosto({kOtsikko, kNayte}))), QString());
}

// Only a quote that opens a field starts a quoted run: one later in the
// field is text. A quote left open ends with the line, its field kept.
TEST(LabResultFileTest, AQuoteInsideAFieldOrLeftOpenKeepsTheHeadersFieldCount) {
  // kentta is the index of the field to look at: 2 is the identifier and 16 the last of the 17.
  // The lone quote in sample 109 has to give an empty last field; if it were dropped, the line
  // would have 16 fields and be refused.
  const struct {
    const char* rivi;
    int kentta;
    const char* teksti;
  } tapaukset[] = {
      {"#;107;M\xC3\xA4ki\"pelto;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4;1,2;3", 2,
       "M\xC3\xA4ki\"pelto"},
      {"#;108;Aho;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4;1,2;\"avoin", 16, "avoin"},
      {"#;109;Aho;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4;1,2;\"", 16, ""},
  };
  for (const auto& c : tapaukset) {
    SCOPED_TRACE(c.rivi);
    const tAnaltul t = lue(tiedosto({kKvOtsikko, c.rivi}));
    ASSERT_EQ(t.naytteet.size(), 1u);
    const tLaboratorionayte& n = t.naytteet[0];
    EXPECT_EQ(n.kentat.size(), 17);
    // An empty hylatty means that the reader found no reason to hold the sample back.
    EXPECT_EQ(n.hylatty, QString());
    // value() gives an empty text for an index out of range, so the empty field of sample 109 is
    // proved by the size check above and not by this line.
    EXPECT_EQ(n.kentat.value(c.kentta), QString::fromUtf8(c.teksti));
    EXPECT_TRUE(SiirraLaboratorionayte(t, n).onnistui);
  }
}

TEST(LabResultFileTest, NumberIdentifierAndNameComeFromTheSampleFields) {
  // The number has a blank and 21 digits. Its first 20 characters are the blank and 19 digits,
  // hence the 19 digits expected below. The soil type field contains " | ", the separator of the
  // list text, so values taken by splitting that text would come out wrong.
  const tAnaltul t =
      lue(tiedosto({kOtsikko,
                    "#; 123456789012345678901 ;Pelto [ohra]; 12 | 3;m;6;5;12;4;180;4;"
                    "2100;5;350;4"}));
  const tLaboratoriosiirto s = SiirraLaboratorionayte(t, t.naytteet.at(0));
  ASSERT_TRUE(s.onnistui);
  EXPECT_EQ(s.kentat.numero, "1234567890123456789");
  EXPECT_EQ(s.kentat.tunniste, "Pelto [ohra]");
  // The field name loses the square brackets that the identifier keeps.
  EXPECT_EQ(s.lohkonNimi, "Pelto ohra");
  // An identifier padded with blanks keeps its name whole.
  const tAnaltul tayte = lue(tiedosto(
      {kOtsikko, "#;12;Kotipelto               ;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4"}));
  // With its padding the identifier is longer than 20 characters. Taking the last 20 before
  // trimming would cut into the name.
  const tLaboratoriosiirto t2 = SiirraLaboratorionayte(tayte, tayte.naytteet.at(0));
  ASSERT_TRUE(t2.onnistui);
  EXPECT_EQ(tayte.naytteet.at(0).listateksti(), "12 | Kotipelto");
  EXPECT_EQ(t2.kentat.tunniste, "Kotipelto");
  EXPECT_EQ(t2.lohkonNimi, "Kotipelto");
  // A longer one keeps its last 20 characters after the padding is gone.
  const tAnaltul pitkaNimi = lue(tiedosto(
      {kOtsikko, "#;1;  Kotipellon alalohko numero 3  ;HtS;m;6;5;12;4;180;4;2100;5;350;4"}));
  // The trimmed identifier has 28 characters, so its first 8, "Kotipell", are dropped.
  EXPECT_EQ(SiirraLaboratorionayte(pitkaNimi, pitkaNimi.naytteet.at(0)).kentat.tunniste,
            "on alalohko numero 3");
  // This line ends after the soil type, so the transfer fails although its number and identifier
  // could be read.
  const tAnaltul pitka = lue(tiedosto({kOtsikko, "#;1;Tosi pitkä tunniste joka jatkuu;HtS"}));
  const tLaboratoriosiirto epaonnistui = SiirraLaboratorionayte(pitka, pitka.naytteet.at(0));
  EXPECT_FALSE(epaonnistui.onnistui);
  EXPECT_EQ(epaonnistui.kentat.tunniste, "-") << "a failed transfer gives no values";
}

TEST(LabResultFileTest, CodeTablesAndTheFileName) {
  // The file name is matched without regard to case and may have text before "analtul.dat".
  EXPECT_TRUE(OnkoAnaltulNimi("ANALTUL.DAT"));
  EXPECT_TRUE(OnkoAnaltulNimi("vanha_analtul.dat"));
  EXPECT_FALSE(OnkoAnaltulNimi("tulos.dat"));
  // Blanks around a code are ignored, but its case counts: "St" is found and "st" is not.
  EXPECT_EQ(LaboratorionMaalaji(" St "), "St, rahkaturve");
  EXPECT_EQ(LaboratorionMaalaji("SrMr"), "SrMr, soramoreeni");
  EXPECT_EQ(LaboratorionMaalaji("st"), "-");
  EXPECT_EQ(LaboratorionEtuliite("mt"), "mt, mutainen");
  EXPECT_EQ(LaboratorionMultavuus("erm"), "erm, erit.runsasm.");
  // "Mm" is no humus code, so it gives "-" and not the nearest match.
  EXPECT_EQ(LaboratorionMultavuus("Mm"), "-");
  EXPECT_EQ(LaboratorionLeima("1"), "Huono");
  EXPECT_EQ(LaboratorionLeima("7"), "Arv. korkea");
  // Class codes run from 1 to 7. A longer text such as "45" is refused as a whole and not read by
  // its first digit.
  EXPECT_EQ(LaboratorionLeima("8"), "-");
  EXPECT_EQ(LaboratorionLeima("45"), "-");
}
