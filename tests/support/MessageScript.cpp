// SPDX-License-Identifier: MIT
#include "support/MessageScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace ralvo::test {

namespace {
// Takes over the program's message boxes while a script lives. The constructor installs a handler
// that leads to answer(), which records the box, then uses the oldest queued answer, then the
// first button if acceptAll is on, and otherwise ends the process. The destructor reports answers
// left over.
int firstButton(ui::Buttons b) {
  switch (b) {
    case ui::Buttons::Ok:
    case ui::Buttons::OkCancel: return ui::Ok;
    case ui::Buttons::AbortRetryIgnore: return ui::Abort;
    case ui::Buttons::YesNoCancel:
    case ui::Buttons::YesNo: return ui::Yes;
    case ui::Buttons::RetryCancel: return ui::Retry;
  }
  return ui::Ok;
}
}  // namespace

void failOnUnexpectedMessage(const ui::Message& m) {
  ADD_FAILURE() << "unexpected message box: " << m.text.toStdString();
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::fprintf(stderr, "[  FAILED  ] %s.%s ended at the unexpected message box\n",
               test ? test->test_suite_name() : "?", test ? test->name() : "?");
  // _Exit writes out no buffers, so without this the failure text could be lost.
  std::fflush(nullptr);
  std::_Exit(1);
}

MessageScript::MessageScript() {
  previous_ = ui::setMessageHandler([this](const ui::Message& m) { return answer(m); });
}

MessageScript::~MessageScript() {
  // The installed handler holds a pointer to this object, so it must be replaced before the object
  // goes.
  ui::setMessageHandler(std::move(previous_));
  EXPECT_TRUE(queue_.empty()) << queue_.size() << " scripted answer(s) were never used";
}

MessageScript& MessageScript::then(int a) {
  queue_.push_back(a);
  return *this;
}

QStringList MessageScript::texts() const {
  QStringList out;
  for (const ui::Message& m : shown_) out << m.text;
  return out;
}

int MessageScript::answer(const ui::Message& m) {
  shown_.append(m);
  if (!queue_.empty()) {
    const int a = queue_.front();
    queue_.pop_front();
    return a;
  }
  if (!acceptAll_) failOnUnexpectedMessage(m);
  return firstButton(m.buttons);
}

}  // namespace ralvo::test
