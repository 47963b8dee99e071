// SPDX-License-Identifier: MIT
// A page of the page model drawn with any painter: preview, printer or PDF.
#include "platform/report/Painter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "platform/Error.h"
#include "platform/FileErrors.h"
#include "platform/TempSweep.h"
#include "platform/WholeWrite.h"
#include "platform/report/ReportErrors.h"

namespace ralvo::report {

QFont toQFont(const FontSpec& spec) {
  QFont f(spec.family);
  f.setPixelSize(std::max(1, int(std::lround(spec.size * 25.4 / 72 * kFontUnitsPerMm))));
  f.setBold(spec.bold);
  f.setItalic(spec.italic);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

void paintPage(QPainter& painter, const PageList& pages, size_t page, double pixelsPerMm) {
  painter.save();
  painter.scale(pixelsPerMm / kFontUnitsPerMm, pixelsPerMm / kFontUnitsPerMm);
  const double u = kFontUnitsPerMm;
  painter.setBrush(Qt::NoBrush);
  // Equal fonts share one index, so a change of index is a change of font.
  std::uint32_t current = 0;
  bool haveFont = false;
  for (const StoredItem& s : pages.stored(page)) {
    const ItemStyle& it = pages.style(s.style);
    switch (it.kind) {
      case PageItem::Kind::Text: {
        if (!haveFont || current != it.font) {
          painter.setFont(toQFont(pages.fonts()[it.font]));
          current = it.font;
          haveFont = true;
        }
        painter.setPen(Qt::black);
        const int align = (it.align == Align::Right    ? Qt::AlignRight
                           : it.align == Align::Center ? Qt::AlignHCenter
                                                       : Qt::AlignLeft) |
                          Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
        // Text wider than its box is cut at the box, as the layout measured.
        painter.save();
        painter.setClipRect(QRectF(it.x * u, s.y * u, it.w * u, it.h * u));
        painter.drawText(QRectF(it.x * u, s.y * u, it.w * u, it.h * u), align, pages.text(s));
        painter.restore();
        break;
      }
      case PageItem::Kind::Line:
        painter.setPen(QPen(Qt::black, std::max(it.lineWidth, 0.05) * u));
        painter.drawLine(QPointF(it.x * u, s.y * u), QPointF((it.x + it.w) * u, (s.y + it.h) * u));
        break;
      case PageItem::Kind::Box:
        painter.setPen(QPen(Qt::black, std::max(it.lineWidth, 0.05) * u));
        painter.drawRect(QRectF(it.x * u, s.y * u, it.w * u, it.h * u));
        break;
    }
  }
  painter.restore();
}

void writePdf(const Document& doc, const QString& path) {
  // Made in memory and written as a whole: a full disk leaves no cut PDF.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  QPdfWriter writer(&pdf);
  writer.setResolution(600);
  writer.setCreator(QStringLiteral("Ralvo"));
  writer.setTitle(doc.title);
  writer.setPageLayout(QPageLayout(
      QPageSize(QPageSize::A4),
      doc.setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&writer))
    throw Error(kOutputFailed, QStringLiteral("PDF-tiedostoa ei voitu kirjoittaa: %1").arg(path));
  const double pxPerMm = writer.resolution() / 25.4;
  for (size_t i = 0; i < doc.pages.size(); ++i) {
    if (i) writer.newPage();
    paintPage(painter, doc.pages, i, pxPerMm);
  }
  if (!painter.end())
    throw Error(kOutputFailed, QStringLiteral("PDF-tiedostoa ei voitu kirjoittaa: %1").arg(path));
  // A folder the user chose: what a killed write left there is swept first.
  files::sweepTempFilesBeside(path);
  if (const int err = files::writeWhole(path, pdf.data()))
    throw Error(kOutputFailed, QStringLiteral("PDF-tiedostoa ei voitu kirjoittaa: %1. %2")
                                   .arg(path, files::causeText(err)));
}

}  // namespace ralvo::report
