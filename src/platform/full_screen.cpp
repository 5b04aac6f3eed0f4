#include "platform/full_screen.h"

#include <qpa/qplatformnativeinterface.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstring>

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

// A compositor may offer no shell that Qt can use (weston's fullscreen-shell)
// or one that shows nothing by itself (ivi-shell without its controller):
// the window is then never shown, and Qt says nothing or only warns. Past a
// bound far beyond any start, the program says so and ends.
void EndIfNeverShown(QWidget& window) {
    QTimer::singleShot(std::chrono::seconds(5), &window, [&window] {
        if (window.windowHandle()->isExposed()) return;
        std::fputs(
            "velkor: the Wayland compositor did not show the window within 5 s "
            "(it may offer no xdg-shell)\n",
            stderr);
        QCoreApplication::exit(1);
    });
}

// The window's xdg_toplevel, or null under another shell (Qt hands out its
// shell surface under that name whatever the shell).
xdg_toplevel* Toplevel(QWidget& window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    void* surface =
        native ? native->nativeResourceForWindow("xdg_toplevel", window.windowHandle()) : nullptr;
    if (!surface ||
        std::strcmp(wl_proxy_get_class(static_cast<wl_proxy*>(surface)), "xdg_toplevel") != 0)
        return nullptr;
    return static_cast<xdg_toplevel*>(surface);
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
    EndIfNeverShown(window);
    xdg_toplevel* toplevel = Toplevel(window);
    if (!toplevel) {
        window.showFullScreen();  // another shell: Qt's own request
        return;
    }
    xdg_toplevel_set_fullscreen(toplevel, nullptr);
    FollowOutputs(window);
}

}  // namespace velkor
