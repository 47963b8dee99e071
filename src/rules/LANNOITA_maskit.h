// SPDX-License-Identifier: MIT
#pragma once
// Allowed-fertilizer masks: the sallittuLohkolla flags of a catalogue as a
// text, one character per key from 1, "*" allowed and " " not. Masks save,
// store and put back the user's restriction around every temporary narrowing.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>
#include <vector>

#include "plandb/tLannoite.h"

namespace ralvo {

using tLannoitemaski = QString;

tLannoitemaski MuodostaSallittujenMaski(std::span<const tLannoite> luettelo = gLannoitteet);
// The fertilizers in stock, whether the user allowed them or not.
tLannoitemaski MuodostaVarastoMaski(std::span<const tLannoite> luettelo = gLannoitteet);
// The allowed fertilizers that keep within the support-scheme N and P limits.
tLannoitemaski MuodostaYmpEhtoMaski(std::int16_t nRaja, std::int16_t pRaja,
                                    std::span<const tLannoite> luettelo = gLannoitteet);

// Sets the flags of as many keys as both the mask and the catalogue reach;
// any character but a blank allows.
void AsetaSallitutMaskista(QStringView maski, std::span<tLannoite> luettelo = gLannoitteet);

// Rows whose flag is exactly -1, the placeholder row included.
std::int16_t LaskeSallitutLannoitteet(std::span<const tLannoite> luettelo = gLannoitteet);

// Takes the mask of the current flags and applies it again when it goes out
// of scope, so that whatever the work in between does to the flags, also
// when it throws, the user's restriction comes back unchanged.
class AllowedFlagsGuard {
 public:
  explicit AllowedFlagsGuard(std::vector<tLannoite>& luettelo = gLannoitteet)
      : m_luettelo(luettelo), m_talteen(MuodostaSallittujenMaski(luettelo)) {}
  ~AllowedFlagsGuard() { AsetaSallitutMaskista(m_talteen, m_luettelo); }
  AllowedFlagsGuard(const AllowedFlagsGuard&) = delete;
  AllowedFlagsGuard& operator=(const AllowedFlagsGuard&) = delete;

  const tLannoitemaski& talteen() const { return m_talteen; }

 private:
  std::vector<tLannoite>& m_luettelo;
  tLannoitemaski m_talteen;
};

}  // namespace ralvo
