// SPDX-License-Identifier: MIT
#pragma once
// The toolbox's window services: the program help and the mouse pointer.

#include <optional>

class QWidget;

namespace ralvo {

// The help context of a window that does not give its own, by its name.
int ohjeKontekstiLomakkeelle(const QWidget* lomake);

// Opens the program help at the context (the form's own when not given).
// Errors are ignored.
void NaytaOhje(QWidget* lomake, std::optional<int> konteksti = std::nullopt);

// Moves the mouse pointer to a screen point given in twips.
void SiirraHiiri(int x, int y);

}  // namespace ralvo
