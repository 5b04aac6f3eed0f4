#include "platform/full_screen.h"

#include <qpa/qplatformnativeinterface.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/window_mode.h"
#include "xdg-shell-client-protocol.h"

namespace velkor {

QScreen* ScreenLookedAt() {
    if (QGuiApplication::platformName().startsWith("wayland")) return nullptr;
    if (QScreen* s = QGuiApplication::screenAt(QCursor::pos())) return s;
    return QGuiApplication::primaryScreen();
}

void ShowFullScreenWhereLooked(QWidget& window) {
    if (QScreen* s = ScreenLookedAt()) {
        window.setScreen(s);
        window.setGeometry(s->geometry());
        window.showFullScreen();
        return;
    }
    // Qt 6.4 asks xdg-shell for full screen on the output of the window's
    // screen, the primary one before it first shows. The window is shown
    // unasked instead and the request made here without an output; the
    // compositor answers both with one configure, so the first frame is
    // already full screen. Until then it has a plain window's size, which
    // Qt keeps as the size to come back to when full screen ends (F11).
    PlaceAsWindow(window);
    window.show();
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* toplevel = native ? static_cast<xdg_toplevel*>(native->nativeResourceForWindow(
                                  "xdg_toplevel", window.windowHandle()))
                            : nullptr;
    if (!toplevel) {
        window.showFullScreen();  // another shell: Qt's own request
        return;
    }
    xdg_toplevel_set_fullscreen(toplevel, nullptr);
}

}  // namespace velkor
