// SPDX-License-Identifier: MIT
#include "platform/ui/forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ralvo::ui {

// Converts between twips and pixels through one ratio, 1440 divided by the logical DPI of the
// chosen axis, so both directions agree; without a screen, or with a DPI of zero or less, the
// ratio falls back to 15.
double twipsPerPixel(Axis axis, const QWidget* widget) {
  const QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
  double dpi = 0;
  if (screen) dpi = axis == Axis::X ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
  return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double pixelsToTwips(double pixels, Axis axis, const QWidget* widget) {
  return pixels * twipsPerPixel(axis, widget);
}

double twipsToPixels(double twips, Axis axis, const QWidget* widget) {
  return twips / twipsPerPixel(axis, widget);
}

}  // namespace ralvo::ui
