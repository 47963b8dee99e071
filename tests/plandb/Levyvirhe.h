// SPDX-License-Identifier: MIT
#pragma once
// The message every failed plan read or write shows, first line only.

#include <QString>

namespace ralvo::test {

inline const QString kLevyvirhe =
    QStringLiteral("Levyvirhe. Tiedostoa ei pystytä lukemaan tai tallentamaan.");

}  // namespace ralvo::test
