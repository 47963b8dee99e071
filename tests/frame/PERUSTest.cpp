// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>

#include "frame/PERUS.h"
#include "platform/Error.h"
#include "support/MessageScript.h"

using namespace ralvo;
using test::MessageScript;

namespace {

// A negative selStart puts the caret at the end of the text, where it stands after ordinary
// typing. Tests that depend on a selection or another caret place pass their own values.
ui::FieldState field(const QString& text, int selStart = -1, int selLength = 0) {
  return {text, selStart < 0 ? int(text.size()) : selStart, selLength};
}

// ---------------------------------------------------------------- error report

TEST(NaytaVirhe, SystemModalWarningWithLinesJoinedByLineFeed) {
  MessageScript script;
  script.then(ui::Ok).then(ui::Ok).then(ui::Ok);
  // A number that is not negative gets a blank where the minus would stand, hence two spaces
  // before 53 below and one before -61.
  NaytaVirhe("Avaa", "Tiedostoa ei löydy", 53);
  NaytaVirhe("Kopioi uusi tietokanta", "Levy täynnä", -61, "Tarkista levy.");
  // This overload takes the number and the description from the Error, and the text has the same
  // form as with separate arguments.
  NaytaVirhe("Merkkijonon muotoilu", Error(6, "Overflow"));
  ASSERT_EQ(script.count(), 3);
  EXPECT_EQ(script.texts()[0],
            "Virhe ohjelman toiminnassa lomakkeella 'Avaa'. \nKuvaus: Tiedostoa ei löydy\n"
            "Virheen numero:  53");
  EXPECT_EQ(script.texts()[1],
            "Virhe ohjelman toiminnassa lomakkeella 'Kopioi uusi tietokanta'. \nKuvaus: Levy "
            "täynnä\nVirheen numero: -61\nTarkista levy.");
  EXPECT_EQ(script.texts()[2],
            "Virhe ohjelman toiminnassa lomakkeella 'Merkkijonon muotoilu'. \nKuvaus: Overflow\n"
            "Virheen numero:  6");
  for (const ui::Message& m : script.shown()) {
    EXPECT_TRUE(m.systemModal);
    EXPECT_EQ(m.icon, ui::Icon::Warning);
    EXPECT_EQ(m.buttons, ui::Buttons::Ok);
    EXPECT_TRUE(m.title.isEmpty());  // the program's title
  }
}

// ---------------------------------------------------------------- key filters

struct KeyCase {
  const char* name;
  // A plain function pointer, so the filters that need limits or only the text are wrapped in the
  // small functions below. The result is the key to enter, possibly changed, or 0 to refuse it.
  int (*filter)(const ui::FieldState&, int);
  const char* text;
  // What is selected is about to be replaced, so a filter has to judge the text without it.
  int selStart, selLength;
  int key;
  int expected;
};

int numerot(const ui::FieldState&, int k) {
  return SalliNumerot(k);
}
// Takes the text alone, so the caret and selection of a row have no effect on this filter.
int prosentti(const ui::FieldState& f, int k) {
  return SalliProsentti(f.text, k);
}
int erikois(const ui::FieldState&, int k) {
  return EstaErikoismerkit(k);
}
int pituus3(const ui::FieldState& f, int k) {
  return RajoitaPituus(f, k, 3);
}
int kokonais(const ui::FieldState& f, int k) {
  // Length 3 and maximum 500: a result must keep within both, and the rows below are chosen so
  // that neither limit is broken.
  return RajoitaKokonaisluku(f, 3, k, 500);
}
int desimaali(const ui::FieldState& f, int k) {
  // Length 5 and maximum 100. Unlike SalliDesimaaliluku, the rows for this one cover a typed comma
  // but no accepted point.
  return RajoitaDesimaaliluku(f, 5, k, 100);
}

// Rows that would break a limit of RajoitaKokonaisluku or RajoitaDesimaaliluku are left out,
// because those refusals open a box; LimitMessages has them. The selection decides several pairs:
// a digit typed before the "-" of "-5" is refused, but accepted when it replaces that "-".
// Likewise "123" takes a 9 when all three digits are selected. Backspace (8) has to pass even in a
// full field, or the user could not shorten the text.
TEST(KeyFilters, SilentRules) {
  const KeyCase cases[] = {
      {"digit", numerot, "", 0, 0, '7', '7'},
      {"backspace", numerot, "1", 1, 0, 8, 8},
      {"letter", numerot, "", 0, 0, 'a', 0},
      {"point", numerot, "1", 1, 0, '.', 0},
      {"plus into empty", SalliNumerotJaPlus, "", 0, 0, '+', '+'},
      {"plus after digit", SalliNumerotJaPlus, "1", 1, 0, '+', 0},
      {"minus refused", SalliNumerotJaPlus, "", 0, 0, '-', 0},
      {"minus into empty", SalliNumerotJaEtumerkki, "", 0, 0, '-', '-'},
      {"plus into empty", SalliNumerotJaEtumerkki, "", 0, 0, '+', '+'},
      {"minus into text", SalliNumerotJaEtumerkki, "5", 0, 0, '-', 0},
      {"sign then digit", SalliNumerotJaEtumerkki, "-", 1, 0, '3', '3'},
      {"digit before the sign", SalliNumerotJaEtumerkki, "-5", 0, 0, '3', 0},
      {"digit before the plus", SalliNumerotJaPlus, "+5", 0, 0, '3', 0},
      {"digit replacing the sign", SalliNumerotJaEtumerkki, "-5", 0, 1, '3', '3'},
      {"backspace at the start", SalliNumerotJaPlus, "+5", 0, 0, 8, 8},
      {"comma stays comma", SalliDesimaaliluku, "1", 1, 0, ',', ','},
      {"point becomes comma", SalliDesimaaliluku, "1", 1, 0, '.', ','},
      {"second point", SalliDesimaaliluku, "1.5", 3, 0, '.', 0},
      {"second point as comma", SalliDesimaaliluku, "1.5", 0, 0, ',', 0},
      {"point replacing the point", SalliDesimaaliluku, "1.5", 1, 1, '.', ','},
      {"letter", SalliDesimaaliluku, "1", 1, 0, 'e', 0},
      {"percent digit", prosentti, "12", 2, 0, '5', '5'},
      {"percent comma kept", prosentti, "12", 2, 0, ',', ','},
      {"percent second separator", prosentti, "1,2", 3, 0, '.', 0},
      {"percent lone point", prosentti, "", 0, 0, '.', 0},
      {"percent letter", prosentti, "1", 1, 0, 'x', 0},
      {"percent backspace", prosentti, "", 0, 0, 8, 8},
      {"name letter", erikois, "", 0, 0, 'a', 'a'},
      {"name star", erikois, "", 0, 0, '*', 0},
      {"name plus", erikois, "", 0, 0, '+', 0},
      {"name bang", erikois, "", 0, 0, '!', 0},
      {"name semicolon", erikois, "", 0, 0, ';', 0},
      {"name bracket", erikois, "", 0, 0, '[', 0},
      {"name bracket", erikois, "", 0, 0, ']', 0},
      {"length short", pituus3, "ab", 2, 0, 'c', 'c'},
      {"length full", pituus3, "abc", 3, 0, 'd', 0},
      {"length full backspace", pituus3, "abc", 3, 0, 8, 8},
      {"length full selection", pituus3, "abc", 0, 1, 'd', 'd'},
      {"whole blank", kokonais, "1", 1, 0, ' ', 0},
      {"whole control key", kokonais, "1", 1, 0, 13, 0},
      {"whole letter", kokonais, "1", 1, 0, 'x', 0},
      {"whole point", kokonais, "1", 1, 0, '.', 0},
      {"whole digit", kokonais, "12", 2, 0, '3', '3'},
      {"whole backspace", kokonais, "123", 3, 0, 8, 8},
      {"whole selection replaces", kokonais, "123", 0, 3, '9', '9'},
      {"decimal comma", desimaali, "12", 2, 0, ',', ','},
      {"decimal second point", desimaali, "1.2", 3, 0, '.', 0},
      {"decimal second comma", desimaali, "1.2", 3, 0, ',', 0},
      {"decimal letter", desimaali, "1", 1, 0, 'e', 0},
      {"decimal digit", desimaali, "1.2", 3, 0, '5', '5'},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(c.filter(ui::FieldState{c.text, c.selStart, c.selLength}, c.key), c.expected)
        << c.name << " '" << c.text << "' + " << c.key;
}

TEST(KeyFilters, LimitMessages) {
  MessageScript script;
  // One answer for each of the five refusals below. The accepted keys among them must open
  // nothing, which the count at the end confirms.
  script.then(ui::Ok).then(ui::Ok).then(ui::Ok).then(ui::Ok).then(ui::Ok);

  // Maximum length 3 on a field holding 123: the fourth digit is refused.
  EXPECT_EQ(RajoitaKokonaisluku(field("123"), 3, '4', 5000), 0);
  // The number is written with a blank in the place of its sign, which makes two spaces before the
  // 3.
  EXPECT_EQ(script.lastText(), "Kentässä sallitaan enintään  3 merkkiä");
  EXPECT_EQ(script.shown().back().icon, ui::Icon::Warning);

  // The value is checked on the text as it would become: "5" and "1" make 51, over 50, although
  // two digits fit the length of 3.
  EXPECT_EQ(RajoitaKokonaisluku(field("5"), 3, '1', 50), 0);
  EXPECT_EQ(script.lastText(), "Suurin sallittu lukuarvo on  50");
  EXPECT_EQ(script.shown().back().icon, ui::Icon::Warning);

  // The maximum itself is allowed: 99.5 passes and 99.6 on the next line does not.
  EXPECT_EQ(RajoitaDesimaaliluku(field("99."), 5, '5', 99.5), '5');
  EXPECT_EQ(RajoitaDesimaaliluku(field("99."), 5, '6', 99.5), 0);
  // The limit is shown with a decimal comma although the field's text here uses a point.
  EXPECT_EQ(script.lastText(), "Suurin sallittu lukuarvo on  99,5");

  // This filter takes the text without a caret or selection. Its message differs from the
  // whole-number filter's by the closing full stop and the missing icon, so the two are not
  // interchangeable.
  EXPECT_EQ(RajoitaNimenPituus("abcde", 'f', 5), 0);
  EXPECT_EQ(script.lastText(), "Kentässä sallitaan enintään  5 merkkiä.");
  EXPECT_EQ(script.shown().back().icon, ui::Icon::None);
  EXPECT_EQ(RajoitaNimenPituus("abcde", 8, 5), 8);
  // The fifth character still fits a limit of 5; only a sixth is refused.
  EXPECT_EQ(RajoitaNimenPituus("abcd", 'e', 5), 'e');

  // A run of digits beyond any double is over the maximum, not an error.
  EXPECT_EQ(RajoitaKokonaisluku(field(QString(400, u'9')), 1000, '9', 1e9), 0);
  // The length limit of 1000 is far above the 401 digits, so it is the value check that refuses
  // them. The limit is written out in full, not as 1E+09.
  EXPECT_EQ(script.lastText(), "Suurin sallittu lukuarvo on  1000000000");
  EXPECT_EQ(script.count(), 5);
}

// Every whole-number filter refuses a decimal separator or a letter with its
// note (beside the field, no box); a digit, a refusal for the length or the
// value, and the decimal filters' refusals give none.
TEST(KeyFilters, WholeNumberRefusalsAreNoted) {
  MessageScript script;
  script.acceptAll();  // the length and value warnings
  // Wrapped in lambdas to fit ui::KeyFilter; the local numerot, kokonais and desimaali hide the
  // functions of the same names above.
  const auto plus = [](const ui::FieldState& f, int k) { return SalliNumerotJaPlus(f, k); };
  const auto numerot = [](const ui::FieldState&, int k) { return SalliNumerot(k); };
  const auto kokonais = [](const ui::FieldState& f, int k) {
    return RajoitaKokonaisluku(f, 3, k, 500);
  };
  const auto desimaali = [](const ui::FieldState& f, int k) {
    return RajoitaDesimaaliluku(f, 5, k, 100);
  };
  // The note quotes the refused character itself, so the comma and the point need separate texts.
  // A separator is told apart from other characters, which get the "numeroin" wording.
  const QString pilkku =
      QStringLiteral("Kenttään kirjoitetaan kokonaisluku ilman desimaaleja: \",\" jäi pois.");
  const struct {
    const char* name;
    ui::KeyFilter filter;
    const char* text;
    int key;
    QString note;  // empty: none
  } cases[] = {
      {"comma", numerot, "12", ',', pilkku},
      {"point", numerot, "12", '.',
       QStringLiteral("Kenttään kirjoitetaan kokonaisluku ilman desimaaleja: \".\" jäi pois.")},
      {"letter", numerot, "1", 'e',
       QStringLiteral("Kenttään kirjoitetaan kokonaisluku numeroin: \"e\" jäi pois.")},
      {"plus after a digit", plus, "1", '+',
       QStringLiteral("Kenttään kirjoitetaan kokonaisluku numeroin: \"+\" jäi pois.")},
      {"limited, comma", kokonais, "12", ',', pilkku},
      {"limited, letter", kokonais, "1", 'x',
       QStringLiteral("Kenttään kirjoitetaan kokonaisluku numeroin: \"x\" jäi pois.")},
      {"digit", numerot, "1", '5', {}},
      {"limited, too long", kokonais, "123", '4', {}},
      {"limited, too large", kokonais, "50", '1', {}},
      {"decimal, letter", desimaali, "1", 'e', {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter runs on across rows, so each row compares it with its value just before the key.
    const unsigned before = ui::keysRefused();
    c.filter(field(c.text), c.key);
    EXPECT_EQ(ui::keysRefused() - before, c.note.isEmpty() ? 0u : 1u);
    // For a silent key the count alone decides; the last text is read only where this row is
    // expected to have set it.
    if (!c.note.isEmpty()) EXPECT_EQ(ui::lastKeyRefusal(), c.note);
  }
  // The two boxes come from "123" + 4, four characters where three fit, and "50" + 1, which makes
  // 501 against a maximum of 500.
  EXPECT_EQ(script.count(), 2);  // only the length and the value
}

// ---------------------------------------------------------------- checks and conversions

TEST(Conversions, TextForms) {
  // The converters differ in how much they replace: PilkkuPisteeksi and PistePilkuksi change just
  // the first separator, so "1,5,2" keeps its second comma, while PaivamaaranPisteet changes both
  // in "1,2,03". HintaTekstiksi strips leading zeros but keeps one before a separator, "00,25" to
  // "0,25"; "000" becomes empty, yet a single "0" stays.
  const struct {
    QString (*f)(const QString&);
    const char* in;
    const char* out;
  } cases[] = {
      {PilkkuPisteeksi, "1,5,2", "1.5,2"}, {PilkkuPisteeksi, "15", "15"},
      {PistePilkuksi, "1.5.2", "1,5.2"},   {PaivamaaranPisteet, "1,2,03", "1.2.03"},
      {NormalisoiLuku, "12,", "12"},       {NormalisoiLuku, ",5", "0.5"},
      {NormalisoiLuku, "12,25", "12.25"},  {NormalisoiLuku, "12.", "12"},
      {NormalisoiLuku, "7", "7"},          {HintaTekstiksi, "000", ""},
      {HintaTekstiksi, "0", "0"},          {HintaTekstiksi, ".5", "0.5"},
      {HintaTekstiksi, "0.5", "0.5"},      {HintaTekstiksi, "00,25", "0,25"},
      {HintaTekstiksi, "0012", "12"},      {PoistaValilyonnit, " 1 2 a ", "12a"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.f(c.in), QString(c.out)) << c.in;
  // Each listed text is one character to remove, wherever it occurs.
  EXPECT_EQ(PoistaMerkit("a-b.c-d", {"-", "."}), "abcd");
  EXPECT_EQ(PoistaMerkit("a-b", {"-b"}), "a-b");  // only one-character texts match
}

// Halves go upward, not away from zero: 2.5 gives 3 but -2.5 gives -2. PyoristaKymmeniin rounds to
// a whole number first and then to tens, so 14.5 becomes 15 and then 20, where a single step would
// give 10. In the same way 4.9 goes through 5 to 10.
TEST(Conversions, Numbers) {
  const struct {
    double x, pyorista, kymmeniin;
  } cases[] = {
      {2.5, 3, 0},    {2.4, 2, 0},     {-2.5, -2, 0},   {-2.6, -3, 0}, {14.5, 15, 20},
      {14.4, 14, 10}, {125, 125, 130}, {-15, -15, -10}, {4.9, 5, 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Pyorista(c.x), c.pyorista) << c.x;
    EXPECT_EQ(PyoristaKymmeniin(c.x), c.kymmeniin) << c.x;
  }
  // Reading takes the comma as the decimal sign and stops at the first character that cannot
  // continue the number: "1,2,3" is 1.2 and " 7 kg" is 7. Text without a number and a value beyond
  // a double both give 0, so the result alone cannot tell them from a real zero.
  const struct {
    const char* text;
    double value;
  } values[] = {{"12,5", 12.5}, {"1,2,3", 1.2}, {"abc", 0}, {"", 0}, {" 7 kg", 7}, {"1e999", 0}};
  for (const auto& v : values) EXPECT_DOUBLE_EQ(LukuarvoTekstista(v.text), v.value) << v.text;
}

// Both checks accept an empty text, and the decimal one accepts a lone ".", so a true answer does
// not mean that there is a number to read. Leading blanks are allowed, blanks between digits are
// not. The decimal check knows only the point: "1,5" fails until its comma has been converted.
TEST(Checks, DigitsAndDecimals) {
  const struct {
    const char* text;
    bool numerot, desimaali;
  } cases[] = {
      {"", true, true},      {"123", true, true},     {"  12", true, true},   {"1 2", false, false},
      {"12a", false, false}, {"1.5", false, true},    {"1.", false, true},    {".5", false, true},
      {".", false, true},    {"1.2.3", false, false}, {"1.5.", false, false}, {"-1", false, false},
      {"1,5", false, false}, {" .5", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OnkoNumeroita(QString(c.text)), c.numerot) << c.text;
    EXPECT_EQ(OnkoDesimaaliluku(c.text), c.desimaali) << c.text;
  }
  // A named variable, because the check trims the text it is given and the next lines look at the
  // result.
  QString own = "  42";
  EXPECT_TRUE(OnkoNumeroita(own));
  EXPECT_EQ(own, "42");  // the caller's text loses its leading blanks
}

// A two-digit year is completed with its century before the range check: in 1990-2030, "05" can
// only be 2005 and "95" only 1995. "49" and "50" fall outside in either century. One digit or five
// are refused whatever their value.
TEST(Checks, Years) {
  MessageScript script;
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"2005", true}, {"05", true},    {"-05", true}, {"1990", true},   {"2030", true},
      {"49", false},  {"50", false},   {"95", true},  {"20050", false}, {"abcd", false},
      {"", false},    {"1989", false}, {"5", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OnkoKelvollinenVuosi(c.text, 1990, 2030, false), c.ok) << c.text;
  // With false as the last argument a refused year is reported by the return value alone.
  EXPECT_EQ(script.count(), 0);

  script.then(ui::Ok).then(ui::Ok);
  EXPECT_FALSE(OnkoKelvollinenVuosi("49", 1990, 2030, true));
  EXPECT_FALSE(OnkoKelvollinenVuosi("12345", 1990, 2030, true));
  EXPECT_EQ(script.texts(),
            (QStringList{"Ei ole kelvollinen vuosi.", "Ei ole kelvollinen vuosi."}));
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
  // Both scripted answers are used up by now; a valid year needs none even with messages turned
  // on.
  EXPECT_TRUE(OnkoKelvollinenVuosi("2005", 1990, 2030, true));
}

// Beyond the ASCII letters and digits only the Finnish Å, Ä and Ö count, in both cases. Other
// accented letters such as é and ü are refused, as is the underscore.
TEST(Checks, LettersAndMonths) {
  for (QChar c : QStringLiteral("09AZazÄÖÅäöå"))
    EXPECT_TRUE(OnkoKirjainTaiNumero(c)) << int(c.unicode());
  for (QChar c : QStringLiteral(" -.,_éü*"))
    EXPECT_FALSE(OnkoKirjainTaiNumero(c)) << int(c.unicode());

  const QStringList nimet = KuukaudenNimet();
  // ASSERT, because the lines below index into the list and a short one would be read past its
  // end.
  ASSERT_EQ(nimet.size(), 12);
  EXPECT_EQ(nimet.front(), "tammi");
  // The list counts from 0 and holds the names without "kuu", so place 5 is June, while
  // KuukaudenNumero returns 6 for it.
  EXPECT_EQ(nimet[5], "kesä");
  EXPECT_EQ(nimet.back(), "joulu");
  const struct {
    const char* text;
    int month;
  } cases[] = {{"Toukokuu", 5}, {"TOUKOKUU", 5},  {"touko", 5},      {"touk", 0}, {"KESÄ", 6},
               {"heinäkuu", 7}, {"joulukuu", 12}, {"tammikuuta", 0}, {"", 0}};
  // A name matches bare or with "kuu", in either case including Ä. A shortened stem such as "touk"
  // or an inflected form such as "tammikuuta" gives 0, which no month uses.
  for (const auto& c : cases) EXPECT_EQ(KuukaudenNumero(c.text), c.month) << c.text;
}

}  // namespace
