// SPDX-License-Identifier: MIT
#pragma once
// Runs a body as an ordinary user, for what root is allowed anyway (writing
// a read-only file): the test's own user, or user 65534 when the tests run
// as root.

#include <QString>
#include <functional>

namespace ralvo::test {

// The body runs in a forked child; its answer is the child's exit code, or
// -1 when the child did not exit (or could not drop root).
int runAsOrdinaryUser(const std::function<int()>& body);

// Makes the file or folder the ordinary user's own (nothing unless root).
void giveToOrdinaryUser(const QString& path);

}  // namespace ralvo::test
