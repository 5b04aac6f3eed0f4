// What Qt does not say about a top-level window on X11: no taskbar entry
// while it is shown, yet a place in the window manager's focus order; an
// entry while it is minimised, so that the taskbar or the window switcher
// can bring it back; and the keyboard when a window manager takes it over,
// such as one that starts after the program.
#pragma once

class QWidget;

namespace velkor {

// Must run before the window is first shown; does nothing on other platforms.
void KeepWithinReach(QWidget& window);

}  // namespace velkor
