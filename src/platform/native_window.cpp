#include "platform/native_window.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace velkor {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Own(T* reply) {
    return Reply<T>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const auto reply = Own(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// ICCCM's states in WM_STATE, which a window manager sets on the windows it
// manages.
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

// Follows WM_STATE on the window: iconic, it asks for a taskbar entry;
// normal (taken over by a window manager, or restored), it gives the entry up
// again and asks for the keyboard, since the manager may have moved it away.
class Reach : public QObject, public QAbstractNativeEventFilter {
public:
    Reach(QWidget& window, xcb_connection_t* c)
        : QObject(&window),
          window_(window),
          c_(c),
          id_(static_cast<xcb_window_t>(window.winId())),
          wmState_(Atom(c, "WM_STATE")),
          netWmState_(Atom(c, "_NET_WM_STATE")),
          skipTaskbar_(Atom(c, "_NET_WM_STATE_SKIP_TASKBAR")) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Reach() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->window == id_ && change->atom == wmState_ &&
            change->state == XCB_PROPERTY_NEW_VALUE)
            QTimer::singleShot(0, this, &Reach::Follow);
        return false;
    }

private:
    void Follow() {
        const auto reply = Own(xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, id_, wmState_, wmState_, 0, 1), nullptr));
        if (!reply || xcb_get_property_value_length(reply.get()) < 4) return;
        const std::uint32_t state =
            *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        if (state == kIconicState) {
            SetSkipTaskbar(false);
        } else if (state == kNormalState) {
            SetSkipTaskbar(true);
            window_.activateWindow();
        }
    }

    // A managed window's states are changed by asking its manager.
    void SetSkipTaskbar(bool skip) {
        const auto geometry = Own(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, id_), nullptr));
        if (!geometry) return;
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = id_;
        request.type = netWmState_;
        request.data.data32[0] = skip ? 1 : 0;  // add or remove
        request.data.data32[1] = skipTaskbar_;
        request.data.data32[3] = 1;  // asked by the application itself
        xcb_send_event(c_, 0, geometry->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(c_);
    }

    QWidget& window_;
    xcb_connection_t* c_;
    xcb_window_t id_;
    xcb_atom_t wmState_, netWmState_, skipTaskbar_;
};

}  // namespace

void KeepWithinReach(QWidget& window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    // The offscreen platform offers the interface too, with no connection.
    xcb_connection_t* c = x11->connection();
    if (!c) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    // Openbox neither cycles to nor gives the focus back to a window that
    // skips the taskbar, unless it is modal; modal with no parent window
    // holds back no other window.
    const xcb_atom_t states[] = {Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 Atom(c, "_NET_WM_STATE_MODAL")};
    if (state == XCB_ATOM_NONE || states[0] == XCB_ATOM_NONE || states[1] == XCB_ATOM_NONE) return;
    // Qt merges its own states into what it finds on the unmapped window.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(c);
    new Reach(window, c);
}

}  // namespace velkor
