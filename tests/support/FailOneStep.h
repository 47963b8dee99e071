// SPDX-License-Identifier: MIT
#pragma once
// A full disk at one step of the file writes: the n-th step (the Renamed
// notices not counted) fails with ENOSPC while the object lives.

#include <cerrno>
#include <optional>

#include "platform/DiskSteps.h"

namespace ralvo::test {

class FailOneStep {
 public:
  using Step = files::testing::Step;
  explicit FailOneStep(int n) {
    files::testing::setStepHook([this, n](Step s) {
      if (s == Step::Renamed) ++renamed_;
      if (s == Step::Renamed || ++steps_ != n) return 0;
      failed_ = s;
      renamedBefore_ = renamed_;
      return ENOSPC;
    });
  }
  ~FailOneStep() { files::testing::setStepHook({}); }
  FailOneStep(const FailOneStep&) = delete;
  FailOneStep& operator=(const FailOneStep&) = delete;

  // The steps met so far.
  int steps() const { return steps_; }
  // The step failed, if it was met.
  std::optional<Step> failed() const { return failed_; }
  // The renames done before it.
  int renamedBefore() const { return renamedBefore_; }

 private:
  int steps_ = 0, renamed_ = 0, renamedBefore_ = 0;
  std::optional<Step> failed_;
};

}  // namespace ralvo::test
