// SPDX-License-Identifier: MIT
#pragma once
// Every test starts from the state the program starts with: the program's
// and the plan's state are reset before each test, and no error is left
// standing from the test before.

#include <gtest/gtest.h>

#include "plandb/State.h"
#include "platform/Error.h"

namespace ralvo::test {

class StateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    programState().reset();
    planState().reset();
    clearCurrentError();
  }
};

inline void resetStateBeforeEachTest() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new StateReset);
}

}  // namespace ralvo::test
