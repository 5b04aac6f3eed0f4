#include "platform/window_mode.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/full_screen.h"

namespace velkor {

namespace {

void SetDecorated(QWidget& window, bool decorated) {
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::FramelessWindowHint, !decorated);
    if (flags == window.windowFlags()) return;
    // In place: QWidget::setWindowFlags hides the window and shows it anew,
    // which a window manager takes for a new window.
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
}

}  // namespace

void PlaceAsWindow(QWidget& window) {
    const QRect free = window.screen()->availableGeometry();
    QRect place(QPoint(0, 0), free.size() * 2 / 3);
    place.moveCenter(free.center());
    window.setGeometry(place);
}

void ShowInWindowWhereLooked(QWidget& window) {
    if (QScreen* s = ScreenLookedAt()) window.setScreen(s);
    SetDecorated(window, true);
    PlaceAsWindow(window);
    window.show();
}

void ShowFullScreenHere(QWidget& window) {
    // Without an X11 window manager a full-screen request alone leaves the
    // size. Under Wayland the compositor sizes it, and Qt keeps the size the
    // window has now for when it leaves full screen.
    if (!OnWayland()) window.setGeometry(window.screen()->geometry());
    window.showFullScreen();
}

void FitToState(QWidget& window) {
    const Qt::WindowStates state = window.windowState();
    // Under Wayland Qt draws no decorations on a full-screen window, and
    // taking them away and back would shrink the size it keeps for after.
    const bool decorated = !(state & Qt::WindowFullScreen) || OnWayland();
    SetDecorated(window, decorated);
    if (state == Qt::WindowNoState) PlaceAsWindow(window);
}

}  // namespace velkor
