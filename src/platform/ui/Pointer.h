#pragma once
// The hourglass pointer shown while the program is busy.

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

}  // namespace ralvo::ui
