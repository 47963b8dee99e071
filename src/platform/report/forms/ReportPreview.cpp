// SPDX-License-Identifier: MIT
// The report's preview window: pages, zoom, print and save as PDF.
#include "platform/report/forms/ReportPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "platform/Error.h"
#include "platform/report/Painter.h"
#include "platform/report/forms/PrintService.h"
#include "platform/ui/MessageBox.h"

namespace ralvo::report {

// Draws the pages at the zoom: 1.0 is the paper's size on the screen.
class PageView : public QWidget {
 public:
  // doc_ must be set before setZoom, which counts its pages. The call is needed although zoom_ is
  // already 1.0, because it gives the widget its size.
  PageView(std::shared_ptr<const Document> doc, QWidget* parent)
      : QWidget(parent), doc_(std::move(doc)) {
    setObjectName(QStringLiteral("pageView"));
    setZoom(1.0);
  }

  double zoom() const { return zoom_; }
  // Sizes the widget to hold the pages in one column with a gap around each. For three upright A4
  // pages at 96 dpi and zoom 1.0 a page is 793 by 1122 whole pixels, so the widget is 793 + 24 =
  // 817 wide and 3 * (1122 + 12) + 12 = 3414 high.
  void setZoom(double z) {
    zoom_ = z;
    const QSizeF page = pageSize();
    const int n = int(doc_->pages.size());
    setFixedSize(int(page.width()) + 2 * kGap, n * (int(page.height()) + kGap) + kGap);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.fillRect(event->rect(), QColor(128, 128, 128));
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF page = pageSize();
    for (size_t i = 0; i < doc_->pages.size(); ++i) {
      // The step between pages must stay the same as in setZoom, or the last page would not fit
      // the widget. With pages 1122 high the second one starts at 12 + 1134 = 1146.
      const QRectF r(kGap, kGap + double(i) * (int(page.height()) + kGap), page.width(),
                     page.height());
      // Only pages that touch the exposed area are painted, so scrolling a long report does not
      // redraw all of it.
      if (!r.intersects(event->rect())) continue;
      p.fillRect(r, Qt::white);
      p.save();
      p.translate(r.topLeft());
      // Keeps a page's items off the grey gap and the neighbouring pages. The clip and the shift
      // are undone by restore() before the next page.
      p.setClipRect(QRectF(QPointF(0, 0), r.size()));
      paintPage(p, doc_->pages, i, pxPerMm());
      p.restore();
    }
  }

 private:
  static constexpr int kGap = 12;
  // At 96 dpi a millimetre is about 3.78 pixels at zoom 1.0 and twice that at 2.0.
  double pxPerMm() const { return zoom_ * logicalDpiX() / 25.4; }
  QSizeF pageSize() const {
    return {doc_->setup.width * pxPerMm(), doc_->setup.height * pxPerMm()};
  }

  std::shared_ptr<const Document> doc_;
  double zoom_ = 1.0;
};

ReportPreview::ReportPreview(std::shared_ptr<const Document> doc, const QString& title,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), doc_(std::move(doc)) {
  setObjectName(QStringLiteral("ReportPreview"));
  setWindowTitle(title);
  // Closing the window deletes it, so it must be made with new, and a pointer to it is dead after
  // the close.
  setAttribute(Qt::WA_DeleteOnClose);
  luoKontrollit();
}

// Builds the button bar above the scrolled pages. The signals are connected last, when view_ and
// zoomBox_ both exist, since the zoom handler uses the two.
void ReportPreview::luoKontrollit() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(6, 6, 6, 0);
  auto button = [&](const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    bar->addWidget(b);
    return b;
  };
  QPushButton* print = button("cmdTulosta", QStringLiteral("Tulosta"));
  QPushButton* pdf = button("cmdTallennaPdf", QStringLiteral("Tallenna PDF"));
  zoomBox_ = new QComboBox(this);
  zoomBox_->setObjectName(QStringLiteral("cmbZoom"));
  // Each entry carries its factor as data, 75 % as 0.75; the zoom handler and setZoom go by that
  // and not by the label.
  for (int z : {50, 75, 100, 125, 150, 200})
    zoomBox_->addItem(QStringLiteral("%1 %").arg(z), z / 100.0);
  // Index 2 is 100 %, matching the zoom a new PageView starts with. Nothing is connected yet, so
  // this does not reach for view_ before it is made.
  zoomBox_->setCurrentIndex(2);
  bar->addWidget(new QLabel(QStringLiteral("Koko:"), this));
  bar->addWidget(zoomBox_);
  auto* pages = new QLabel(QStringLiteral("Sivuja %1").arg(doc_->pages.size()), this);
  pages->setObjectName(QStringLiteral("lblSivuja"));
  bar->addWidget(pages);
  bar->addStretch();
  // Made after the stretch, which pushes it to the far end of the bar, away from the other
  // buttons.
  QPushButton* close = button("cmdSulje", QStringLiteral("Sulje"));
  layout->addLayout(bar);

  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  view_ = new PageView(doc_, scroll_);
  scroll_->setWidget(view_);
  layout->addWidget(scroll_);

  connect(print, &QPushButton::clicked, this, [this] { tulosta(); });
  connect(pdf, &QPushButton::clicked, this, [this] { tallennaPdf(); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(zoomBox_, &QComboBox::currentIndexChanged, this,
          [this](int i) { view_->setZoom(zoomBox_->itemData(i).toDouble()); });
}

// Asks the view and not the box, because a zoom that is not on the list reaches only the view.
double ReportPreview::zoom() const {
  return view_->zoom();
}
void ReportPreview::setZoom(double zoom) {
  // 1.25 is found at index 3 and goes through the box, whose change signal passes it on. 0.9 gives
  // -1 and is set on the view alone, while the box keeps its entry.
  const int i = zoomBox_->findData(zoom);
  if (i >= 0)
    zoomBox_->setCurrentIndex(i);
  else
    view_->setZoom(zoom);
}

void ReportPreview::varoita(const QString& text) {
  // Modal to the preview, whatever window is active: its "Sulje" waits for
  // the box, and the windows under the preview stay blocked.
  ui::Message m;
  m.text = text;
  m.icon = ui::Icon::Warning;
  m.parent = this;
  ui::showMessage(m);
}

void ReportPreview::tulosta() {
  // printDocument reports failures in its result. A cancelled print is not ok either, but the user
  // chose it, so it gets no warning.
  const Result r = printDocument(*doc_, this);
  if (!r.ok && !r.cancelled)
    varoita(QStringLiteral("Tulostus ei onnistunut.\n%1").arg(r.description));
}

void ReportPreview::tallennaPdf() {
  // The same question as a print to a PDF: the report's name in the last folder.
  const QString path = askPdfFor(this, doc_->title);
  // An empty path means the user cancelled, and nothing is written.
  if (path.isEmpty()) return;
  try {
    // Unlike printDocument, this tells of a failure by throwing, so the warning is shown from the
    // catch.
    writePdf(*doc_, path);
  } catch (const Error& e) {
    varoita(e.description());
  }
}

// Returns at once, with the window still open. The window takes over the document, and the caller
// must not delete the window or rely on the pointer after it is closed.
ReportPreview* showPreview(Document doc, const QString& title) {
  // Parented to the modal window that waits (if any), so it is not blocked by it.
  auto* w = new ReportPreview(std::make_shared<const Document>(std::move(doc)), title,
                              QApplication::activeModalWidget());
  // Set before the window is shown, as Qt does not apply a change of modality to a visible window.
  w->setWindowModality(Qt::ApplicationModal);
  // The whole work area first, as the screen-sized preview was, so that it
  // fills the screen also where no window manager maximises it.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    w->setGeometry(screen->availableGeometry());
  w->showMaximized();
  return w;
}

// Connects the report outputs to these windows. The preview's result says only that the window was
// opened, since showPreview does not wait for it to close. The printer output ignores the title it
// is given: printDocument names the job by doc.title.
void installReportOutputs() {
  setPreviewOutput([](Document doc, const QString& title) {
    showPreview(std::move(doc), title);
    return Result{};
  });
  setPrinterOutput([](const Document& doc, const QString&) {
    return printDocument(doc, QApplication::activeModalWidget());
  });
}

}  // namespace ralvo::report
