// SPDX-License-Identifier: MIT
#pragma once
// Boxes the plan window's dialogs show over themselves.

#include <QString>

class QWidget;

namespace ralvo {

// A warning box owned by the dialog.
void varoitusLomakkeelle(QWidget* lomake, const QString& teksti);

}  // namespace ralvo
