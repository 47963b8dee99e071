// SPDX-License-Identifier: MIT
#pragma once
// A full disk for one write: the body runs in a forked child whose files may
// not grow past `bytes` (RLIMIT_FSIZE, SIGXFSZ ignored, so a write past the
// limit fails with EFBIG as one on a full disk fails with ENOSPC); and short
// memory for one run the same way.

#include <functional>

namespace ralvo::test {

// The child's exit code (the body's answer; 101 when it threw), or -1 when
// it did not exit.
int runWithFileSizeLimit(long bytes, const std::function<int()>& body);

// Memory for one run, the same way: the child's address space may grow by
// `bytes` beyond what it holds at the fork (RLIMIT_AS), so that an
// allocation past that throws.
int runWithAddressSpaceLimit(long bytes, const std::function<int()>& body);

// In the body: the disk has room again (the limit is lifted).
void liftFileSizeLimit();

// In the body: the disk is full again from here on (files may not grow past
// `bytes`).
void setFileSizeLimit(long bytes);

}  // namespace ralvo::test
