// SPDX-License-Identifier: MIT
#pragma once
// Names of plan versions: a letter A to Z, "_" and the plan's base name, in
// the plan's own folder (A_TILA.s90, B_TILA.s90 ...).

#include <QString>

namespace ralvo {

// The next free version name of the plan: the first letter A to Z whose file
// does not exist (its extension in any case). A version's version takes the
// same base. The name after the letter is at most 29 characters. No, without
// a message, when all 26 exist.
bool UusiVersionNimi(const QString& suunnitelma, QString& uusiPolku);

}  // namespace ralvo
