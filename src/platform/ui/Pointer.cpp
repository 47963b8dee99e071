// SPDX-License-Identifier: MIT
#include "platform/ui/Pointer.h"

namespace ralvo::ui {
namespace {

// Counts hourglasses taken and given back and passes each change to the backend; guards and the
// plain switch share one count, to which the switch adds at most one.
bool plainHourglass = false;
int depth = 0;

PointerBackend& backendSlot() {
  static PointerBackend backend;
  return backend;
}

void push() {
  ++depth;
  if (backendSlot().push) backendSlot().push();
}

void pop() {
  // Keeps the count from going below zero, which would make a later push leave hourglassShown()
  // false.
  if (depth == 0) return;
  --depth;
  if (backendSlot().pop) backendSlot().pop();
}

}  // namespace

HourglassGuard::HourglassGuard() {
  push();
}

HourglassGuard::~HourglassGuard() {
  pop();
}

void setHourglass() {
  if (plainHourglass) return;
  plainHourglass = true;
  push();
}

void restorePointer() {
  if (!plainHourglass) return;
  plainHourglass = false;
  pop();
}

bool hourglassShown() {
  return depth > 0;
}

void setPointerBackend(PointerBackend backend) {
  backendSlot() = std::move(backend);
}

}  // namespace ralvo::ui
