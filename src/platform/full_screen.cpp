#include "platform/full_screen.h"

#include <qpa/qplatformnativeinterface.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "xdg-shell-client-protocol.h"

namespace velkor {

namespace {

// The screen that a window shown now should cover, or null under Wayland.
QScreen* ScreenLookedAt() {
    if (QGuiApplication::platformName().startsWith("wayland")) return nullptr;
    if (QScreen* s = QGuiApplication::screenAt(QCursor::pos())) return s;
    return QGuiApplication::primaryScreen();
}

// Under Wayland a window whose output goes away lands on another one no
// longer full screen, for good (weston: below its panel, the banner off the
// output). Made again there once Qt has moved it to a screen that remains:
// hidden, its platform window is gone, and shown anew it is asked for full
// screen on that output.
void FollowOutputs(QWidget& window) {
    QObject::connect(qApp, &QGuiApplication::screenRemoved, &window, [&window](QScreen* gone) {
        if (window.screen() != gone) return;
        QTimer::singleShot(0, &window, [&window] {
            QScreen* s = window.screen();
            if (!s) return;
            window.hide();
            window.setGeometry(s->geometry());
            window.showFullScreen();
        });
    });
}

}  // namespace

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
    // already full screen. Until then it has the primary screen's size; on
    // an output of another size the move to that screen lays it out again.
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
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
    FollowOutputs(window);
}

}  // namespace velkor
