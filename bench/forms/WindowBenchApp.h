// SPDX-License-Identifier: MIT
#pragma once
// The application of a window benchmark: the offscreen platform unless
// QT_QPA_PLATFORM names another (a display), the widget services and report
// outputs, and a run in which any message box ends the
// benchmark (it would wait for a user).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/report/forms/ReportPreview.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/forms/WidgetServices.h"

class WindowBenchApp {
 public:
  WindowBenchApp(int& argc, char** argv)
      : argc_(argc), argv_(argv), app_(setOffscreen(argc), argv) {
    ralvo::ui::installWidgetServices();
    ralvo::report::installReportOutputs();
  }

  // Any message box ends the run: it would wait for a user.
  static void abortOnMessageBoxes() {
    ralvo::ui::setMessageHandler([](const ralvo::ui::Message& m) -> int {
      std::fprintf(stderr, "message box: %s\n", qPrintable(m.text));
      std::abort();
    });
  }

  int run() {
    abortOnMessageBoxes();
    benchmark::Initialize(&argc_, argv_);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }

 private:
  static int& setOffscreen(int& argc) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
  }
  int& argc_;
  char** argv_;
  QApplication app_;
};
