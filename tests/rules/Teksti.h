// SPDX-License-Identifier: MIT
#pragma once
// Texts shared by the limit tests: the tables hold UTF-8 literals.

#include <QString>

namespace ralvo::test {

inline QString u8(const char* s) {
  return QString::fromUtf8(s);
}

// What a limit function leaves in a text it was given but did not set.
inline constexpr const char* kAlku = "<given>";

}  // namespace ralvo::test
