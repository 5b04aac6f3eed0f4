// Where the window first goes full screen: on the screen the user is looking
// at. Where the platform knows the pointer (X11, the offscreen platform of the
// tests) that is the screen with the pointer, else the primary one. Under
// Wayland a client knows neither, so the compositor is asked for full screen
// on no output in particular and puts it where it sees fit (weston: on the
// output with the keyboard focus or the pointer); there the window follows
// its output (see full_screen.cpp).
#pragma once

class QScreen;
class QWidget;

namespace velkor {

// Whether Qt runs on one of its Wayland platforms ("wayland", "wayland-egl").
bool OnWayland();

// The screen that a window shown now should go to, or null under Wayland.
QScreen* ScreenLookedAt();

// Shows the window full screen there, with the geometry set first: without a
// window manager a full-screen request alone leaves the default size.
void ShowFullScreenWhereLooked(QWidget& window);

}  // namespace velkor
