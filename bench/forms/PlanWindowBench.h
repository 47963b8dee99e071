// SPDX-License-Identifier: MIT
#pragma once
// What the window benchmarks on an open plan share: the plan window with its
// plan, made at first use and gone before the application is (a window that
// outlived it crashed the program at its exit), and the report previews the
// run opens.
#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FirstPaint.h"
#include "WindowBenchApp.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/report/forms/ReportPreview.h"

namespace bench {

template <class Window>
std::unique_ptr<Window>& windowHolder() {
  static std::unique_ptr<Window> w;
  return w;
}

template <class Window>
Window& window() {
  if (!windowHolder<Window>()) windowHolder<Window>() = std::make_unique<Window>();
  return *windowHolder<Window>();
}

// Runs the benchmarks of main(); the window goes before the application.
template <class Window>
int runWindowBenchmarks(int argc, char** argv) {
  WindowBenchApp app(argc, argv);
  const int status = app.run();
  windowHolder<Window>().reset();
  return status;
}

// Opens the plan in the plan window; one that fails or lists other than
// `parcels` ends the run.
inline void openInPlanWindow(const QString& path, int parcels) {
  if (!ralvo::frmLannoitus::VanhaLannoituslomake(path)) std::abort();
  if (ralvo::frmLannoitus::nykyinen()->lista()->count() != parcels) std::abort();
}

// The previews on screen, once each has painted its page view (a repaint()
// before the platform shows a window paints nothing).
inline std::vector<ralvo::report::ReportPreview*> paintedPreviews() {
  std::vector<ralvo::report::ReportPreview*> out;
  std::vector<QWidget*> views;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<ralvo::report::ReportPreview*>(w); p && p->isVisible()) {
      out.push_back(p);
      views.push_back(p->findChild<QWidget*>(QStringLiteral("pageView")));
      if (!views.back()) std::abort();
    }
  waitForFirstPaints(views);
  return out;
}

// Closes the previews and deletes them as the event loop would; their pages.
inline double closePreviews(const std::vector<ralvo::report::ReportPreview*>& shown) {
  double pages = 0;
  for (auto* p : shown) {
    pages += double(p->document().pages.size());
    p->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return pages;
}

}  // namespace bench
