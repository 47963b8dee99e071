// SPDX-License-Identifier: MIT
#pragma once
// The cache folder of a test program: a temporary folder of its own, so that
// no run writes the user's cache (a large background's levels).
#include <QFile>
#include <QTemporaryDir>

namespace ralvo::test {

inline void useTemporaryCacheFolder() {
  static QTemporaryDir dir;
  if (dir.isValid()) qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path()));
}

}  // namespace ralvo::test
