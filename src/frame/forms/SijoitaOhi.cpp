// SPDX-License-Identifier: MIT
#include "frame/forms/SijoitaOhi.h"

#include "platform/ui/forms/PlaceAside.h"

namespace ralvo {

// Hands the form and the parts on unchanged to the shared placing routine.
void SijoitaOsienOhi(QWidget* lomake, const std::vector<const QWidget*>& osat) {
  ui::placeAside(lomake, osat);
}

}  // namespace ralvo
