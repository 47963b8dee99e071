// No key sequence may put a second decimal point, a letter or a stray sign
// into a number field guarded by a filter: random typing, pasting, cursor
// moves and selections are thrown at each guarded field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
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

}  // namespace
