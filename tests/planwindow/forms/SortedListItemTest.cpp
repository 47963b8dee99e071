// The sorted list: rows added while the sorting is held end in the order the
// list gives them added one at a time, in Finnish order without regard to
// case, equal rows last added first.
#include <gtest/gtest.h>

#include <QListWidget>
#include <utility>
#include <vector>

#include "planwindow/forms/SortedListItem.h"

using namespace ralvo;

namespace {

// Finnish letters, case, letters Finnish sorts as others, digits, blanks,
// punctuation and rows that sort equal.
const char* const kLajiteltavat[] = {
    "Öljykasvi; 1ha  ", "ohra; 2ha  ",     "Ohra; 2ha  ",       "Åkerlund; 0.5ha  ",
    "Äijälä; 3ha  ",    "Aapeli; 1ha  ",   "Zeta; 1ha  ",       "Wilho; 1ha  ",
    "Vilho; 1ha  ",     "Über; 1ha  ",     "Yli; 1ha  ",        "10 Koti; 1ha  ",
    "9 Koti; 1ha  ",    "09 Koti; 1ha  ",  " Koti; 1ha  ",      "Koti (1-2); 1ha  ",
    "Koti-Mäki; 1ha  ", "Kotimäki; 1ha  ", "KOTIMÄKI; 1ha  ",   "kotimäki; 1ha  ",
    "Ohra; 2ha  ",      "Ohra; 2ha  [x]",  "Ohra; 2ha  [Ohra]", "ä; 1ha  ",
    "a; 1ha  ",         "Ærø; 1ha  ",      "Øster; 1ha  ",      "",
};

// The rows' texts and keys in the list's order.
std::vector<std::pair<QString, int>> listanRivit(const QListWidget& lista) {
  std::vector<std::pair<QString, int>> v;
  for (int i = 0; i < lista.count(); ++i)
    v.emplace_back(lista.item(i)->text(), lista.item(i)->data(Qt::UserRole).toInt());
  return v;
}

}  // namespace

TEST(LajiteltuLista, HeldSortingGivesTheOrderOfRowsAddedOneAtATime) {
  QListWidget yksitellen, pidatetty;
  yksitellen.setSortingEnabled(true);
  pidatetty.setSortingEnabled(true);
  // Rows already in the list are sorted with those added during the hold.
  for (int avain : {100, 101}) {
    const QString teksti = QString::fromUtf8(kLajiteltavat[avain - 100]);
    lisaaLajiteltuna(&yksitellen, teksti, avain);
    lisaaLajiteltuna(&pidatetty, teksti, avain);
  }
  {
    const PidattyLajittelu lajittelu(&pidatetty);
    int avain = 0;
    for (const char* r : kLajiteltavat) {
      lisaaLajiteltuna(&yksitellen, QString::fromUtf8(r), avain);
      lisaaLajiteltuna(&pidatetty, QString::fromUtf8(r), avain);
      ++avain;
    }
    EXPECT_EQ(pidatetty.count(), 2);
  }
  EXPECT_EQ(listanRivit(pidatetty), listanRivit(yksitellen));
  EXPECT_EQ(pidatetty.count(), int(std::size(kLajiteltavat)) + 2);
}
