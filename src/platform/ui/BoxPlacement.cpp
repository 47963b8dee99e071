// SPDX-License-Identifier: MIT
#include "platform/ui/BoxPlacement.h"

#include <utility>

namespace ralvo::ui {
namespace {

// Keeps one program-wide placer; each guard moves the previous one into itself and back on
// destruction, so guards must end in reverse order of creation.
BoxPlacer& placementSlot() {
  static BoxPlacer place;
  return place;
}

}  // namespace

BoxPlacement::BoxPlacement(BoxPlacer place) : previous_(std::move(placementSlot())) {
  placementSlot() = std::move(place);
}

BoxPlacement::~BoxPlacement() {
  placementSlot() = std::move(previous_);
}

const BoxPlacer& boxPlacement() {
  return placementSlot();
}

}  // namespace ralvo::ui
