// SPDX-License-Identifier: MIT
// The last guard: an exception that an event handler lets reach the event
// loop is reported and logged with where it came from, the program goes on,
// and in a test it fails the test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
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
