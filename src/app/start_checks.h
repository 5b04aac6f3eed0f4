// What the program needs before it can show anything: platforms that Qt
// has, a window system that Qt can reach (an X display that opens, a Wayland
// compositor that takes connections), the descriptors to run on it, a scale
// factor that leaves a window to show, a screen with enough colours to draw
// on, and room for the thread that Qt starts when the window first shows.
// Each check that fails prints one line on stderr.
#pragma once

#include <memory>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace velkor {

// The display check's own X connection, held until Qt has made its own: an
// X server that resets when its last client leaves (Xvfb, or Xorg without
// -noreset) would otherwise reset in between, under Qt's connection. Null
// when the platform reached is not X, and when the server has room for one
// client only (then it has others, and Qt needs that room).
using HeldDisplay = std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)>;

// The platform that Qt will reach first, by its name, and the display held.
struct WindowSystem {
    std::string platform;
    HeldDisplay display;
};

// Before the application exists, since Qt aborts on a platform it does not
// have: whether each platform named (by -platform's value when not empty,
// else QT_QPA_PLATFORM) is one of the plugins Qt would find, with pluginPath
// the value of -platformpluginpath or empty.
bool PlatformsKnown(const std::string& platform, const std::string& pluginPath);

// Before the application exists, since Qt aborts when it can reach no window
// system. platform and display are the values of -platform and -display, or
// empty. Nothing when none of the platforms that Qt will try can be reached.
std::optional<WindowSystem> ReachWindowSystem(const std::string& platform,
                                              const std::string& display);

// Before the application exists: whether the descriptor limit leaves enough
// to run on the platform reached (without them the window can stop
// answering, Esc included).
bool EnoughDescriptors(const std::string& platform);

// Before the application exists: a QT_SCALE_FACTOR that is a number outside
// 0.01 to 100 (or nan) is removed from the environment, with a line saying so.
void DropUnusableScaleFactor();

// After the application exists: a primary screen at least 15 bits deep.
bool ScreenUsable();

// After the application exists: whether one more thread can start now.
bool ThreadStarts();

}  // namespace velkor
