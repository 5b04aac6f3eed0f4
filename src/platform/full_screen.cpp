#include "platform/full_screen.h"

#include <qpa/qplatformnativeinterface.h>

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstring>

#include "platform/window_mode.h"
#include "xdg-shell-client-protocol.h"

namespace velkor {

bool OnWayland() {
    return QGuiApplication::platformName().startsWith("wayland");
}

QScreen* ScreenLookedAt() {
    if (OnWayland()) return nullptr;
    if (QScreen* s = QGuiApplication::screenAt(QCursor::pos())) return s;
    return QGuiApplication::primaryScreen();
}

namespace {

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

// Whether the compositor offers a global of that interface, from a registry
// of our own on a queue of our own, so that none of Qt's events is handled
// meanwhile.
bool Offers(const char* interface) {
    auto* display = static_cast<wl_display*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
    if (!display) return false;
    struct Search {
        const char* interface;
        bool found = false;
    } search{interface};
    static const wl_registry_listener listener = {
        [](void* data, wl_registry*, std::uint32_t, const char* name, std::uint32_t) {
            auto* s = static_cast<Search*>(data);
            s->found = s->found || std::strcmp(name, s->interface) == 0;
        },
        [](void*, wl_registry*, std::uint32_t) {}};
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* own = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(own), queue);
    wl_registry* registry = wl_display_get_registry(own);
    wl_registry_add_listener(registry, &listener, &search);
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(own);
    wl_event_queue_destroy(queue);
    return search.found;
}

// Qt 6.4 asks xdg-shell for full screen on the output of the window's
// screen as Qt last knew it, the primary one before the window first shows.
// The window is shown unasked instead and the request made here, on the
// output of s, or with none (where the compositor sees fit) when s is null;
// the compositor answers both with one configure, so the first frame is
// already full screen. Until then it has a plain window's size, which Qt
// keeps as the size to come back to when full screen ends (F11). False
// under a shell other than xdg-shell, where Qt's own request is made.
bool ShowAndAskFullScreen(QWidget& window, QScreen* s) {
    PlaceAsWindow(window);
    // Qt asks for the compositor's own decorations (xdg-decoration) only for
    // a window decorated when it is made, and full screen shows none: made
    // frameless, a plain window (F11) had Qt's title bar beneath sway's.
    // Only where they are offered: mutter moves a decorated window to the
    // other output that it passes as it brings its workspace back.
    if (Offers("zxdg_decoration_manager_v1")) Decorate(window);
    window.show();
    xdg_toplevel* toplevel = Toplevel(window);
    if (!toplevel) {
        window.showFullScreen();
        return false;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    xdg_toplevel_set_fullscreen(
        toplevel,
        s ? static_cast<wl_output*>(native->nativeResourceForScreen("output", s)) : nullptr);
    return true;
}

// Hidden, the window loses its platform window; shown on s, it gets one made
// at the scale of s, full screen on that output.
void Remake(QWidget& window, QScreen* s) {
    window.hide();
    window.setScreen(s);
    ShowAndAskFullScreen(window, s);
}

bool FullScreen(const QWidget& window) {
    return window.windowState().testFlag(Qt::WindowFullScreen);
}

// Under Wayland the compositor says where the window is only once it shows,
// and the window was made for the primary screen. Moved to an output of
// another scale, it keeps being painted at the old one, for good, when its
// size in pixels is the same as before (Qt 6.4; sway, with a 3840x2160
// output at scale 2 and a 2560x1440 one at scale 1: the plain window on the
// first, two thirds of 1920x1080, is as large in pixels as the full screen
// on the second; the strip twice as tall, no banner). So a full-screen
// window that the compositor has made as large as an output of another scale
// and of another size than the one it was made for is made again there, at
// that scale. Outputs of one size at two scales differ in pixels, and Qt
// paints a move between them right; a window made anew would show on the
// workspace in view, and mutter passes the window over its other output as
// it brings its workspace back. A window whose output goes away lands on
// another one no longer full screen, for good (weston: below its panel, the
// banner off the output): it is made again where Qt has moved it. A plain
// window (F11) is left to the compositor, which moves it as the user drags.
class OutputFollower : public QObject {
public:
    explicit OutputFollower(QWidget& window) : QObject(&window), window_(window) {
        MadeFor(window.screen());
        connect(window.windowHandle(), &QWindow::screenChanged, this, &OutputFollower::Follow);
        window.installEventFilter(this);
        connect(qApp, &QGuiApplication::screenRemoved, this, [this](QScreen* gone) {
            // Read now: the compositor may end full screen next.
            if (window_.screen() != gone || !FullScreen(window_)) return;
            QTimer::singleShot(0, this, [this] {
                if (QScreen* s = window_.screen()) RemakeOn(s);
            });
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) Follow();
        return false;
    }

private:
    // On a change of output or of size, whichever the compositor sends first.
    void Follow() {
        if (!Moved()) return;
        // Once the move has been handled everywhere.
        QTimer::singleShot(0, this, [this] {
            if (Moved()) RemakeOn(window_.screen());
        });
    }

    bool Moved() const {
        const QScreen* s = window_.screen();
        return s && FullScreen(window_) && s->devicePixelRatio() != ratio_ &&
               window_.size() == s->geometry().size() && s->geometry().size() != size_;
    }

    void RemakeOn(QScreen* s) {
        MadeFor(s);
        Remake(window_, s);
    }

    void MadeFor(const QScreen* s) {
        ratio_ = s->devicePixelRatio();
        size_ = s->geometry().size();
    }

    QWidget& window_;
    // The scale and size of the output the window was made for.
    double ratio_ = 1;
    QSize size_;
};

}  // namespace

void ShowFullScreenWhereLooked(QWidget& window) {
    if (QScreen* s = ScreenLookedAt()) {
        window.setScreen(s);
        window.setGeometry(s->geometry());
        window.showFullScreen();
        return;
    }
    const bool xdgShell = ShowAndAskFullScreen(window, nullptr);
    if (xdgShell) new OutputFollower(window);
}

}  // namespace velkor
