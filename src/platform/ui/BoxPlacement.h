// SPDX-License-Identifier: MIT
#pragma once
// Where message boxes show: while a placement is alive, the boxes shown are
// placed by it once their size is known (it gets the box), rather than over
// their owner: beside what they ask about, which then stays in sight.

#include <functional>

class QWidget;

namespace ralvo::ui {

using BoxPlacer = std::function<void(QWidget* box)>;

// The innermost one alive places.
class BoxPlacement {
 public:
  explicit BoxPlacement(BoxPlacer place);
  ~BoxPlacement();
  BoxPlacement(const BoxPlacement&) = delete;
  BoxPlacement& operator=(const BoxPlacement&) = delete;

 private:
  BoxPlacer previous_;
};

// The placement in force, or empty.
const BoxPlacer& boxPlacement();

}  // namespace ralvo::ui
