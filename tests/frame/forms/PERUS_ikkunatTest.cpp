// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPolygon>
#include <QScreen>
#include <QWindow>
#include <memory>

#include "frame/forms/PERUS_ikkunat.h"
#include "platform/Error.h"
#include "platform/ui/forms/ScrolledFrame.h"
#include "platform/ui/forms/TabStops.h"
#include "platform/ui/forms/Twips.h"
#include "support/MessageScript.h"

using namespace ralvo;
using test::MessageScript;

namespace {

TEST(Checks, SignedRange) {
  MessageScript script;
  QLineEdit box;
  EXPECT_TRUE(TarkistaValilla(&box, 50));
  EXPECT_EQ(box.text(), "0");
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
  EXPECT_EQ(box.text(), "-51");
}

// ---------------------------------------------------------------- focus

TEST(Focus, SelectOrClear) {
  QLineEdit box("12,5");
  ValitseTeksti(&box);
  EXPECT_EQ(box.selectedText(), "12,5");
  box.setText("-");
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
  list->setSelectionMode(mode);
  for (int d : data) {
    auto* item = new QListWidgetItem(QStringLiteral("rivi %1").arg(d), list.get());
    item->setData(Qt::UserRole, d);
  }
  return list;
}

QList<int> selectedRows(const QListWidget& list) {
  QList<int> rows;
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->isSelected()) rows.append(i);
  return rows;
}

TEST(Lists, FindAndSelect) {
  auto list = listOf({10, 20, 30, 20});
  EXPECT_EQ(EnsimmainenValittu(list.get()), -1);
  EXPECT_EQ(EtsiItemData(list.get(), 20), 1);
  EXPECT_EQ(EtsiItemData(list.get(), 99), -1);

  ValitseRivi(list.get(), 2);
  ValitseItemData(list.get(), 20);  // other rows keep their selection
  EXPECT_EQ(selectedRows(*list), (QList<int>{1, 2}));
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(EnsimmainenValittu(list.get()), 1);

  ValitseItemDataYksin(list.get(), 20);
  EXPECT_EQ(selectedRows(*list), (QList<int>{1, 3}));
  ValitseItemDataYksin(list.get(), 99);
  EXPECT_TRUE(selectedRows(*list).isEmpty());

  ValitseRivi(list.get(), -5);  // a negative position means 0
  ValitseRivi(list.get(), 17);  // past the end: ignored
  EXPECT_EQ(selectedRows(*list), (QList<int>{0}));

  ValitseVainRivi(list.get(), 3);
  EXPECT_EQ(selectedRows(*list), (QList<int>{3}));
  ValitseVainRivi(list.get(), 9);
  EXPECT_TRUE(selectedRows(*list).isEmpty());

  ValitseRivi(list.get(), 1);
  PoistaValinnat(list.get());
  EXPECT_TRUE(selectedRows(*list).isEmpty());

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
  EXPECT_FALSE(ValittuRiviTaiAinoa(many.get(), rivi, data, false));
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
  EXPECT_EQ(script.count(), 4);
}

TEST(Lists, SelectedRows) {
  MessageScript script;
  auto many = listOf({5, 6, 7});
  auto empty = listOf({});
  auto one = listOf({9});

  script.then(ui::Ok).then(ui::Ok).then(ui::Ok);
  EXPECT_EQ(ValittujenRivienMaara(empty.get()), 0);
  EXPECT_EQ(script.texts(), (QStringList{"Lista on tyhjä.", "Valitse listasta haluamasi rivit."}));
  EXPECT_EQ(ValittujenRivienMaara(many.get()), 0);
  EXPECT_EQ(script.lastText(), "Valitse listasta haluamasi rivit.");
  EXPECT_EQ(ValittujenRivienMaara(many.get(), false), 0);
  many->item(0)->setSelected(true);
  many->item(2)->setSelected(true);
  EXPECT_EQ(ValittujenRivienMaara(many.get()), 2);

  std::vector<int> rows, data;
  EXPECT_TRUE(ValitutRivit(many.get(), rows, data));
  EXPECT_EQ(rows, (std::vector<int>{0, 2}));
  EXPECT_EQ(data, (std::vector<int>{5, 7}));
  EXPECT_TRUE(ValitutRivit(one.get(), rows, data));  // adds to what was there
  EXPECT_EQ(rows, (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(data, (std::vector<int>{5, 7, 9}));

  script.then(ui::Ok).then(ui::Ok);
  EXPECT_FALSE(ValitutRivit(empty.get(), rows, data));
  EXPECT_EQ(script.lastText(), "Lista on tyhjä.");
  many->clearSelection();
  EXPECT_FALSE(ValitutRivit(many.get(), rows, data));
  EXPECT_EQ(script.lastText(), "Valitse listasta haluamasi rivit.");
  EXPECT_EQ(rows.size(), 3u);
}

TEST(Lists, ComboRow) {
  MessageScript script;
  QComboBox combo;
  int rivi = -1, data = -1;
  script.then(ui::Ok);
  EXPECT_FALSE(ValittuYhdistelmarivi(&combo, rivi, data));
  EXPECT_EQ(script.lastText(), "Valitse haluamasi rivi pudotuslistasta.");
  EXPECT_EQ(script.shown().back().icon, ui::Icon::Information);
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
  const int c = QFontMetrics(list.font()).averageCharWidth() + 1;
  const std::vector<int> widths{int(100 * tpp), int(205 * tpp), int(47 * tpp)};
  AsetaSarakkeet(&list, widths);
  const ui::TabStopDelegate* delegate = ui::tabStopDelegate(&list);
  // Each width is cut to whole characters; stops are running sums.
  const int s0 = 100 / c * 4, s1 = s0 + 205 / c * 4, s2 = s1 + 47 / c * 4;
  EXPECT_EQ(delegate->stops(), (QList<int>{s0 * c / 4, s1 * c / 4}));
  EXPECT_EQ(delegate->extent(), qRound(s2 / 4.0 * c));
}

TEST(Columns, SingleWidthAsksForALargerTable) {
  MessageScript script;
  script.then(ui::Ok);
  QListWidget list;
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
  LevennaSarakkeet({{"ab", "x"}, {"Pitkä sarakkeen teksti", "y"}}, widths, &form);
  EXPECT_EQ(widths[0], wide + 120);
  EXPECT_EQ(widths[1], 100000);
}

TEST(Metrics, HeightAndWidthInPixelsOrTwips) {
  QWidget w;
  QFont f = w.font();
  f.setPointSizeF(20);
  const int h = QFontMetrics(f).height();
  const double font = w.font().pointSizeF();
  EXPECT_EQ(TekstinKorkeus(20, &w, false), h);
  EXPECT_EQ(TekstinKorkeus(20, &w, true), qRound(h * ui::twipsPerPixel(ui::Axis::Y, &w)));
  EXPECT_EQ(w.font().pointSizeF(), font);  // the widget keeps its size
  const int avg = QFontMetrics(w.font()).averageCharWidth();
  EXPECT_EQ(MerkinLeveys(&w, false), avg);
  EXPECT_EQ(MerkinLeveys(&w, true), qRound(avg * ui::twipsPerPixel(ui::Axis::X, &w)));
}

// ---------------------------------------------------------------- windows

TEST(Windows, CentredInTheWorkArea) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget form;
  form.resize(200, 100);
  KeskitaLomake(&form);
  EXPECT_EQ(form.pos(),
            QPoint(area.left() + (area.width() - 200) / 2, area.top() + (area.height() - 100) / 2));
  form.resize(area.width() + 400, area.height() + 400);
  KeskitaLomake(&form);
  EXPECT_EQ(form.pos(), QPoint(std::max(0, area.left() - 200), std::max(0, area.top() - 200)));
}

TEST(Windows, CentredAtTheSizeTheLayoutWillShowIt) {
  // A form centred before its first show is centred at the size its layout
  // gives it, not at Qt's default size and then grown off centre (a frame
  // the platform adds on show may shift it by a few pixels).
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget form;
  auto* sisalto = new QWidget;
  sisalto->setMinimumSize(area.width() - 40, area.height() - 40);
  (new QVBoxLayout(&form))->addWidget(sisalto);
  KeskitaLomake(&form);
  form.show();
  const QSize koko = form.frameGeometry().size();
  EXPECT_NEAR(form.pos().x(), area.left() + (area.width() - koko.width()) / 2, 4);
  EXPECT_NEAR(form.pos().y(), area.top() + (area.height() - koko.height()) / 2, 4);
}

TEST(Windows, CentredInAndOverTheOwner) {
  QWidget owner;
  owner.setGeometry(0, 0, 400, 300);
  QWidget form(&owner);
  form.resize(100, 50);
  KeskitaLomakkeeseen(&owner, &form);
  EXPECT_EQ(form.pos(), QPoint(150, 125));
  KeskitaAsiakasalueelle(&owner, &form);
  EXPECT_EQ(form.pos(), QPoint(150, 125));
  form.resize(500, 400);
  KeskitaLomakkeeseen(&owner, &form);
  EXPECT_EQ(form.pos(), QPoint(0, 0));

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QWidget top;
  top.resize(300, 100);
  owner.move(screen.left() + screen.width() - 300, 40);
  KeskitaLomakkeenPaalle(&owner, &top);  // kept inside the screen's right edge
  EXPECT_EQ(top.pos(), QPoint(screen.left() + screen.width() - 300, 140));
  owner.move(-300, -200);
  KeskitaLomakkeenPaalle(&owner, &top);
  EXPECT_EQ(top.pos(), QPoint(0, 0));
}

// A dialog opens over the window it works on, or beside it when the user
// must still see that window; either way inside the work area.
TEST(Windows, OverOrBesideTheWindowItWorksOn) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget owner;
  owner.setGeometry(area.left() + 40, area.top() + 30, 300, 200);
  auto* part = new QWidget(&owner);
  part->setGeometry(200, 100, 100, 100);
  owner.show();
  const QRect ikkuna = owner.frameGeometry();
  const auto keskella = [](const QRect& r, const QWidget& w) {
    return QPoint(r.left() + (r.width() - w.width()) / 2, r.top() + (r.height() - w.height()) / 2);
  };

  QWidget form(&owner, Qt::Dialog);
  form.resize(100, 50);
  KeskitaLomake(&form);
  EXPECT_EQ(form.pos(), keskella(ikkuna, form));
  QWidget overPart(part, Qt::Dialog);
  overPart.resize(60, 40);
  KeskitaLomake(&overPart);
  EXPECT_EQ(overPart.pos(),
            keskella(QRect(part->mapToGlobal(QPoint(0, 0)), part->size()), overPart));
  // No parent: over the window that is open.
  QWidget orphan(nullptr, Qt::Dialog);
  orphan.resize(100, 50);
  QApplication::setActiveWindow(&owner);
  KeskitaLomake(&orphan);
  EXPECT_EQ(orphan.pos(), keskella(ikkuna, orphan));
  // Larger than the room left to the screen's edge: kept inside.
  form.resize(area.width() - 20, 100);
  KeskitaLomake(&form);
  EXPECT_EQ(form.pos().x(), area.left());

  // Beside it with the frame it will get, one like the owner's.
  QWidget beside(nullptr, Qt::Dialog);
  beside.resize(150, 120);
  const QSize kehyksineen = beside.size().grownBy(owner.windowHandle()->frameMargins());
  SijoitaViereen(&owner, &beside);
  EXPECT_EQ(beside.pos(), QPoint(ikkuna.right() + 1,
                                 ikkuna.top() + (ikkuna.height() - kehyksineen.height()) / 2));
  owner.move(area.left() + area.width() - ikkuna.width(), owner.y());
  SijoitaViereen(&owner, &beside);
  EXPECT_EQ(beside.pos().x(), owner.frameGeometry().left() - kehyksineen.width());
  owner.setGeometry(area);
  SijoitaViereen(&owner, &beside);
  EXPECT_EQ(beside.pos().x(), area.left() + area.width() - kehyksineen.width())
      << "at the edge, over the least";
  EXPECT_TRUE(area.contains(QRect(beside.pos(), kehyksineen)));
}

namespace {

// A window over the work area, wholly taken by its map part.
struct KokoRuudunKartta {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget owner;
  QWidget* kartta = new QWidget(&owner);
  KokoRuudunKartta() {
    owner.setGeometry(area);
    kartta->setGeometry(0, 0, area.width(), area.height());
    owner.show();
  }
};

}  // namespace

// A dialog that reports on figures of a map, or waits for one to be pointed,
// keeps off them: beside the map where there is room, else where it covers
// the least of what the map shows of them.
TEST(Windows, OffTheFiguresTheMapShows) {
  KokoRuudunKartta ruutu;
  const QRect area = ruutu.area;
  QWidget& owner = ruutu.owner;
  QWidget* kartta = ruutu.kartta;
  const QPoint o = kartta->mapToGlobal(QPoint());
  const auto nelio = [&](int x, int y, int w, int h) {
    return QPolygon(QRect(o + QPoint(x, y), QSize(w, h)));
  };
  const int w = area.width(), h = area.height();
  QWidget form(&owner, Qt::Dialog);
  form.resize(200, 150);
  const auto kehys = [&] { return QRect(form.pos(), form.frameGeometry().size()); };

  // Where it would go beside a map that fills the screen (its right edge):
  SijoitaViereen(kartta, &form);
  const QRect reunassa = kehys();
  const struct {
    const char* tapaus;
    std::vector<QPolygon> kuviot;
    QRect vapaa;  // the form lies inside this
  } tapaukset[] = {
      {"a figure where it goes beside the map", {QPolygon(reunassa)}, QRect(area)},
      {"figures all over but the bottom left corner",
       {nelio(0, 0, w, h - 160), nelio(210, h - 160, w - 210, 160)},
       QRect(area.left(), area.bottom() - 159, 210, 160)},
  };
  for (const auto& t : tapaukset) {
    SijoitaKuvioidenOhi(&form, kartta, t.kuviot);
    EXPECT_TRUE(area.contains(kehys())) << t.tapaus;
    EXPECT_TRUE(t.vapaa.contains(kehys())) << t.tapaus;
    for (const QPolygon& k : t.kuviot)
      EXPECT_FALSE(kehys().intersects(k.boundingRect())) << t.tapaus;
  }
  // No figures: beside the map.
  SijoitaViereen(kartta, &form);
  const QRect viereenTaysi = kehys();
  SijoitaKuvioidenOhi(&form, kartta, {});
  EXPECT_EQ(kehys(), viereenTaysi);
  // Only what the map shows counts: a smaller map with room beside it keeps
  // the form there though a figure beyond the map's edge lies under it.
  kartta->setGeometry(0, 0, w / 2, h);
  SijoitaViereen(kartta, &form);
  const QRect viereen = kehys();
  SijoitaKuvioidenOhi(&form, kartta,
                      {QPolygon(viereen.adjusted(10, 10, -10, -10)), nelio(0, 0, 20, 20)});
  EXPECT_EQ(kehys(), viereen);
}

// A box just shown that its window manager has not framed yet gets its
// frame round it where it was moved (without a window manager, under
// xvfb-run, it never does): the whole frame, title bar and all, keeps off
// the figures and inside the work area.
TEST(Windows, OffTheFiguresWithTheFrameStillToCome) {
  if (QGuiApplication::platformName() != u"xcb") GTEST_SKIP() << "needs an X server";
  KokoRuudunKartta ruutu;
  const QRect area = ruutu.area;
  const QPoint o = ruutu.kartta->mapToGlobal(QPoint());
  const int w = area.width(), h = area.height();
  QWidget form(&ruutu.owner, Qt::Dialog);
  form.resize(200, 150);
  form.show();
  QApplication::processEvents();
  const QMargins tulossa = ui::frameMargins(&form);
  ASSERT_GT(tulossa.top(), 0);
  const struct {
    const char* tapaus;
    QRect kuvio;  // the free rows are the rest of the screen
  } tapaukset[] = {
      {"free rows at the bottom", QRect(o, QSize(w, h - 200))},
      {"free rows at the top", QRect(o + QPoint(0, 200), QSize(w, h - 200))},
  };
  for (const auto& t : tapaukset) {
    SijoitaKuvioidenOhi(&form, ruutu.kartta, {QPolygon(t.kuvio)});
    QApplication::processEvents();
    const QRect kehys = form.geometry().marginsAdded(tulossa);
    EXPECT_FALSE(kehys.intersects(t.kuvio)) << t.tapaus << " at " << kehys.y();
    EXPECT_TRUE(area.contains(kehys)) << t.tapaus << " at " << kehys.y();
  }
}

// Where every spot covers some figure, the form goes over the part as far
// as it can from the figure the user is to point, whichever it is.
TEST(Windows, FarFromTheFigureToPointWhereNoSpotIsOffTheFigures) {
  KokoRuudunKartta ruutu;
  QWidget& owner = ruutu.owner;
  QWidget* kartta = ruutu.kartta;
  const QRect area = ruutu.area;
  const int puoli = area.width() / 2;
  const QRect vasen(area.topLeft(), QSize(puoli, area.height()));
  const QRect oikea(area.topLeft() + QPoint(puoli, 0), QSize(area.width() - puoli, area.height()));
  QWidget form(&owner, Qt::Dialog);
  form.resize(200, 150);
  const auto kehys = [&] { return QRect(form.pos(), form.frameGeometry().size()); };
  SijoitaKuvioidenOhi(&form, kartta, {QPolygon(vasen), QPolygon(oikea)}, QPolygon(oikea));
  EXPECT_FALSE(kehys().intersects(oikea));
  EXPECT_EQ(form.x(), area.left()) << "as far as it goes";
  SijoitaKuvioidenOhi(&form, kartta, {QPolygon(vasen), QPolygon(oikea)}, QPolygon(vasen));
  EXPECT_FALSE(kehys().intersects(vasen));
  // At the work area's right edge, with the frame it will get.
  EXPECT_GE(form.x() + form.width(), area.right() - 10) << "as far as it goes";
}

TEST(Windows, LoadedAndOwned) {
  EXPECT_FALSE(OnkoLadattu(nullptr));
  auto* form = new QWidget;
  EXPECT_TRUE(OnkoLadattu(form));
  delete form;
  EXPECT_FALSE(OnkoLadattu(form));  // the pointer is only compared

  QWidget main, former;
  auto* side = new QWidget(&former, Qt::Window);
  AsetaOmistaja(side, &main, true);
  EXPECT_EQ(side->parentWidget(), &main);
  EXPECT_TRUE(side->isWindow());
  AsetaOmistaja(side, &main, false);
  EXPECT_EQ(side->parentWidget(), &former);
  EXPECT_TRUE(side->isWindow());
}

TEST(Windows, FrameButtonsRemoved) {
  QWidget form;
  PoistaIkkunanPainikkeet(&form, true, false);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
  PoistaIkkunanPainikkeet(&form, false, true);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
}

// On an X server a shown window is placed by its inside until its window
// manager frames it (without one, under xvfb-run, it never does): a window
// kept at the top of the screen then would have its title bar above it.
TEST(Windows, KeptInsideWithRoomForTheFrameStillToCome) {
  if (QGuiApplication::platformName() != u"xcb") GTEST_SKIP() << "needs an X server";
  QWidget ikkuna;
  ikkuna.resize(400, 300);
  ikkuna.show();
  QApplication::processEvents();
  ikkuna.move(0, 0);
  QApplication::processEvents();
  PidaTyoalueella(&ikkuna);
  QApplication::processEvents();
  const QMargins kehys = ui::frameMargins(&ikkuna);
  ASSERT_GT(kehys.top(), 0);
  EXPECT_GE(ikkuna.geometry().top(), kehys.top());
  EXPECT_GE(ikkuna.geometry().left(), kehys.left());
  // Once in, it stays where it is.
  const QPoint paikka = ikkuna.pos();
  PidaTyoalueella(&ikkuna);
  EXPECT_EQ(ikkuna.pos(), paikka);
}

}  // namespace
