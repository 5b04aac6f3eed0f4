// What Qt does not say about a top-level window on X11: no taskbar entry,
// yet still a place in the window manager's focus order.
#pragma once

class QWidget;

namespace velkor {

// Asks the desktop to leave the window out of its taskbar, without losing
// the keyboard for good when another window closes. Must run before the
// window is first shown; does nothing on other platforms.
void SkipTaskbar(QWidget& window);

}  // namespace velkor
