// SPDX-License-Identifier: MIT
#pragma once
// The tests run every benchmark once, briefly (RALVO_BENCH_SMOKE set by
// CTest), so that one that aborts fails them; the full runs leave it unset.
#include <cstdlib>

namespace bench {

inline bool smoke() {
  return std::getenv("RALVO_BENCH_SMOKE") != nullptr;
}
// The iterations of a full run, or one.
inline int runs(int n) {
  return smoke() ? 1 : n;
}

}  // namespace bench
