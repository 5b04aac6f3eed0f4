// What Qt does not say about a top-level window on X11: no taskbar entry
// while it is full screen with the keyboard, an entry otherwise, so that the
// taskbar or the window switcher can bring it back; and the keyboard when a
// window manager takes it over (one that starts after the program) or
// restores it.
#pragma once

class QWidget;

namespace velkor {

// Must run before the window is first shown; does nothing on other platforms.
void KeepWithinReach(QWidget& window);

// Whether an X11 window manager manages the window now (it has set WM_STATE
// on it), and so answers its requests; false on other platforms.
bool Managed(QWidget& window);

}  // namespace velkor
