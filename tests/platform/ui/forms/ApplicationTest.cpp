// SPDX-License-Identifier: MIT
// The last guard: an exception that an event handler lets reach the event
// loop is reported and logged with where it came from, the program goes on,
// and in a test it fails the test. The program's style: list rows with room
// for the marks above a capital.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "platform/Error.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/Application.h"
#include "support/MessageScript.h"

using namespace ralvo;

namespace {

// Clicks the button from the event loop, then lets a later event run; true
// when that event ran.
bool clickFromTheEventLoop(QPushButton* button) {
  bool later = false;
  QTimer::singleShot(0, button, [button] { button->click(); });
  QTimer::singleShot(0, button, [&later] { later = true; });
  QElapsedTimer waited;
  waited.start();
  while (!later && waited.elapsed() < 5000) QCoreApplication::processEvents();
  return later;
}

// A window "Kartta" whose button throws what it is given.
struct Window {
  QWidget window;
  QPushButton* button = new QPushButton(&window);
  explicit Window(std::function<void()> fault) {
    window.setWindowTitle(QStringLiteral("Kartta"));
    button->setObjectName(QStringLiteral("cmdAsetaMitat"));
    QObject::connect(button, &QPushButton::clicked, std::move(fault));
  }
};

void anExceptionInATest() {
  Window w([] { throw std::runtime_error("bad"); });
  clickFromTheEventLoop(w.button);
}

}  // namespace

TEST(Application, AnExceptionReachingTheEventLoopIsReportedLoggedAndThenTheProgramGoesOn) {
  ASSERT_NE(dynamic_cast<ui::Application*>(QCoreApplication::instance()), nullptr);
  static QStringList logged;
  logged.clear();
  const QtMessageHandler previousLog = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
  // The program's own handler: the common error report.
  const ui::Application::EscapeHandler testsOwn = ui::Application::setEscapeHandler({});
  test::MessageScript script;
  script.acceptAll();
  Window w([] {
    ui::setHourglass();
    throw Error(61, QStringLiteral("Tiedostoa pelto.dbf ei voitu kirjoittaa"));
  });
  const bool wentOn = clickFromTheEventLoop(w.button);
  EXPECT_FALSE(ui::hourglassShown()) << "the handler's hourglass stayed";
  ui::Application::setEscapeHandler(testsOwn);
  qInstallMessageHandler(previousLog);
  EXPECT_TRUE(wentOn);
  EXPECT_EQ(script.texts(),
            QStringList{QStringLiteral("Virhe ohjelman toiminnassa lomakkeella 'Kartta'. \n"
                                       "Kuvaus: Tiedostoa pelto.dbf ei voitu kirjoittaa\n"
                                       "Virheen numero:  61\n"
                                       "Toiminto jäi kesken.")});
  ASSERT_EQ(logged.size(), 1);
  EXPECT_TRUE(logged[0].contains(QStringLiteral("QPushButton 'cmdAsetaMitat'")))
      << logged[0].toStdString();
  EXPECT_TRUE(logged[0].contains(QStringLiteral("Tiedostoa pelto.dbf ei voitu kirjoittaa")));
}

TEST(Application, AnExceptionReachingTheEventLoopFailsTheRunningTest) {
  EXPECT_NONFATAL_FAILURE(anExceptionInATest(),
                          "an exception reached the event loop from QPushButton 'cmdAsetaMitat'");
}

// A list row shows the marks above a capital whole, at every size: the row
// of "ÅÄÖÜÉ" holds as much ink as the same text in a row made tall enough
// for anything. (At some sizes the marks reach past the font's ascent, and
// the clip of a row one line tall cut them off.)
TEST(Application, AListRowShowsTheMarksAboveACapitalWhole) {
  const QString capitals = QStringLiteral("ÅÄÖÜÉ ÅÄÖÜÉ");
  QListWidget list;
  list.setFocusPolicy(Qt::NoFocus);
  list.addItem(capitals);
  list.addItem(capitals);
  list.resize(500, 400);
  list.show();
  const auto ink = [&](int row) {
    const QRect r = list.visualItemRect(list.item(row));
    const QImage image =
        list.viewport()->grab(r).toImage().convertToFormat(QImage::Format_Grayscale8);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
  };
  QFont font = list.font();
  int reaching = 0;  // sizes whose marks reach past the ascent
  for (int px = 6; px <= 40; ++px) {
    SCOPED_TRACE(px);
    font.setPixelSize(px);
    const QFontMetricsF fm(font);
    reaching += -fm.tightBoundingRect(capitals).top() > fm.ascent();
    list.setFont(font);
    list.item(1)->setSizeHint(QSize(400, 4 * px));
    QCoreApplication::processEvents();
    ASSERT_GT(ink(1), 0);
    EXPECT_EQ(ink(0), ink(1)) << "row height " << list.visualItemRect(list.item(0)).height();
  }
  EXPECT_GT(reaching, 0) << font.family().toStdString()
                         << ": no size whose marks reach past its ascent, nothing shown";
}
