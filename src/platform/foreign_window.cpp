#include "platform/foreign_window.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/xcb_reply.h"

namespace velkor {

namespace {

// Qt's teardown would destroy a child window that the X server has already
// destroyed with its parent, and report the X error: nothing is kept, so the
// process ends here.
[[noreturn]] void Lost(xcb_window_t id, const char* what) {
    std::fprintf(stderr, "velkor: the window 0x%x %s\n", id, what);
    std::fflush(nullptr);
    std::_Exit(1);
}

// The other window's changes of size and its end, from the X server.
class Host : public QObject, public QAbstractNativeEventFilter {
public:
    Host(QWidget& window, xcb_connection_t* c, xcb_window_t id)
        : QObject(&window),
          window_(window),
          id_(id),
          own_(static_cast<xcb_window_t>(window.winId())) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        // Added to what this client already hears from it (Qt listens to
        // the root window too); any other client's choice is its own.
        const auto attributes =
            Own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
        if (!attributes) Lost(id, "does not exist");
        const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        if (Own(xcb_request_check(
                c, xcb_change_window_attributes_checked(c, id, XCB_CW_EVENT_MASK, &mask))))
            Lost(id, "does not exist");
        // From here on its end is heard; its size is read after that.
        const auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
        if (!geometry) Lost(id, "went away");
        Fit(geometry->width, geometry->height);
    }
    ~Host() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7F) {
            case XCB_CONFIGURE_NOTIFY: {
                const auto* change = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
                if (change->window == id_) Fit(change->width, change->height);
                break;
            }
            case XCB_DESTROY_NOTIFY: {
                // The children go first, the program's window among them.
                const auto* end = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
                if (end->window == id_ || end->window == own_) Lost(id_, "went away");
                break;
            }
        }
        return false;
    }

private:
    // The window's size is in Qt's pixels; it covers every pixel of the other.
    void Fit(int width, int height) {
        const double ratio = window_.windowHandle()->devicePixelRatio();
        window_.setGeometry(0, 0, static_cast<int>(std::ceil(width / ratio)),
                            static_cast<int>(std::ceil(height / ratio)));
    }

    QWidget& window_;
    xcb_window_t id_;
    xcb_window_t own_;
};

}  // namespace

bool OnX11() {
    return QGuiApplication::platformName() == "xcb";
}

void ShowInside(QWidget& window, std::optional<std::uint32_t> id) {
    xcb_connection_t* c = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    // A picture, not a program to steer: the other program keeps the keys
    // and the pointer, and no window manager takes the window as one of its
    // own when it is a child of the root window.
    window.setWindowFlags(window.windowFlags() | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint);
    const auto own = static_cast<xcb_window_t>(window.winId());
    const bool onRoot = !id;
    if (onRoot) {
        const auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, own), nullptr));
        id = geometry->root;
    }
    new Host(window, c, *id);
    window.windowHandle()->setParent(QWindow::fromWinId(*id));
    if (onRoot) {
        // Under every other window, as a picture on the root window is.
        const std::uint32_t below = XCB_STACK_MODE_BELOW;
        xcb_configure_window(c, own, XCB_CONFIG_WINDOW_STACK_MODE, &below);
    }
    window.show();
}

}  // namespace velkor
