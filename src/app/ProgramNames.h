// SPDX-License-Identifier: MIT
#pragma once
// The names the program gives itself: the application's name, shown name and
// version, and the id of its menu entry, which ties its windows to the entry
// (a panel or dock shows them under the entry's name and icon).

namespace ralvo {

// On X11 Qt gives every window the class of the application's name, which
// the entry's StartupWMClass names; on Wayland the desktop file name is the
// windows' app id.
void setProgramNames();

}  // namespace ralvo
