// Another program's X window that the program draws in: a screen saver's
// (XScreenSaver names it in XSCREENSAVER_WINDOW), a preview pane's, or the
// root window. The program's window goes inside it as a child of its size,
// follows its size, and takes no keys or pointer; nothing of the other
// window is changed, and nothing is raised. When the other window does not
// exist, or goes away, the run ends at once with one line and status 1.
#pragma once

#include <cstdint>
#include <optional>

class QWidget;

namespace velkor {

// Whether Qt runs on X11, the one platform where another program's window
// can be drawn in.
bool OnX11();

// Shows window inside the X window with that id, or at the bottom of the
// root window of its screen when there is none. Only under X11.
void ShowInside(QWidget& window, std::optional<std::uint32_t> id);

}  // namespace velkor
