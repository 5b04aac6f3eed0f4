// What the program needs before it can show anything: a window system that
// Qt can reach (an X display that opens, a Wayland compositor that takes
// connections), a scale factor that leaves a window to show, a screen with
// enough colours to draw on, and room for the thread that Qt starts when the
// window first shows. Each check that fails prints one line on stderr.
#pragma once

#include <memory>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace velkor {

// The display check's own X connection, held until Qt has made its own: an
// X server that resets when its last client leaves (Xvfb, or Xorg without
// -noreset) would otherwise reset in between, under Qt's connection. Null
// when no platform that Qt will try needed one.
using HeldDisplay = std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)>;

// Before the application exists, since Qt aborts when it can reach no window
// system. platform and display are the values of -platform and -display, or
// empty. Nothing when none of the platforms that Qt will try can be reached.
std::optional<HeldDisplay> ReachWindowSystem(const std::string& platform,
                                             const std::string& display);

// Before the application exists: a QT_SCALE_FACTOR that is not a positive,
// finite number is removed from the environment, with a line saying so.
void DropUnusableScaleFactor();

// After the application exists: a primary screen at least 15 bits deep.
bool ScreenUsable();

// After the application exists: whether one more thread can start now.
bool ThreadStarts();

}  // namespace velkor
