// SPDX-License-Identifier: MIT
#pragma once
// The preview window of a report: its pages one under another, zoom, print
// and save as PDF. It opens maximised under the title it is given and blocks
// the windows under it until closed, so it is usable while the caller's own
// modal window waits for it.

#include <QWidget>
#include <memory>

#include "platform/report/Document.h"

class QComboBox;
class QScrollArea;

namespace ralvo::report {

class PageView;

class ReportPreview : public QWidget {
  Q_OBJECT
 public:
  ReportPreview(std::shared_ptr<const Document> doc, const QString& title,
                QWidget* parent = nullptr);
  const Document& document() const { return *doc_; }
  double zoom() const;
  void setZoom(double zoom);

 private:
  void luoKontrollit();
  void tulosta();
  void tallennaPdf();
  void varoita(const QString& text);

  std::shared_ptr<const Document> doc_;
  PageView* view_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
};

// Opens the preview (deleted when closed) and returns at once.
ReportPreview* showPreview(Document doc, const QString& title);

// Connects report::Job's preview and printer destinations to these windows
// and the print service; called once at start-up.
void installReportOutputs();

}  // namespace ralvo::report
