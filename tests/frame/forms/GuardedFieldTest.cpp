// SPDX-License-Identifier: MIT
// No key sequence may put a second decimal point, a letter or a stray sign
// into a number field guarded by a filter: random typing, pasting, cursor
// moves and selections are thrown at each guarded field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <random>

#include "frame/PERUS.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "support/MessageScript.h"

using namespace ralvo;

namespace {

struct Guard {
  const char* name;
  ui::KeyFilter filter;
  int separators;  // decimal separators allowed
  bool sign;       // a leading sign allowed
};

bool isSep(QChar c) {
  return c == u'.' || c == u',';
}

void checkField(const Guard& g, const QString& text) {
  int separators = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (isSep(c)) {
      ++separators;
    } else if (c == u'+' || c == u'-') {
      ASSERT_TRUE(g.sign && i == 0) << g.name << ": sign in '" << text.toStdString() << "'";
    } else {
      ASSERT_TRUE(c >= u'0' && c <= u'9') << g.name << ": '" << text.toStdString() << "'";
    }
  }
  ASSERT_LE(separators, g.separators) << g.name << ": '" << text.toStdString() << "'";
}

TEST(GuardedField, NoSequenceBreaksTheField) {
  test::MessageScript script;
  script.acceptAll();  // limit messages
  const Guard guards[] = {
      {"SalliNumerot", [](const ui::FieldState&, int k) { return SalliNumerot(k); }, 0, false},
      {"SalliNumerotJaPlus", SalliNumerotJaPlus, 0, true},
      {"SalliNumerotJaEtumerkki", SalliNumerotJaEtumerkki, 0, true},
      {"SalliDesimaaliluku", SalliDesimaaliluku, 1, false},
      {"SalliProsentti", [](const ui::FieldState& f, int k) { return SalliProsentti(f.text, k); },
       1, false},
      {"RajoitaKokonaisluku",
       [](const ui::FieldState& f, int k) { return RajoitaKokonaisluku(f, 6, k, 500000); }, 0,
       false},
      {"RajoitaDesimaaliluku",
       [](const ui::FieldState& f, int k) { return RajoitaDesimaaliluku(f, 7, k, 99999); }, 1,
       false},
  };
  const QString keys = QStringLiteral("0123456789.,.,+-aeE xÄ*");
  const QStringList pastes{"1.5", "2,5", ".", ",,", "1e3", "-4", "+7", "3..4", "abc", " 12"};
  std::mt19937 rng(20240611);
  for (const Guard& g : guards) {
    QLineEdit edit;
    ui::installKeyFilter(&edit, g.filter);
    for (int step = 0; step < 3000; ++step) {
      const int n = int(edit.text().size());
      switch (rng() % 7) {
        case 0:
        case 1:
        case 2: {
          const QChar c = keys[rng() % keys.size()];
          QKeyEvent ev(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
          QApplication::sendEvent(&edit, &ev);
          break;
        }
        case 3: {
          QKeyEvent ev(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
          QApplication::sendEvent(&edit, &ev);
          break;
        }
        case 4:
          edit.setCursorPosition(int(rng() % (n + 1)));
          break;
        case 5: {
          const int start = int(rng() % (n + 1));
          edit.setSelection(start, int(rng() % (n - start + 1)));
          break;
        }
        case 6: {
          QApplication::clipboard()->setText(pastes[rng() % pastes.size()]);
          QKeyEvent ev(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
          QApplication::sendEvent(&edit, &ev);
          break;
        }
      }
      checkField(g, edit.text());
      if (::testing::Test::HasFatalFailure()) return;
      if (edit.text().size() > 12) edit.clear();  // keep the field short enough to vary
    }
  }
}

// A paste the filter refuses anywhere leaves the box as it was: text, cursor
// and selection, never the digits before the refusal.
TEST(GuardedField, RefusedPasteLeavesTheBoxAsItWas) {
  test::MessageScript script;
  script.acceptAll();  // limit messages
  const auto pituus = [](const ui::FieldState& f, int k) { return RajoitaPituus(f, k, 7); };
  const auto nimi = [](const ui::FieldState& f, int k) { return RajoitaNimenPituus(f.text, k, 8); };
  const auto kokonais = [](const ui::FieldState& f, int k) {
    return RajoitaKokonaisluku(f, 4, k, 2000);
  };
  const auto desimaali = [](const ui::FieldState& f, int k) {
    return RajoitaDesimaaliluku(f, 7, k, 50);
  };
  const auto lyhyt = [](const ui::FieldState& f, int k) {
    return RajoitaDesimaaliluku(f, 4, k, 99999);
  };
  const auto numerot = [](const ui::FieldState&, int k) { return SalliNumerot(k); };
  const auto kaikki = [](const ui::FieldState&, int k) { return k; };
  struct Tapaus {
    const char* box;
    ui::KeyFilter filter;
    const char* before;
    const char* paste;
    int maxLength = 32767;  // the box's own limit
    int validatorTop = 0;   // with a validator of 0 to this, when set
  };
  const Tapaus tapaukset[] = {
      {"length", pituus, "12", "3456789x"},
      {"name length", nimi, "Pelto", "nurmi"},
      {"whole number, too long", kokonais, "1", "23456"},
      {"whole number, out of range", kokonais, "", "2001"},
      {"whole number, letters", kokonais, "1", "2x"},
      {"decimal, too long", lyhyt, "1", "23456"},
      {"decimal, out of range", desimaali, "", "12345678"},
      {"decimal, out of range after digits", desimaali, "4", "60"},
      {"decimal, second point", desimaali, "1.5", ",2"},
      {"decimal, letters", desimaali, "", "3b"},
      {"digits only, letters", numerot, "7", "12a4"},
      {"decimal digits, second point", SalliDesimaaliluku, "1.", "2,3"},
      {"decimal digits, letters", SalliDesimaaliluku, "", "6q"},
      {"box's own length", numerot, "", "12345", 3},
      {"box's own length, after its text", kaikki, "ab", "cde", 3},
      {"validator", numerot, "4", "9999", 32767, 500},
  };
  for (const Tapaus& t : tapaukset) {
    for (bool valinta : {false, true}) {
      SCOPED_TRACE(std::string(t.box) + (valinta ? ", over a selection" : ""));
      QLineEdit edit(QString::fromUtf8(t.before));
      ui::installKeyFilter(&edit, t.filter);
      edit.setMaxLength(t.maxLength);
      if (t.validatorTop > 0) edit.setValidator(new QIntValidator(0, t.validatorTop, &edit));
      if (valinta && !edit.text().isEmpty())
        edit.setSelection(0, 1);
      else
        edit.setCursorPosition(int(edit.text().size()));
      const int kohta = edit.cursorPosition();
      const QString valittu = edit.selectedText();
      QApplication::clipboard()->setText(QString::fromUtf8(t.paste));
      QKeyEvent liita(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
      QApplication::sendEvent(&edit, &liita);
      EXPECT_EQ(edit.text(), QString::fromUtf8(t.before));
      EXPECT_EQ(edit.cursorPosition(), kohta);
      EXPECT_EQ(edit.selectedText(), valittu);
    }
  }
  // The same boxes take a paste within their limits.
  QLineEdit edit("4");
  ui::installKeyFilter(&edit, desimaali);
  QApplication::clipboard()->setText("9,5");
  QKeyEvent liita(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
  QApplication::sendEvent(&edit, &liita);
  EXPECT_EQ(edit.text(), "49,5");
}

// An over-long paste is told in words in a text box as in a number box,
// by the filter's limit or by the box's own; a key typed past a text box's
// limit still only beeps.
TEST(GuardedField, OverlongPasteIsToldInEveryBox) {
  const auto pituus = [](const ui::FieldState& f, int k) { return RajoitaPituus(f, k, 7); };
  const auto kaikki = [](const ui::FieldState&, int k) { return k; };
  const auto kokonais = [](const ui::FieldState& f, int k) {
    return RajoitaKokonaisluku(f, 4, k, 9999);
  };
  struct Tapaus {
    const char* box;
    ui::KeyFilter filter;
    int maxLength;
    const char* before;
    const char* paste;
    const char* told;
  };
  const Tapaus tapaukset[] = {
      {"text, filter's limit", pituus, 32767, "12", "3456789",
       "Kentässä sallitaan enintään  7 merkkiä"},
      {"text, box's own limit", kaikki, 3, "", "12345", "Kentässä sallitaan enintään  3 merkkiä"},
      {"number", kokonais, 32767, "1", "23456", "Kentässä sallitaan enintään  4 merkkiä"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.box);
    test::MessageScript script;
    script.acceptAll();
    QLineEdit edit(QString::fromUtf8(t.before));
    edit.setMaxLength(t.maxLength);
    ui::installKeyFilter(&edit, t.filter);
    QApplication::clipboard()->setText(QString::fromUtf8(t.paste));
    QKeyEvent liita(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
    QApplication::sendEvent(&edit, &liita);
    EXPECT_EQ(edit.text(), QString::fromUtf8(t.before));
    EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(t.told)});
  }
  test::MessageScript script;
  QLineEdit edit(QStringLiteral("1234567"));
  ui::installKeyFilter(&edit, pituus);
  QKeyEvent avain(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, "8");
  QApplication::sendEvent(&edit, &avain);
  EXPECT_EQ(edit.text(), QStringLiteral("1234567"));
  EXPECT_EQ(script.count(), 0);
}

}  // namespace

namespace {

// Types the text key by key into the box.
void kirjoita(QLineEdit& edit, const QString& teksti) {
  for (QChar c : teksti) {
    QKeyEvent avain(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&edit, &avain);
  }
}

}  // namespace

// Typing that reaches a box's own length is told as a paste is, once at that
// text: held or repeated keys give one box, not one a key; once the text is
// shorter and full again, it is told again. A filter's limit alone only beeps.
TEST(GuardedField, TypingPastTheBoxsLengthIsToldOnceAtEachFullText) {
  const auto pituus = [](const ui::FieldState& f, int k) { return RajoitaPituus(f, k, 5); };
  test::MessageScript script;
  script.acceptAll();
  QLineEdit edit;
  edit.setMaxLength(5);
  ui::installKeyFilter(&edit, pituus);
  kirjoita(edit, QStringLiteral("abcdefgh"));
  EXPECT_EQ(edit.text(), QStringLiteral("abcde"));
  EXPECT_EQ(script.texts(), QStringList{"Kentässä sallitaan enintään  5 merkkiä"});
  QKeyEvent pyyhi(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QApplication::sendEvent(&edit, &pyyhi);
  kirjoita(edit, QStringLiteral("xyz"));
  EXPECT_EQ(edit.text(), QStringLiteral("abcdx"));
  EXPECT_EQ(script.count(), 2);
  // Over a selection the key replaces it, without a word.
  edit.setSelection(0, 1);
  kirjoita(edit, QStringLiteral("q"));
  EXPECT_EQ(edit.text(), QStringLiteral("qbcdx"));
  EXPECT_EQ(script.count(), 2);

  QLineEdit pelkka;
  ui::installKeyFilter(&pelkka, pituus);
  kirjoita(pelkka, QStringLiteral("abcdefgh"));
  EXPECT_EQ(pelkka.text(), QStringLiteral("abcde"));
  EXPECT_EQ(script.count(), 2);
}
