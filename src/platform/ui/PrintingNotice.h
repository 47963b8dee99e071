// SPDX-License-Identifier: MIT
#pragma once
// The printing-in-progress notice ("Tulostus kesken, odota.") while a print
// goes straight to the printer. Guards nest: the notice shows once for the
// outermost one. A question asked meanwhile (a message box, a file name)
// puts it aside, so nothing waits under it.

#include <functional>

namespace ralvo::ui {

class PrintingNoticeGuard {
 public:
  PrintingNoticeGuard();
  ~PrintingNoticeGuard();
  PrintingNoticeGuard(const PrintingNoticeGuard&) = delete;
  PrintingNoticeGuard& operator=(const PrintingNoticeGuard&) = delete;
};

// Hides a shown notice for its lifetime and shows it again at its end.
class PrintingNoticeAside {
 public:
  PrintingNoticeAside();
  ~PrintingNoticeAside();
  PrintingNoticeAside(const PrintingNoticeAside&) = delete;
  PrintingNoticeAside& operator=(const PrintingNoticeAside&) = delete;

 private:
  bool hidden_ = false;
};

bool printingNoticeShown();

// What shows and closes the notice. Null functions: only the count is kept.
struct PrintingNoticeBackend {
  std::function<void()> show;
  std::function<void()> hide;
};
void setPrintingNoticeBackend(PrintingNoticeBackend backend);

}  // namespace ralvo::ui
