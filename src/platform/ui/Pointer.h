// SPDX-License-Identifier: MIT
#pragma once
// The hourglass pointer shown while the program is busy. This layer keeps
// count; the forms library installs what actually changes the pointer
// (platform/ui/forms/WidgetServices.h).

#include <functional>

namespace ralvo::ui {

// Shows the hourglass for the lifetime of the guard; guards nest.
class HourglassGuard {
 public:
  HourglassGuard();
  ~HourglassGuard();
  HourglassGuard(const HourglassGuard&) = delete;
  HourglassGuard& operator=(const HourglassGuard&) = delete;
};

// Plain switch for code that sets the hourglass in one handler and the
// normal pointer in another. Setting twice needs only one restore.
void setHourglass();
void restorePointer();
bool hourglassShown();

// What shows and hides the pointer: `push` for every hourglass taken, `pop`
// for every one given back. Null functions: only the count is kept.
struct PointerBackend {
  std::function<void()> push;
  std::function<void()> pop;
};
void setPointerBackend(PointerBackend backend);

}  // namespace ralvo::ui
