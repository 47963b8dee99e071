// SPDX-License-Identifier: MIT
// The parcel list's own row measure: rows of every length can still be
// scrolled fully into view, with the heights and the selected row's place as
// Qt's own measure gives them.
#include <gtest/gtest.h>

#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "planwindow/forms/SortedListItem.h"
#include "planwindow/forms/VapaatLista.h"

using namespace ralvo;

namespace {

const QStringList kRivit = {
    QStringLiteral("1 Koti; 2ha  "),
    QStringLiteral("12 Mäki (12-34); 3,25ha  [ohra]"),
    QStringLiteral("7 Åkerlund; 0,5ha  "),
    QStringLiteral("103 Yläpellon ääriöljykasvimaa (5678901234-56); 12,3456ha  [syysöljykasvi]"),
    QStringLiteral("4 Niitty; 1ha  [nurmi]"),
    QStringLiteral("Sarkain\tväli; 1ha  "),
    QStringLiteral("W AV Ty; 1ha  "),
};

QStyleOptionViewItem vaihtoehdot(QListWidget& lista) {
  QStyleOptionViewItem o;
  o.initFrom(lista.viewport());
  o.font = lista.font();
  o.widget = &lista;
  o.decorationSize = lista.iconSize();
  return o;
}

void tayta(QListWidget& lista) {
  lista.setSortingEnabled(false);
  for (int kierros = 0; kierros < 30; ++kierros)
    for (const QString& r : kRivit) lista.addItem(r);
  lista.resize(160, 200);
  lista.show();
}

}  // namespace

TEST(VapaatLista, RowMeasureIsNeverNarrowerThanQtsAndOfTheSameHeight) {
  VapaatLista lista(nullptr);
  tayta(lista);
  QStyledItemDelegate qt;
  const QStyleOptionViewItem o = vaihtoehdot(lista);
  for (int i = 0; i < kRivit.size(); ++i) {
    const QModelIndex rivi = lista.model()->index(i, 0);
    const QSize oma = lista.itemDelegate()->sizeHint(o, rivi);
    const QSize odotettu = qt.sizeHint(o, rivi);
    SCOPED_TRACE(kRivit[i].toStdString());
    EXPECT_EQ(oma.height(), odotettu.height());
    EXPECT_GE(oma.width(), odotettu.width());
    // Kerning only narrows a shaped row, by a pixel or two.
    EXPECT_LE(oma.width(), odotettu.width() + 3);
  }
}

TEST(VapaatLista, EveryRowScrollsIntoViewAndTheSelectedRowKeepsItsPlace) {
  VapaatLista oma(nullptr);
  QListWidget qt;
  tayta(oma);
  tayta(qt);
  for (int valittu : {0, 3, 100, int(kRivit.size() * 30 - 1)}) {
    oma.setCurrentRow(valittu);
    qt.setCurrentRow(valittu);
    SCOPED_TRACE(valittu);
    EXPECT_EQ(oma.visualItemRect(oma.currentItem()), qt.visualItemRect(qt.currentItem()));
    EXPECT_EQ(oma.verticalScrollBar()->value(), qt.verticalScrollBar()->value());
  }
  // The widest row, Finnish letters and all, can be scrolled to its end.
  const int maks = oma.horizontalScrollBar()->maximum();
  EXPECT_GT(qt.horizontalScrollBar()->maximum(), 0);
  EXPECT_GE(maks, qt.horizontalScrollBar()->maximum());
  EXPECT_LE(maks, qt.horizontalScrollBar()->maximum() + 1);
  for (int i = 0; i < oma.count(); ++i)
    ASSERT_EQ(oma.visualItemRect(oma.item(i)).height(), qt.visualItemRect(qt.item(i)).height())
        << i;
}

// Rows with their own font, an icon or a check box measure as Qt measures
// them, after plain rows and before them: rows of Qt's own and the sorted
// rows the program adds, which are given their font, icon or check after
// they are made.
TEST(VapaatLista, RowsWithFontIconOrCheckMeasureAsQtDoes) {
  for (const bool lajiteltu : {false, true}) {
    SCOPED_TRACE(lajiteltu);
    VapaatLista lista(nullptr);
    lista.setSortingEnabled(false);
    const auto rivi = [&](const char* teksti) {
      const QString t = QString::fromUtf8(teksti);
      if (lajiteltu) return lisaaLajiteltuna(&lista, t, 0);
      auto* r = new QListWidgetItem(t);
      lista.addItem(r);
      return r;
    };
    QFont iso = lista.font();
    iso.setPointSize(iso.pointSize() * 3);
    QPixmap kuva(40, 40);
    kuva.fill(Qt::red);
    rivi("1 Koti; 2ha  ");
    rivi("3 Niitty; 1ha  ")->setIcon(QIcon(kuva));
    rivi("4 Pelto; 1ha  ")->setCheckState(Qt::Checked);
    rivi("2 Mäki; 3ha  ")->setFont(iso);
    rivi("5 Koti; 2ha  ");
    lista.setIconSize(QSize(32, 32));
    lista.resize(160, 200);
    lista.show();
    QStyledItemDelegate qt;
    const QStyleOptionViewItem o = vaihtoehdot(lista);
    for (int kierros = 0; kierros < 2; ++kierros) {
      for (int i = 0; i < lista.count(); ++i) {
        const QModelIndex rivi = lista.model()->index(i, 0);
        const QSize oma = lista.itemDelegate()->sizeHint(o, rivi);
        const QSize odotettu = qt.sizeHint(o, rivi);
        SCOPED_TRACE(i);
        EXPECT_EQ(oma.height(), odotettu.height());
        EXPECT_GE(oma.width(), odotettu.width());
        EXPECT_LE(oma.width(), odotettu.width() + 3);
      }
    }
  }
}
