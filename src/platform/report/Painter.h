// SPDX-License-Identifier: MIT
#pragma once
// One painter for the preview, the printer and PDF: draws a page of the page
// model with the painter's origin at the paper's top left corner.

#include <QFont>
#include <QString>

#include "platform/report/Document.h"

class QPainter;

namespace ralvo::report {

// Fonts are sized and measured in hundredths of a millimetre, whatever the
// device: the layout measured on no screen or printer matches every output.
inline constexpr double kFontUnitsPerMm = 100;
QFont toQFont(const FontSpec& spec);

// Draws the page; pixelsPerMm maps millimetres to the painter's device units.
void paintPage(QPainter& painter, const PageList& pages, size_t page, double pixelsPerMm);

// Writes the document to a PDF file. Throws ralvo::Error kOutputFailed.
void writePdf(const Document& doc, const QString& path);

}  // namespace ralvo::report
