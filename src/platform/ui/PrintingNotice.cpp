// SPDX-License-Identifier: MIT
#include "platform/ui/PrintingNotice.h"

namespace ralvo::ui {
namespace {

// Counts nested printing guards and calls the backend when the notice is to appear or go, which
// depends on both the count and whether it is put aside.
int depth = 0;
bool aside = false;

PrintingNoticeBackend& backendSlot() {
  static PrintingNoticeBackend backend;
  return backend;
}

void show() {
  if (backendSlot().show) backendSlot().show();
}

void hide() {
  if (backendSlot().hide) backendSlot().hide();
}

}  // namespace

PrintingNoticeGuard::PrintingNoticeGuard() {
  if (depth++ == 0 && !aside) show();
}

PrintingNoticeGuard::~PrintingNoticeGuard() {
  if (--depth == 0 && !aside) hide();
}

PrintingNoticeAside::PrintingNoticeAside() {
  // A nested aside leaves hidden_ false, so only the one that hid the notice can bring it back.
  if (depth == 0 || aside) return;
  aside = hidden_ = true;
  hide();
}

PrintingNoticeAside::~PrintingNoticeAside() {
  if (!hidden_) return;
  aside = false;
  // Printing may have ended meanwhile; then the notice stays hidden.
  if (depth > 0) show();
}

bool printingNoticeShown() {
  return depth > 0 && !aside;
}

void setPrintingNoticeBackend(PrintingNoticeBackend backend) {
  backendSlot() = std::move(backend);
}

}  // namespace ralvo::ui
