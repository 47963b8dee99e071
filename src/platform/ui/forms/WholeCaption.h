// SPDX-License-Identifier: MIT
#pragma once
// Dialog captions kept whole: a window manager cuts a caption wider than its
// window's title bar ("Mille… — Ralvo"), and a small dialog laid out for its
// controls is often narrower than its caption.

class QWidget;

namespace ralvo::ui {

// The width a window needs for its caption as the title bar shows it: the
// title with the program's name Qt adds (" — Ralvo") in a bold title font,
// and room for the frame's icon and buttons.
int captionWidth(const QWidget* window);

// From now on every dialog about to be shown is made at least as wide as its
// caption needs, within the screen's work area, and kept centred where it
// was placed. Installed with the widget services.
void keepDialogCaptionsWhole();

}  // namespace ralvo::ui
