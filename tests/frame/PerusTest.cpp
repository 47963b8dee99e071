/*
 * Calls the general helpers of frame/PERUS.h and compares their results with fixed values: error
 * reports, key filters, conversions, checks, list selections, column widths and window placement.
 * Where a helper shows a message, the test first queues the answers in a MessageScript, then makes
 * the call and reads back the text and icon. Helpers with many input cases are run from tables,
 * and the key filters share one signature through small adapters. List tests build their widgets
 * with listOf and read the outcome with selectedRows. Widgets and scripts are local to the test
 * that makes them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <memory>

#include "frame/PERUS.h"
#include "platform/Error.h"
#include "platform/ui/TabStops.h"
#include "platform/ui/Twips.h"
#include "support/MessageScript.h"

using namespace ralvo;
using test::MessageScript;

namespace {

// A negative selStart puts the cursor at the end with nothing selected, so field("123") is the
// state after typing 123.
ui::FieldState field(const QString& text, int selStart = -1, int selLength = 0) {
  return {text, selStart < 0 ? int(text.size()) : selStart, selLength};
}

// ---------------------------------------------------------------- error report

TEST(NaytaVirhe, SystemModalWarningWithLinesJoinedByLineFeed) {
  MessageScript script;
  script.then(ui::Ok).then(ui::Ok).then(ui::Ok);
  // Numbers are written with a place for the sign: 53 gets a blank there, hence two blanks after
  // the colon, while -61 fills it with the minus. The optional last argument becomes a line of its
  // own, and the overload with an Error takes text and number from it.
  NaytaVirhe("Avaa", "Tiedostoa ei löydy", 53);
  NaytaVirhe("Kopioi uusi tietokanta", "Levy täynnä", -61, "Tarkista levy.");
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
  // One key press on a field in a given state. The field's text and selection matter because a key
  // replaces the selected part.
  const char* name;
  int (*filter)(const ui::FieldState&, int);
  const char* text;
  int selStart, selLength;
  int key;
  // The key to pass on, or 0 when it is refused. It can differ from the one pressed: a comma may
  // come out as a point.
  int expected;
};

// This adapter and those below give filters with other parameters the common signature of the
// table. Filters that already have it, such as SalliNumerotJaPlus, are used directly.
int numerot(const ui::FieldState&, int k) {
  return SalliNumerot(k);
}
int prosentti(const ui::FieldState& f, int k) {
  return SalliProsentti(f.text, k);
}
int erikois(const ui::FieldState&, int k) {
  return EstaErikoismerkit(k);
}
int pituus3(const ui::FieldState& f, int k) {
  return RajoitaPituus(f, k, 3);
}
// The limits are 3 characters and the value 500.
int kokonais(const ui::FieldState& f, int k) {
  return RajoitaKokonaisluku(f, 3, k, 500);
}
// The limits are 5 characters and the value 100.
int desimaali(const ui::FieldState& f, int k) {
  return RajoitaDesimaaliluku(f, 5, k, 100);
}

// No answers are queued here, as these keys are accepted or refused without a message. Refusals
// for passing a length or value limit do give messages in the number filters and are tested
// separately.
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
      {"comma becomes point", SalliDesimaaliluku, "1", 1, 0, ',', '.'},
      {"point stays point", SalliDesimaaliluku, "1", 1, 0, '.', '.'},
      {"second point", SalliDesimaaliluku, "1.5", 3, 0, '.', 0},
      {"second point as comma", SalliDesimaaliluku, "1.5", 0, 0, ',', 0},
      {"point replacing the point", SalliDesimaaliluku, "1.5", 1, 1, '.', '.'},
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
      {"decimal comma", desimaali, "12", 2, 0, ',', '.'},
      {"decimal second point", desimaali, "1.2", 3, 0, '.', 0},
      {"decimal second comma", desimaali, "1.2", 3, 0, ',', 0},
      {"decimal letter", desimaali, "1", 1, 0, 'e', 0},
      {"decimal digit", desimaali, "1.2", 3, 0, '5', '5'},
  };
  // The filters judge the text as it would be after the key. With "123" fully selected, 9 leaves
  // just "9" and passes the limit of 3 characters. In "-5" a 3 before the sign is refused, but
  // passes when the sign is selected, because it then replaces it.
  for (const KeyCase& c : cases)
    EXPECT_EQ(c.filter(ui::FieldState{c.text, c.selStart, c.selLength}, c.key), c.expected)
        << c.name << " '" << c.text << "' + " << c.key;
}

TEST(KeyFilters, LimitMessages) {
  MessageScript script;
  // One answer for each refusal below that shows a message; the count at the end confirms that the
  // accepted keys showed none.
  script.then(ui::Ok).then(ui::Ok).then(ui::Ok).then(ui::Ok).then(ui::Ok);

  // Maximum length 3 on a field holding 123: the fourth digit is refused.
  EXPECT_EQ(RajoitaKokonaisluku(field("123"), 3, '4', 5000), 0);
  EXPECT_EQ(script.lastText(), "Kentässä sallitaan enintään  3 merkkiä");
  EXPECT_EQ(script.shown().back().icon, ui::Icon::Warning);

  // The new digit goes to the end: 5 and 1 make 51, over the limit of 50.
  EXPECT_EQ(RajoitaKokonaisluku(field("5"), 3, '1', 50), 0);
  EXPECT_EQ(script.lastText(), "Suurin sallittu lukuarvo on  50");
  EXPECT_EQ(script.shown().back().icon, ui::Icon::Warning);

  // The maximum itself is allowed: 99.5 passes and 99.6 does not.
  EXPECT_EQ(RajoitaDesimaaliluku(field("99."), 5, '5', 99.5), '5');
  EXPECT_EQ(RajoitaDesimaaliluku(field("99."), 5, '6', 99.5), 0);
  EXPECT_EQ(script.lastText(), "Suurin sallittu lukuarvo on  99.5");

  // The name filter has its own wording, with a full stop at the end and no icon. A fifth
  // character still fits in five, and backspace passes in a full field, since otherwise the user
  // could not shorten the text.
  EXPECT_EQ(RajoitaNimenPituus("abcde", 'f', 5), 0);
  EXPECT_EQ(script.lastText(), "Kentässä sallitaan enintään  5 merkkiä.");
  EXPECT_EQ(script.shown().back().icon, ui::Icon::None);
  EXPECT_EQ(RajoitaNimenPituus("abcde", 8, 5), 8);
  EXPECT_EQ(RajoitaNimenPituus("abcd", 'e', 5), 'e');

  // A run of digits beyond any double is over the maximum, not an error.
  EXPECT_EQ(RajoitaKokonaisluku(field(QString(400, u'9')), 1000, '9', 1e9), 0);
  // The length limit of 1000 is far above the 401 digits, so the value limit has to catch them.
  // The limit 1e9 must be written with all its digits, not with an exponent.
  EXPECT_EQ(script.lastText(), "Suurin sallittu lukuarvo on  1000000000");
  EXPECT_EQ(script.count(), 5);
}

// ---------------------------------------------------------------- checks and conversions

TEST(Conversions, TextForms) {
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
  // The comma and point conversions change only the first match: "1,5,2" becomes "1.5,2".
  // HintaTekstiksi drops extra leading zeros but keeps the one before a separator, so "00,25"
  // gives "0,25"; a single "0" stays, while "000" becomes empty.
  for (const auto& c : cases) EXPECT_EQ(c.f(c.in), QString(c.out)) << c.in;
  EXPECT_EQ(PoistaMerkit("a-b.c-d", {"-", "."}), "abcd");
  EXPECT_EQ(PoistaMerkit("a-b", {"-b"}), "a-b");  // only one-character texts match
}

TEST(Conversions, Numbers) {
  const struct {
    double x, pyorista, kymmeniin;
  } cases[] = {
      {2.5, 3, 0},    {2.4, 2, 0},     {-2.5, -2, 0},   {-2.6, -3, 0}, {14.5, 15, 20},
      {14.4, 14, 10}, {125, 125, 130}, {-15, -15, -10}, {4.9, 5, 10},
  };
  for (const auto& c : cases) {
    // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
    EXPECT_EQ(Pyorista(c.x), c.pyorista) << c.x;
    // Rounds to a whole number first and to tens after that. 14.5 becomes 15 and then 20, though
    // rounding straight to tens would give 10; 14.4 becomes 14 and then 10.
    EXPECT_EQ(PyoristaKymmeniin(c.x), c.kymmeniin) << c.x;
  }
  const struct {
    const char* text;
    double value;
  } values[] = {{"12,5", 12.5}, {"1,2,3", 1.2}, {"abc", 0}, {"", 0}, {" 7 kg", 7}, {"1e999", 0}};
  // Reading stops where the number ends, so "1,2,3" gives 1.2 and " 7 kg" gives 7. Text without a
  // number, or with one too large for a double, gives 0.
  for (const auto& v : values) EXPECT_DOUBLE_EQ(LukuarvoTekstista(v.text), v.value) << v.text;
}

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
  // Empty text passes both checks, so a caller that needs a value must test for that itself.
  // Leading blanks are allowed, inner ones are not. A lone point passes as a decimal, but a comma
  // or a minus fails.
  for (const auto& c : cases) {
    EXPECT_EQ(OnkoNumeroita(QString(c.text)), c.numerot) << c.text;
    EXPECT_EQ(OnkoDesimaaliluku(c.text), c.desimaali) << c.text;
  }
  QString own = "  42";
  EXPECT_TRUE(OnkoNumeroita(own));
  EXPECT_EQ(own, "42");  // the caller's text loses its leading blanks
}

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
  // Both ends of 1990 to 2030 are allowed. Two digits are completed to a full year: 05 has to
  // become 2005 and 95 has to become 1995 to fall inside, while 49 and 50 are outside in either
  // century. A single digit is refused.
  for (const auto& c : cases)
    EXPECT_EQ(OnkoKelvollinenVuosi(c.text, 1990, 2030, false), c.ok) << c.text;
  // With false as the last argument a refusal is silent; with true, below, each refused year gives
  // one message and a good year none.
  EXPECT_EQ(script.count(), 0);

  script.then(ui::Ok).then(ui::Ok);
  EXPECT_FALSE(OnkoKelvollinenVuosi("49", 1990, 2030, true));
  EXPECT_FALSE(OnkoKelvollinenVuosi("12345", 1990, 2030, true));
  EXPECT_EQ(script.texts(),
            (QStringList{"Ei ole kelvollinen vuosi.", "Ei ole kelvollinen vuosi."}));
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
  EXPECT_TRUE(OnkoKelvollinenVuosi("2005", 1990, 2030, true));
}

TEST(Checks, LettersAndMonths) {
  // Of the letters outside A to Z only the Finnish and Swedish ones count. QChar::isLetterOrNumber
  // would not do here, because it also accepts é and ü, which the next loop expects to be refused.
  for (QChar c : QStringLiteral("09AZazÄÖÅäöå"))
    EXPECT_TRUE(OnkoKirjainTaiNumero(c)) << int(c.unicode());
  for (QChar c : QStringLiteral(" -.,_éü*"))
    EXPECT_FALSE(OnkoKirjainTaiNumero(c)) << int(c.unicode());

  // The names are stems without the ending "kuu".
  const QStringList nimet = KuukaudenNimet();
  ASSERT_EQ(nimet.size(), 12);
  EXPECT_EQ(nimet.front(), "tammi");
  EXPECT_EQ(nimet[5], "kesä");
  EXPECT_EQ(nimet.back(), "joulu");
  const struct {
    const char* text;
    int month;
  } cases[] = {{"Toukokuu", 5}, {"TOUKOKUU", 5},  {"touko", 5},      {"touk", 0}, {"KESÄ", 6},
               {"heinäkuu", 7}, {"joulukuu", 12}, {"tammikuuta", 0}, {"", 0}};
  // A month is found by its stem alone or with "kuu" added, in upper or lower case, Ä included. A
  // shortened stem ("touk") or another ending ("tammikuuta") gives 0.
  for (const auto& c : cases) EXPECT_EQ(KuukaudenNumero(c.text), c.month) << c.text;
}

TEST(Checks, SignedRange) {
  MessageScript script;
  QLineEdit box;
  // An empty box counts as zero and is filled with "0". "+0" is rewritten the same way, so the
  // check can change the text it is given.
  EXPECT_TRUE(TarkistaValilla(&box, 50));
  EXPECT_EQ(box.text(), "0");
  // The limit works in both directions and includes its ends, so -50 passes with 50 and -51 does
  // not.
  box.setText("-50");
  EXPECT_TRUE(TarkistaValilla(&box, 50));
  box.setText("+0");
  EXPECT_TRUE(TarkistaValilla(&box, 50));
  EXPECT_EQ(box.text(), "0");

  script.then(ui::Ok).then(ui::Ok);
  box.setText("60");
  EXPECT_FALSE(TarkistaValilla(&box, 50));
  EXPECT_EQ(script.lastText(), " Lukuarvon on oltava välillä -50 -  50");
  EXPECT_EQ(script.shown().back().icon, ui::Icon::Information);
  box.setText("-51");
  EXPECT_FALSE(TarkistaValilla(&box, 50));
  // A refused value stays in the box as it was typed, so the user can correct it.
  EXPECT_EQ(box.text(), "-51");
}

// ---------------------------------------------------------------- focus

TEST(Focus, SelectOrClear) {
  QLineEdit box("12,5");
  ValitseTeksti(&box);
  EXPECT_EQ(box.selectedText(), "12,5");
  box.setText("-");
  // A lone minus is not a number yet, so it is cleared instead of being selected. Any digit, as in
  // "7" below, makes the text worth selecting.
  ValitseTekstiTaiTyhjenna(&box);
  EXPECT_EQ(box.text(), "");
  box.setText("7");
  ValitseTekstiTaiTyhjenna(&box);
  EXPECT_EQ(box.selectedText(), "7");
}

// ---------------------------------------------------------------- lists

std::unique_ptr<QListWidget> listOf(
    std::initializer_list<int> data,
    QAbstractItemView::SelectionMode mode = QAbstractItemView::ExtendedSelection) {
  auto list = std::make_unique<QListWidget>();
  // Extended selection is the default because several tests need more than one selected row.
  list->setSelectionMode(mode);
  for (int d : data) {
    // Giving the list as parent both appends the item and hands it over to the list, which deletes
    // it later.
    auto* item = new QListWidgetItem(QStringLiteral("rivi %1").arg(d), list.get());
    item->setData(Qt::UserRole, d);
  }
  return list;
}

// Goes through the rows from the top, so the result is in row order and can be compared directly,
// whatever the order of selection was.
QList<int> selectedRows(const QListWidget& list) {
  QList<int> rows;
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->isSelected()) rows.append(i);
  return rows;
}

TEST(Lists, FindAndSelect) {
  auto list = listOf({10, 20, 30, 20});
  EXPECT_EQ(EnsimmainenValittu(list.get()), -1);
  // The value 20 is in rows 1 and 3; the search returns the first.
  EXPECT_EQ(EtsiItemData(list.get(), 20), 1);
  EXPECT_EQ(EtsiItemData(list.get(), 99), -1);

  ValitseRivi(list.get(), 2);
  // Selects only the first match and makes it the current row; row 2 stays selected from the call
  // before.
  ValitseItemData(list.get(), 20);  // other rows keep their selection
  EXPECT_EQ(selectedRows(*list), (QList<int>{1, 2}));
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(EnsimmainenValittu(list.get()), 1);

  // Unlike ValitseItemData, this one selects every match and clears the other rows. When nothing
  // matches, the clearing still happens and the list is left without a selection.
  ValitseItemDataYksin(list.get(), 20);
  EXPECT_EQ(selectedRows(*list), (QList<int>{1, 3}));
  ValitseItemDataYksin(list.get(), 99);
  EXPECT_TRUE(selectedRows(*list).isEmpty());

  ValitseRivi(list.get(), -5);  // a negative position means 0
  ValitseRivi(list.get(), 17);  // past the end: ignored
  EXPECT_EQ(selectedRows(*list), (QList<int>{0}));

  ValitseVainRivi(list.get(), 3);
  EXPECT_EQ(selectedRows(*list), (QList<int>{3}));
  // A position past the end still clears the old selection, whereas ValitseRivi leaves everything
  // as it was.
  ValitseVainRivi(list.get(), 9);
  EXPECT_TRUE(selectedRows(*list).isEmpty());

  ValitseRivi(list.get(), 1);
  PoistaValinnat(list.get());
  EXPECT_TRUE(selectedRows(*list).isEmpty());

  // In an empty list even row 0 is past the end, so these calls must do nothing and leave no
  // current row.
  auto empty = listOf({});
  ValitseRivi(empty.get(), 0);
  ValitseVainRivi(empty.get(), 0);
  ValitseItemData(empty.get(), 1);
  EXPECT_EQ(empty->currentRow(), -1);
}

TEST(Lists, SingleSelectionListsKeepOneRow) {
  auto list = listOf({10, 20, 20}, QAbstractItemView::SingleSelection);
  ValitseRivi(list.get(), 0);
  ValitseItemData(list.get(), 20);
  // Rows 1 and 2 both hold 20. The first of them replaces row 0, because this mode keeps a single
  // selected row.
  EXPECT_EQ(selectedRows(*list), (QList<int>{1}));
}

TEST(Lists, ChosenRowOrTheOnlyOne) {
  MessageScript script;
  int rivi = -9, data = -9;

  auto one = listOf({42});
  EXPECT_TRUE(ValittuRiviTaiAinoa(one.get(), rivi, data));  // unselected, yet chosen
  EXPECT_EQ(rivi, 0);
  EXPECT_EQ(data, 42);

  auto many = listOf({1, 2, 3});
  script.then(ui::Ok);
  EXPECT_FALSE(ValittuRiviTaiAinoa(many.get(), rivi, data));
  EXPECT_EQ(script.lastText(), "Valitse haluamasi rivi listasta");
  // The last argument turns the message off; the call still fails, but no answer is needed for it.
  EXPECT_FALSE(ValittuRiviTaiAinoa(many.get(), rivi, data, false));
  // Row 2 is selected before row 1, yet row 1 is returned: the topmost selected row counts, not
  // the first one chosen.
  many->item(2)->setSelected(true);
  many->item(1)->setSelected(true);
  EXPECT_TRUE(ValittuRiviTaiAinoa(many.get(), rivi, data));
  EXPECT_EQ(rivi, 1);
  EXPECT_EQ(data, 2);

  auto empty = listOf({});
  script.then(ui::Ok);
  EXPECT_FALSE(ValittuRiviTaiAinoa(empty.get(), rivi, data));
  EXPECT_EQ(script.lastText(), "Lista on tyhjä.");
  EXPECT_EQ(script.shown().back().icon, ui::Icon::Information);

  // The first-selected variant counts a one-row list only when selected.
  script.then(ui::Ok);
  EXPECT_FALSE(EnsimmainenValittuRivi(one.get(), rivi, data));
  EXPECT_EQ(script.lastText(), "Valitse haluamasi rivi listasta");
  one->item(0)->setSelected(true);
  EXPECT_TRUE(EnsimmainenValittuRivi(one.get(), rivi, data));
  script.then(ui::Ok);
  EXPECT_FALSE(EnsimmainenValittuRivi(empty.get(), rivi, data));
  EXPECT_EQ(script.lastText(), "Lista on tyhjä.");
  // Four refusals gave a message: two for a missing selection and two for an empty list. The call
  // with messages turned off is not among them.
  EXPECT_EQ(script.count(), 4);
}

TEST(Lists, SelectedRows) {
  MessageScript script;
  auto many = listOf({5, 6, 7});
  auto empty = listOf({});
  auto one = listOf({9});

  script.then(ui::Ok).then(ui::Ok).then(ui::Ok);
  // An empty list gives two messages in a row here, first that it is empty and then the request to
  // choose rows, so this call uses two of the three queued answers.
  EXPECT_EQ(ValittujenRivienMaara(empty.get()), 0);
  EXPECT_EQ(script.texts(), (QStringList{"Lista on tyhjä.", "Valitse listasta haluamasi rivit."}));
  EXPECT_EQ(ValittujenRivienMaara(many.get()), 0);
  EXPECT_EQ(script.lastText(), "Valitse listasta haluamasi rivit.");
  EXPECT_EQ(ValittujenRivienMaara(many.get(), false), 0);
  many->item(0)->setSelected(true);
  many->item(2)->setSelected(true);
  EXPECT_EQ(ValittujenRivienMaara(many.get()), 2);

  std::vector<int> rows, data;
  // Fills two parallel vectors: rows 0 and 2 with their data 5 and 7.
  EXPECT_TRUE(ValitutRivit(many.get(), rows, data));
  EXPECT_EQ(rows, (std::vector<int>{0, 2}));
  EXPECT_EQ(data, (std::vector<int>{5, 7}));
  // The only row of a list counts as chosen although it is not selected. Since the vectors are
  // added to, a caller that reuses them has to clear them first.
  EXPECT_TRUE(ValitutRivit(one.get(), rows, data));  // adds to what was there
  EXPECT_EQ(rows, (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(data, (std::vector<int>{5, 7, 9}));

  script.then(ui::Ok).then(ui::Ok);
  // Here an empty list gives one message, not the two that ValittujenRivienMaara shows.
  EXPECT_FALSE(ValitutRivit(empty.get(), rows, data));
  EXPECT_EQ(script.lastText(), "Lista on tyhjä.");
  many->clearSelection();
  EXPECT_FALSE(ValitutRivit(many.get(), rows, data));
  EXPECT_EQ(script.lastText(), "Valitse listasta haluamasi rivit.");
  // The two failed calls have added nothing to the vectors.
  EXPECT_EQ(rows.size(), 3u);
}

TEST(Lists, ComboRow) {
  MessageScript script;
  QComboBox combo;
  int rivi = -1, data = -1;
  script.then(ui::Ok);
  // A combo box without items has no current index, which is what makes this call fail.
  EXPECT_FALSE(ValittuYhdistelmarivi(&combo, rivi, data));
  EXPECT_EQ(script.lastText(), "Valitse haluamasi rivi pudotuslistasta.");
  EXPECT_EQ(script.shown().back().icon, ui::Icon::Information);
  // The second argument is stored as the item's user data and comes back through the data
  // parameter.
  combo.addItem("a", 11);
  combo.addItem("b", 12);
  combo.setCurrentIndex(1);
  EXPECT_TRUE(ValittuYhdistelmarivi(&combo, rivi, data));
  EXPECT_EQ(rivi, 1);
  EXPECT_EQ(data, 12);
}

// ---------------------------------------------------------------- columns and metrics

TEST(Columns, TabStopsFromTwips) {
  QListWidget list;
  const double tpp = ui::twipsPerPixel(ui::Axis::X, &list);
  // The expected character width is the font's average plus one pixel; whole characters are
  // counted in this unit.
  const int c = QFontMetrics(list.font()).averageCharWidth() + 1;
  const std::vector<int> widths{int(100 * tpp), int(205 * tpp), int(47 * tpp)};
  AsetaSarakkeet(&list, widths);
  const ui::TabStopDelegate* delegate = ui::tabStopDelegate(&list);
  // Each width is cut to whole characters; stops are running sums.
  const int s0 = 100 / c * 4, s1 = s0 + 205 / c * 4, s2 = s1 + 47 / c * 4;
  // With c = 8, the widths 100, 205 and 47 pixels hold 12, 25 and 5 whole characters, or 48, 100
  // and 20 quarter characters. The running sums are 48, 148 and 168, so the stops are at 96 and
  // 296 pixels. The third sum is no stop but the extent of the row, 336 pixels.
  EXPECT_EQ(delegate->stops(), (QList<int>{s0 * c / 4, s1 * c / 4}));
  EXPECT_EQ(delegate->extent(), qRound(s2 / 4.0 * c));
}

TEST(Columns, SingleWidthAsksForALargerTable) {
  MessageScript script;
  script.then(ui::Ok);
  QListWidget list;
  // One width leaves no second column to place, and the call answers with a message instead.
  AsetaSarakkeet(&list, {1500});
  EXPECT_EQ(script.lastText(), "Suurenna taulukon kokoa.");
  EXPECT_EQ(script.shown().back().icon, ui::Icon::None);
}

TEST(Columns, WidenToTheWidestText) {
  QWidget form;
  const QFontMetrics fm(form.font());
  const int wide =
      qRound(ui::pixelsToTwips(fm.horizontalAdvance("Pitkä sarakkeen teksti"), ui::Axis::X, &form));
  std::vector<int> widths{10, 100000};
  // Each inner list is a row of the table, so the first column holds "ab" and the long text.
  LevennaSarakkeet({{"ab", "x"}, {"Pitkä sarakkeen teksti", "y"}}, widths, &form);
  // The widest text of the column sets the width, in twips, with 120 added as a margin.
  EXPECT_EQ(widths[0], wide + 120);
  // A column that is already wide enough keeps its width; columns are only ever widened.
  EXPECT_EQ(widths[1], 100000);
}

TEST(Metrics, HeightAndWidthInPixelsOrTwips) {
  QWidget w;
  QFont f = w.font();
  f.setPointSizeF(20);
  const int h = QFontMetrics(f).height();
  const double font = w.font().pointSizeF();
  EXPECT_EQ(TekstinKorkeus(20, &w, false), h);
  // Heights are converted with the vertical scale and widths, below, with the horizontal one, as
  // the two need not be equal.
  EXPECT_EQ(TekstinKorkeus(20, &w, true), qRound(h * ui::twipsPerPixel(ui::Axis::Y, &w)));
  // Measuring at 20 points must not leave the widget itself with that size.
  EXPECT_EQ(w.font().pointSizeF(), font);  // the widget keeps its size
  const int avg = QFontMetrics(w.font()).averageCharWidth();
  EXPECT_EQ(MerkinLeveys(&w, false), avg);
  EXPECT_EQ(MerkinLeveys(&w, true), qRound(avg * ui::twipsPerPixel(ui::Axis::X, &w)));
}

// ---------------------------------------------------------------- windows

TEST(Windows, CentredInTheWorkArea) {
  // The available geometry leaves out areas such as a task bar, so its corner need not be at 0, 0
  // and has to be added to the expected position.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget form;
  form.resize(200, 100);
  KeskitaLomake(&form);
  EXPECT_EQ(form.pos(),
            QPoint(area.left() + (area.width() - 200) / 2, area.top() + (area.height() - 100) / 2));
  // The form is 400 pixels too large both ways, so centring would start it 200 before the area's
  // corner. Coordinates below 0 are raised to 0, which keeps the title bar within reach.
  form.resize(area.width() + 400, area.height() + 400);
  KeskitaLomake(&form);
  EXPECT_EQ(form.pos(), QPoint(std::max(0, area.left() - 200), std::max(0, area.top() - 200)));
}

TEST(Windows, CentredInAndOverTheOwner) {
  QWidget owner;
  owner.setGeometry(0, 0, 400, 300);
  QWidget form(&owner);
  form.resize(100, 50);
  KeskitaLomakkeeseen(&owner, &form);
  // The form is a child, so its position is relative to the owner: (400 - 100) / 2 = 150 and (300
  // - 50) / 2 = 125.
  EXPECT_EQ(form.pos(), QPoint(150, 125));
  KeskitaAsiakasalueelle(&owner, &form);
  EXPECT_EQ(form.pos(), QPoint(150, 125));
  // Now larger than the owner by 100 both ways, the form would land at -50, -50 and is held at 0,
  // 0.
  form.resize(500, 400);
  KeskitaLomakkeeseen(&owner, &form);
  EXPECT_EQ(form.pos(), QPoint(0, 0));

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QWidget top;
  top.resize(300, 100);
  // The owner's middle is 100 pixels from the screen's right edge. Centred there, the 300 wide
  // window would reach 50 pixels past the edge, so it is moved left until it ends at it. Its
  // height needs no limit: 40 + (300 - 100) / 2 = 140.
  owner.move(screen.left() + screen.width() - 300, 40);
  KeskitaLomakkeenPaalle(&owner, &top);  // kept inside the screen's right edge
  EXPECT_EQ(top.pos(), QPoint(screen.left() + screen.width() - 300, 140));
  owner.move(-300, -200);
  // Centring would give -250 and -100; both are raised to 0.
  KeskitaLomakkeenPaalle(&owner, &top);
  EXPECT_EQ(top.pos(), QPoint(0, 0));
}

TEST(Windows, LoadedAndOwned) {
  EXPECT_FALSE(OnkoLadattu(nullptr));
  auto* form = new QWidget;
  EXPECT_TRUE(OnkoLadattu(form));
  delete form;
  // The address now points to a deleted object, so OnkoLadattu must not read through it; it can
  // only look for it among existing widgets.
  EXPECT_FALSE(OnkoLadattu(form));  // the pointer is only compared

  QWidget main, former;
  auto* side = new QWidget(&former, Qt::Window);
  // With true the window goes to the new owner, and with false, below, it returns to the parent it
  // had before.
  AsetaOmistaja(side, &main, true);
  EXPECT_EQ(side->parentWidget(), &main);
  // Changing the parent of a QWidget without giving its flags again would turn a window into an
  // embedded child, so this has to be checked after both moves.
  EXPECT_TRUE(side->isWindow());
  AsetaOmistaja(side, &main, false);
  EXPECT_EQ(side->parentWidget(), &former);
  EXPECT_TRUE(side->isWindow());
}

TEST(Windows, FrameButtonsRemoved) {
  QWidget form;
  // The first flag is for the maximise button and the second for the minimise button. A button not
  // asked for must stay, and so must the close button.
  PoistaIkkunanPainikkeet(&form, true, false);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
  PoistaIkkunanPainikkeet(&form, false, true);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
}

}  // namespace
