// What Qt does not say about a top-level window on X11: no taskbar entry.
#pragma once

class QWidget;

namespace velkor {

// Asks the desktop to leave the window out of its taskbar. Must run before
// the window is first shown; does nothing on other platforms.
void SkipTaskbar(QWidget& window);

}  // namespace velkor
