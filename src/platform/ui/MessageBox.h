// SPDX-License-Identifier: MIT
#pragma once
// The one place that shows message boxes. Every box of the program goes
// through showMessage(), so tests can install a handler that records the
// texts and answers from a script instead of waiting for a user. The box
// itself is drawn by a presenter that the forms library installs
// (platform/ui/forms/WidgetServices.h); this layer needs no widgets.

#include <QString>
#include <functional>

class QWidget;

namespace ralvo::ui {

// Button sets, in the order of the original runtime's constants.
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

enum class Icon { None, Critical, Question, Warning, Information };

// Answers carry the original runtime's numbers; callers compare against them.
enum Answer : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct Message {
  QString text;
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  QString title;          // empty: the application's title
  int helpContext = 0;    // non-zero adds an "Ohje" button opening that help page
  int defaultButton = 0;  // 0 first, 1 second, 2 third button
  // Every box blocks all of the program's windows while it is up; this
  // marks the ones that stand over the other programs too.
  bool systemModal = false;
  QWidget* parent = nullptr;
};

// Shows the box (or asks the installed handler) and returns the button pressed.
// A box given no parent belongs to the box owner in force, if any.
int showMessage(const Message& message);

// While alive, the boxes asked with no parent of their own belong to this
// window: a window that waits for the user without being modal, and is kept
// above the others, has its boxes above it rather than under it. The
// innermost one alive owns.
class BoxOwner {
 public:
  explicit BoxOwner(QWidget* owner);
  ~BoxOwner();
  BoxOwner(const BoxOwner&) = delete;
  BoxOwner& operator=(const BoxOwner&) = delete;

 private:
  QWidget* previous_;
};

// The owner in force, or null.
QWidget* boxOwner();

// While alive, a box asked for is shown only when `show` says so when it is
// asked; one not shown answers with its escape answer. Whoever knows whether
// the user is to hear of a step's troubles at all (the plan window's open,
// whose file check may find the file damaged) asks it here, at the box. The
// innermost one alive decides.
class ShowBoxesOnlyIf {
 public:
  explicit ShowBoxesOnlyIf(std::function<bool()> show);
  ~ShowBoxesOnlyIf();
  ShowBoxesOnlyIf(const ShowBoxesOnlyIf&) = delete;
  ShowBoxesOnlyIf& operator=(const ShowBoxesOnlyIf&) = delete;

 private:
  std::function<bool()> show_;
  ShowBoxesOnlyIf* outer_;
  friend int showMessage(const Message& message);
};
// How many boxes have been shown: whether a step told the user anything.
unsigned messagesShown();

// Shorthand for the common case.
int messageBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
               const QString& title = {}, int helpContext = 0);

// The title used when a message gives none.
QString applicationTitle();

// A handler replaces the real box (tests). Returns the previous handler.
using MessageHandler = std::function<int(const Message&)>;
MessageHandler setMessageHandler(MessageHandler handler);

// What draws the box when no handler is set. Without one (a program that
// has no windows) a box answers with its escape answer.
void setMessagePresenter(MessageHandler presenter);

// The answer of a box closed without a button: Cancel where there is one,
// else the only or last button.
int escapeAnswer(Buttons buttons);

// Opens help at a context; installed by the help window so that the box
// does not depend on it. A null opener makes the help button do nothing.
using HelpOpener = std::function<void(int context, QWidget* owner)>;
void setHelpOpener(HelpOpener opener);
void openHelp(int context, QWidget* owner);

// Plain beep (key filters refuse keys with one); silent until the forms
// library installs its beeper.
void beep();
void setBeeper(std::function<void()> beeper);

// A key a field refused for what it is, not for the room left (a decimal
// separator or a letter in a whole-number field): a beep, and the note
// saying why, which the field's key guard (platform/ui/forms/KeyFilterEdit.h)
// shows at the field. Never a box: the keys still being typed go on into
// the field, and the user sees why one did not.
void refuseKey(const QString& why);
// How many keys have been refused so, and the note of the last one.
unsigned keysRefused();
QString lastKeyRefusal();

}  // namespace ralvo::ui
