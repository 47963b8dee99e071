// SPDX-License-Identifier: MIT
#pragma once
// Names each case of a parameterised test by its `nimi`, every character a
// test name may not hold made '_': without it a case is named by the bytes of
// its value, which change from build to build.

#include <cctype>
#include <string>

namespace ralvo::test {

struct NimenMukaan {
  template <class Info>
  std::string operator()(const Info& info) const {
    std::string nimi = info.param.nimi;
    for (char& c : nimi)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return nimi;
  }
};

}  // namespace ralvo::test
