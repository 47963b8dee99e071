#pragma once
// A full disk for one write: the body runs in a forked child whose files may
// not grow past `bytes` (RLIMIT_FSIZE, SIGXFSZ ignored, so a write past the
// limit fails with EFBIG as one on a full disk fails with ENOSPC).

#include <functional>

namespace ralvo::test {

// The child's exit code (the body's answer), or -1 when it did not exit.
int runWithFileSizeLimit(long bytes, const std::function<int()>& body);

// In the body: the disk has room again (the limit is lifted).
void liftFileSizeLimit();

// In the body: the disk is full again from here on (files may not grow past
// `bytes`).
void setFileSizeLimit(long bytes);

}  // namespace ralvo::test
