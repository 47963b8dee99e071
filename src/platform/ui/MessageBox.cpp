// SPDX-License-Identifier: MIT
#include "platform/ui/MessageBox.h"

#include <QGuiApplication>

#include "platform/ui/PrintingNotice.h"

namespace ralvo::ui {
namespace {

// Sends the boxes asked for through showMessage(), which fills in an owner, asks the innermost
// condition, counts the box and lets the handler, else the presenter, answer. Handler, presenter,
// help opener and beeper sit in replaceable slots. Owners and conditions are scoped guards that
// each remember the one before, so they must end in reverse order of creation. Key refusals are
// kept apart: they beep and leave a note, without a box.
MessageHandler& handlerSlot() {
  static MessageHandler handler;
  return handler;
}

MessageHandler& presenterSlot() {
  static MessageHandler presenter;
  return presenter;
}

HelpOpener& helpSlot() {
  static HelpOpener opener;
  return opener;
}

std::function<void()>& beeperSlot() {
  static std::function<void()> beeper;
  return beeper;
}

}  // namespace

QString applicationTitle() {
  const QString name = QGuiApplication::applicationDisplayName();
  return name.isEmpty() ? QStringLiteral("Ralvo") : name;
}

MessageHandler setMessageHandler(MessageHandler handler) {
  MessageHandler previous = std::move(handlerSlot());
  handlerSlot() = std::move(handler);
  return previous;
}

void setMessagePresenter(MessageHandler presenter) {
  presenterSlot() = std::move(presenter);
}

void setHelpOpener(HelpOpener opener) {
  helpSlot() = std::move(opener);
}

void openHelp(int context, QWidget* owner) {
  if (helpSlot()) helpSlot()(context, owner);
}

int escapeAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return Ok;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel:
      return Cancel;
    // No Cancel in this set, so its last button answers, as No does for YesNo.
    case Buttons::AbortRetryIgnore:
      return Ignore;
    case Buttons::YesNo:
      return No;
  }
  return Ok;
}

namespace {
unsigned gShown = 0;
}  // namespace

unsigned messagesShown() {
  return gShown;
}

namespace {
QWidget*& ownerSlot() {
  static QWidget* owner = nullptr;
  return owner;
}
}  // namespace

BoxOwner::BoxOwner(QWidget* owner) : previous_(ownerSlot()) {
  ownerSlot() = owner;
}

BoxOwner::~BoxOwner() {
  ownerSlot() = previous_;
}

QWidget* boxOwner() {
  return ownerSlot();
}

namespace {
ShowBoxesOnlyIf* gCondition = nullptr;  // the innermost one alive
}  // namespace

ShowBoxesOnlyIf::ShowBoxesOnlyIf(std::function<bool()> show)
    : show_(std::move(show)), outer_(gCondition) {
  // Only the innermost condition is asked; an outer one has no say until this one ends.
  gCondition = this;
}

ShowBoxesOnlyIf::~ShowBoxesOnlyIf() {
  gCondition = outer_;
}

int showMessage(const Message& message) {
  // The copy has a parent, so the second call skips this branch and the recursion ends after one
  // step.
  if (!message.parent && ownerSlot()) {
    Message owned = message;
    owned.parent = ownerSlot();
    return showMessage(owned);
  }
  // Asked before the count, so a box not shown leaves messagesShown() unchanged and the printing
  // notice where it is.
  if (gCondition && !gCondition->show_()) return escapeAnswer(message.buttons);
  ++gShown;
  // Lives until the answer is returned, so a printing notice stays hidden while the handler or
  // presenter runs.
  const PrintingNoticeAside aside;
  if (handlerSlot()) return handlerSlot()(message);
  if (presenterSlot()) return presenterSlot()(message);
  // With neither installed nobody is asked, yet the box has been counted.
  return escapeAnswer(message.buttons);
}

int messageBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
               int helpContext) {
  Message m;
  m.text = text;
  m.buttons = buttons;
  m.icon = icon;
  m.title = title;
  m.helpContext = helpContext;
  return showMessage(m);
}

void beep() {
  if (beeperSlot()) beeperSlot()();
}

void setBeeper(std::function<void()> beeper) {
  beeperSlot() = std::move(beeper);
}

namespace {
struct KeyRefusals {
  unsigned count = 0;
  QString last;
};
KeyRefusals& keyRefusals() {
  static KeyRefusals r;
  return r;
}
}  // namespace

void refuseKey(const QString& why) {
  beep();
  KeyRefusals& r = keyRefusals();
  ++r.count;
  r.last = why;
}

unsigned keysRefused() {
  return keyRefusals().count;
}

QString lastKeyRefusal() {
  return keyRefusals().last;
}

}  // namespace ralvo::ui
