// SPDX-License-Identifier: MIT
#pragma once
// Stands in for the user's browser while alive: records every address the
// program hands over and answers with `result`.

#include <QList>
#include <QUrl>

#include "platform/ui/Shell.h"

namespace ralvo::test {

class RecordingBrowser {
 public:
  RecordingBrowser() {
    previous_ = ui::setUrlLauncher([this](const QUrl& u) {
      opened << u;
      return result;
    });
  }
  ~RecordingBrowser() { ui::setUrlLauncher(std::move(previous_)); }
  RecordingBrowser(const RecordingBrowser&) = delete;
  RecordingBrowser& operator=(const RecordingBrowser&) = delete;

  QList<QUrl> opened;
  bool result = true;

 private:
  ui::UrlLauncher previous_;
};

}  // namespace ralvo::test
