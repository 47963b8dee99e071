// SPDX-License-Identifier: MIT
#pragma once
// The words of the warning of a field that holds at most `maximum`
// characters (ui::tooLong shows them in a box).

#include <QString>

namespace ralvo::ui {

QString tooLongText(int maximum);

}  // namespace ralvo::ui
