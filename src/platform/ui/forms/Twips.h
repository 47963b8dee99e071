// SPDX-License-Identifier: MIT
#pragma once
// Twips (1/1440 inch), the unit the program's layout figures are given in,
// and pixels, which Qt works in. The ratio comes from the screen's logical
// DPI: 15 twips per pixel at 96 DPI.

class QWidget;

namespace ralvo::ui {

enum class Axis { X, Y };

// Twips per pixel on the widget's screen (the primary screen without one).
double twipsPerPixel(Axis axis = Axis::X, const QWidget* widget = nullptr);
double pixelsToTwips(double pixels, Axis axis = Axis::X, const QWidget* widget = nullptr);
double twipsToPixels(double twips, Axis axis = Axis::X, const QWidget* widget = nullptr);

}  // namespace ralvo::ui
