// The window's two ways of being shown: full screen without decorations, or a
// plain window that the window manager decorates and the user may move and
// resize, which has a taskbar button like any other.
#pragma once

#include <QObject>
#include <optional>

#include "rules/window_switch.h"

class QRect;
class QWidget;

namespace velkor {

// Shows the window as a plain window on the screen the user is looking at
// (see ScreenLookedAt); Qt's -qwindowgeometry, if given, then sets its place.
void ShowInWindowWhereLooked(QWidget& window);

// F11's requests (see WindowSwitch), made on the window once it is shown. The
// window system's answers are the window's spontaneous changes of state; an
// X11 window that no window manager manages gets none, and its requests are
// done when made, the next one once the events that came meanwhile (a burst
// of keys) are handled.
class ModeSwitch : public QObject {
public:
    ModeSwitch(QWidget& window, bool fullScreen);

    // F11.
    void Switch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Ask(std::optional<bool> fullScreen);

    QWidget& window_;
    WindowSwitch switch_;
};

// Decorations from the window manager for a plain window, from now on. In
// place: the window stays the same window for the window manager.
void Decorate(QWidget& window);

// Sets the window's size and place, keeping its state: Qt takes a change of
// size by hand for the end of full screen.
void SetGeometryKeepingState(QWidget& window, const QRect& geometry);

// Keeps the window within the size of all screens together, whatever size a
// window manager or a tool gives it: what no screen can show is never drawn,
// and the picture's memory stays bounded. Once it is shown.
void KeepWithinScreens(QWidget& window);

// The size and place of a plain window: two thirds of its screen's free area
// each way, centred on it (a Wayland compositor chooses the place itself).
void PlaceAsWindow(QWidget& window);

// To be called when the window has gone into or out of full screen, at its own
// request or by the window manager: out of full screen it is decorated (and
// stays so: full screen shows no decorations). Into a plain window (not
// maximised), it is also given a size and a place centred on its screen, so
// that it lies within the screen whoever ended full screen.
void FitToState(QWidget& window);

}  // namespace velkor
