// SPDX-License-Identifier: MIT
#pragma once
// Waiting while the windows stay alive.

#include <QtGlobal>

namespace ralvo::ui {

// Milliseconds of a monotonic clock: differences of two readings are always
// the time that passed (no wrap-around, no jumps when the wall clock is set).
qint64 tickCount();

// Processes window events until `milliseconds` have passed since `startTick`
// (a tickCount() reading). Events are processed at least once, also when the
// time has already passed. The caller caps the time.
void processEventsUntil(qint64 startTick, qint64 milliseconds);

}  // namespace ralvo::ui
