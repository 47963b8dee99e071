// SPDX-License-Identifier: MIT
#pragma once
// The program's application object, with a last guard: an exception that an
// event handler lets reach Qt's event loop is caught there, logged with the
// object and event it came from, and handed to the escape handler (by
// default the common error report under the window's name); the program
// goes on with the next event.

#include <QApplication>
#include <exception>
#include <functional>

namespace ralvo::ui {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  // where: the window's name, then the receiving object and the event;
  // what and number: the error's description and number (0 for an
  // exception that is no ralvo::Error).
  using EscapeHandler = std::function<void(const QString& window, const QString& where,
                                           const QString& what, int number)>;
  // The handler until the next call; an empty one restores the default.
  static EscapeHandler setEscapeHandler(EscapeHandler handler);

  bool notify(QObject* receiver, QEvent* event) override;

  // What a command's handler caught is told as an exception reaching the
  // loop from the receiver: never dropped without a word.
  static void tellCaught(QObject* receiver, const std::exception& e);
};

}  // namespace ralvo::ui
