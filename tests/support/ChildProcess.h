// SPDX-License-Identifier: MIT
#pragma once
// Runs a test's body in a forked child and reaps it: the one way the tests
// start a child that answers with its exit code (as an ordinary user, under
// a resource limit, as another copy of the program).

#include <functional>

namespace ralvo::test {

struct ChildSetup {
  // Runs in the child before the body; false ends the child at once with
  // the code notPrepared.
  std::function<bool()> prepare;
  int notPrepared = 255;
  // The child's code when the body throws.
  int threw = 254;
};

// The child's exit code (the body's answer, or one of the setup's codes), or
// -1 when no child could be started or it did not exit (a signal ended it).
// The wait goes on through signals that interrupt it, so the child has
// finished whatever it wrote before the caller's next step.
int runInChild(const std::function<int()>& body, const ChildSetup& setup = {});

// For a child: from now on no thread of this process can start, as when the
// limit of its tasks is reached (clone3 answers ENOSYS, so the C library
// clones, and a clone of a thread EAGAIN). False when the filter could not
// be set.
bool forbidThreads();

}  // namespace ralvo::test
