// SPDX-License-Identifier: MIT
// The sorted list: rows added while the sorting is held end in the order the
// list gives them added one at a time, in Finnish order without regard to
// case, equal rows last added first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCollator>
#include <QDataStream>
#include <QListWidget>
#include <QScrollBar>
#include <memory>
#include <ostream>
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

// Rows that differ first in a digit, or in a digit against another sign,
// compare as the Finnish collation compares them.
TEST(LajiteltuLista, RowsCompareAsTheCollationDoes) {
  QCollator kollaattori(QLocale(QLocale::Finnish, QLocale::Finland));
  kollaattori.setCaseSensitivity(Qt::CaseInsensitive);
  const char* const pareja[][2] = {
      {"12 Lohko 5 (5)", "12 Lohko 1 (1)"},
      {"1 Koti", "2 Aapeli"},
      {"9 Koti", "10 Koti"},
      {"1 Koti", "12 Koti"},
      {"Lohko 105", "Lohko 1005"},
      {"Lohko 1a", "Lohko 1"},
      {"a1b", "a2a"},
      {"a2", "a1ö"},
      {"Koti 1\xcc\x81", "Koti 2"},
      {"Koti 2", "Koti 1\xcc\x81x"},
      {"Koti \xef\xbc\x91", "Koti 2"},
      {"Koti 1", "Koti \xc2\xb2"},
      {"ohra 3", "OHRA 4"},
      {"Ohra 3", "ohra 3"},
      {"x 0", "x O"},
      {"x 5;", "x 5 "},
      {"", "1"},
      {"1", "1"},
      {"Åker 1", "Åker 0"},
      {"Wilho 2", "Vilho 3"},
  };
  const auto merkki = [](int x) { return (x > 0) - (x < 0); };
  for (const auto& p : pareja) {
    const QString a = QString::fromUtf8(p[0]), b = QString::fromUtf8(p[1]);
    SCOPED_TRACE((a + QStringLiteral(" | ") + b).toStdString());
    EXPECT_EQ(merkki(vertaaRivejaJarjestyksessa(a, b)), merkki(kollaattori.compare(a, b)));
    EXPECT_EQ(merkki(vertaaRivejaJarjestyksessa(b, a)), merkki(kollaattori.compare(b, a)));
  }
}

// A long list of numbered rows, as a farm's list is, held and sorted once.
TEST(LajiteltuLista, NumberedRowsHeldSortAsAddedOneAtATime) {
  QListWidget yksitellen, pidatetty;
  yksitellen.setSortingEnabled(true);
  pidatetty.setSortingEnabled(true);
  {
    const PidattyLajittelu lajittelu(&pidatetty);
    for (int i = 1; i <= 400; ++i) {
      const QString teksti = QString::number(i * 37 % 100) + QStringLiteral(" Lohko ") +
                             QString::number(i) + QStringLiteral(" (") + QString::number(i % 50) +
                             QStringLiteral("); ") + QString::number(0.5 + i % 7) +
                             QStringLiteral("ha  ");
      lisaaLajiteltuna(&yksitellen, teksti, i);
      lisaaLajiteltuna(&pidatetty, teksti, i);
    }
  }
  EXPECT_EQ(listanRivit(pidatetty), listanRivit(yksitellen));
}

namespace {

// What a shown list's view shows of it: rows, current and selected rows,
// scroll bars and each row's place.
struct Nakyma {
  std::vector<std::pair<QString, int>> rivit;
  int nykyinen;
  std::vector<int> valitut;
  int pystyMax, pystyArvo, vaakaMax, vaakaArvo;
  std::vector<QRect> paikat;
  bool lajittelee;
  bool operator==(const Nakyma&) const = default;
};

void PrintTo(const Nakyma& n, std::ostream* o) {
  *o << n.rivit.size() << " rows, current " << n.nykyinen << ", " << n.valitut.size()
     << " selected, scroll " << n.pystyArvo << "/" << n.pystyMax << " " << n.vaakaArvo << "/"
     << n.vaakaMax << (n.lajittelee ? ", sorting" : "");
}

Nakyma nakyma(QListWidget& lista) {
  Nakyma n{listanRivit(lista), lista.currentRow(), {}, 0, 0, 0, 0, {}, lista.isSortingEnabled()};
  for (int i = 0; i < lista.count(); ++i) {
    n.paikat.push_back(lista.visualItemRect(lista.item(i)));
    if (lista.item(i)->isSelected()) n.valitut.push_back(i);
  }
  n.pystyMax = lista.verticalScrollBar()->maximum();
  n.pystyArvo = lista.verticalScrollBar()->value();
  n.vaakaMax = lista.horizontalScrollBar()->maximum();
  n.vaakaArvo = lista.horizontalScrollBar()->value();
  return n;
}

// A shown list of `rivit` sorted rows, scrolled down and a row chosen.
void alusta(QListWidget& lista, int rivit) {
  // Not the one of the two windows that has the focus, which makes the first
  // row current when there is none.
  lista.setFocusPolicy(Qt::NoFocus);
  lista.setSortingEnabled(true);
  for (int i = 0; i < rivit; ++i)
    lisaaLajiteltuna(&lista, QStringLiteral("%1 Vanha; 1ha  ").arg(i * 7 % 60), 1000 + i);
  lista.resize(140, 160);
  lista.show();
  lista.setCurrentRow(rivit / 2);
  lista.verticalScrollBar()->setValue(lista.verticalScrollBar()->maximum() / 2);
  lista.horizontalScrollBar()->setValue(3);
}

}  // namespace

// The held rows enter the list at once; the view ends as when Qt is told of
// each row in turn (rows taken out and added back one by one, in the order
// the hold gives), and the list's model tells of rows added afterwards. Into
// an empty list (as a plan opens) and into one with rows.
TEST(LajiteltuLista, HeldRowsLeaveTheViewAsRowsAddedOneByOne) {
  for (int olleita : {0, 60}) {
    SCOPED_TRACE(olleita);
    QListWidget pidatetty, viite;
    alusta(pidatetty, olleita);
    alusta(viite, olleita);
    {
      const PidattyLajittelu lajittelu(&pidatetty);
      for (int i = 0; i < 300; ++i)
        lisaaLajiteltuna(&pidatetty,
                         QStringLiteral("%1 Lohko pitkällä nimellä %2; 2.5ha  ").arg(i % 97).arg(i),
                         i);
    }
    // The reference: the rows in the same order, through Qt's one-row insert.
    const auto jarjestys = listanRivit(pidatetty);
    viite.setSortingEnabled(false);
    while (viite.count() > 0) delete viite.takeItem(viite.count() - 1);
    for (const auto& [teksti, avain] : jarjestys) {
      auto* r = new QListWidgetItem(teksti);
      r->setData(Qt::UserRole, avain);
      viite.addItem(r);
    }
    viite.setSortingEnabled(true);
    QApplication::processEvents();
    EXPECT_EQ(nakyma(pidatetty), nakyma(viite));

    for (QListWidget* lista : {&pidatetty, &viite}) {
      lista->setCurrentRow(250);
      lista->scrollToItem(lista->item(250));
    }
    EXPECT_EQ(nakyma(pidatetty), nakyma(viite));

    int lisatty = -1;
    QObject::connect(pidatetty.model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int alku, int) { lisatty = alku; });
    lisaaLajiteltuna(&pidatetty, QStringLiteral("0 Aapeli; 1ha  "), 5000);
    EXPECT_EQ(lisatty, 0);
    EXPECT_EQ(pidatetty.item(0)->data(Qt::UserRole).toInt(), 5000);
  }
}

// A row's item data reads as set, through the row and the list's model; a
// new value is told to the model's listeners once, an equal one not at all.
TEST(LajiteltuLista, ItemDataReadsAsSetAndOnlyAChangeIsTold) {
  QListWidget lista;
  QListWidgetItem* rivi = lisaaLajiteltuna(&lista, QStringLiteral("Koti; 1ha  "), 42);
  const QModelIndex i = lista.model()->index(0, 0);
  std::vector<QList<int>> kerrotut;
  QObject::connect(lista.model(), &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex&, const QModelIndex&, const QList<int>& roolit) {
                     kerrotut.push_back(roolit);
                   });
  EXPECT_EQ(rivi->data(Qt::UserRole), QVariant(42));
  EXPECT_EQ(lista.model()->data(i, Qt::UserRole), QVariant(42));
  rivi->setData(Qt::UserRole, 42);
  EXPECT_TRUE(kerrotut.empty());
  rivi->setData(Qt::UserRole, 7);
  rivi->setData(Qt::UserRole, 7);
  ASSERT_EQ(kerrotut.size(), 1u);
  EXPECT_EQ(kerrotut[0], QList<int>{Qt::UserRole});
  EXPECT_EQ(lista.model()->data(i, Qt::UserRole), QVariant(7));
  EXPECT_EQ(lista.model()->data(i, Qt::DisplayRole), QVariant(QStringLiteral("Koti; 1ha  ")));
}

// The text and item data a row is made with read, copy and stream as Qt's
// own roles do; a new text in a sorted list is told once and moves the row.
TEST(LajiteltuLista, RowTextAndItemDataReadCopyAndStreamAsQtsOwn) {
  LajiteltuRivi irrallaan(QStringLiteral("Koti; 1ha  "), 5);
  irrallaan.setText(QStringLiteral("Koti; 1ha  [ohra]"));
  const std::unique_ptr<QListWidgetItem> kopio(irrallaan.clone());
  QByteArray tavut;
  {
    QDataStream ulos(&tavut, QIODevice::WriteOnly);
    irrallaan.write(ulos);
  }
  QListWidgetItem luettu;
  QDataStream sisaan(tavut);
  luettu.read(sisaan);
  for (const QListWidgetItem* r : {static_cast<const QListWidgetItem*>(&irrallaan),
                                   static_cast<const QListWidgetItem*>(kopio.get()),
                                   static_cast<const QListWidgetItem*>(&luettu)}) {
    EXPECT_EQ(r->text(), QStringLiteral("Koti; 1ha  [ohra]"));
    EXPECT_EQ(r->data(Qt::EditRole), QVariant(QStringLiteral("Koti; 1ha  [ohra]")));
    EXPECT_EQ(r->data(Qt::UserRole), QVariant(5));
  }

  QListWidget lista;
  lista.setSortingEnabled(true);
  QListWidgetItem* a = lisaaLajiteltuna(&lista, QStringLiteral("A; 1ha  "), 1);
  lisaaLajiteltuna(&lista, QStringLiteral("C; 1ha  "), 2);
  int kerrottu = 0;
  QObject::connect(lista.model(), &QAbstractItemModel::dataChanged, [&] { ++kerrottu; });
  a->setText(QStringLiteral("A; 1ha  "));
  EXPECT_EQ(kerrottu, 0);
  a->setText(QStringLiteral("D; 1ha  [ohra]"));
  EXPECT_EQ(kerrottu, 1);
  EXPECT_EQ(listanRivit(lista),
            (std::vector<std::pair<QString, int>>{{QStringLiteral("C; 1ha  "), 2},
                                                  {QStringLiteral("D; 1ha  [ohra]"), 1}}));
}
