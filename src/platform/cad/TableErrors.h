// SPDX-License-Identifier: MIT
#pragma once
// The runtime's error numbers that a drawing table's read and write report,
// and the error of a table that could not be made.

#include <QString>

#include "platform/Error.h"

namespace ralvo::cad::tablefile {

// Error numbers of the runtime: file not found, bad file format, disk error.
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrBadFormat = 321;
inline constexpr int kErrWrite = 75;

// What the memory or the library a table is made with refused.
inline Error cannotMakeTable() {
  return Error(kErrWrite, QStringLiteral("Karttataulua ei voitu muodostaa."));
}

}  // namespace ralvo::cad::tablefile
