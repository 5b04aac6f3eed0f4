// What Qt does not say about a top-level window on X11, as the taskbar rule
// (rules/taskbar.h) needs it: Qt's full-screen state, read at each decision,
// the keyboard and what the window manager allows. Xfwm4, mutter and openbox
// leave windows that skip the taskbar out of their window switchers, and
// openbox gives the focus back only to windows in it.
#include "platform/native_window.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/xcb_reply.h"
#include "rules/taskbar.h"

namespace velkor {

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const auto reply = Own(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// ICCCM's state in WM_STATE, which a window manager sets on the windows it
// manages.
constexpr std::uint32_t kNormalState = 1;

// Follows the window manager without feeding it: a decision is taken on a
// change only (of WM_STATE, of Qt's full-screen state, of the keyboard), a
// request goes out only when it changes what was asked before, and nothing
// answers a rewrite of the same state, which some managers (jwm) make in
// answer to every request.
class Reach : public QObject, public QAbstractNativeEventFilter {
public:
    Reach(QWidget& window, xcb_connection_t* c)
        : QObject(&window),
          window_(window),
          c_(c),
          id_(static_cast<xcb_window_t>(window.winId())),
          wmState_(Atom(c, "WM_STATE")),
          netWmState_(Atom(c, "_NET_WM_STATE")),
          skipTaskbar_(Atom(c, "_NET_WM_STATE_SKIP_TASKBAR")),
          allowedActions_(Atom(c, "_NET_WM_ALLOWED_ACTIONS")),
          minimize_(Atom(c, "_NET_WM_ACTION_MINIMIZE")) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        window.installEventFilter(this);
    }
    ~Reach() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7F) {
            case XCB_PROPERTY_NOTIFY: {
                const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (change->window == id_ &&
                    (change->atom == wmState_ || change->atom == allowedActions_))
                    QTimer::singleShot(0, this, &Reach::Follow);
                break;
            }
            case XCB_FOCUS_IN:
            case XCB_FOCUS_OUT: {
                // Qt reports a loss of focus only after a while, and a
                // window manager looking for a window to give the focus to
                // may look before that. A keyboard grab (a window
                // switcher's cycle) moves no focus.
                const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
                if (focus->event == id_ && focus->mode != XCB_NOTIFY_MODE_GRAB &&
                    focus->mode != XCB_NOTIFY_MODE_UNGRAB)
                    FollowFocus();
                break;
            }
        }
        return false;
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) Decide();
        return false;
    }

private:
    // Both properties are read afresh: which of them the manager sets first
    // does not matter.
    void Follow() {
        const auto reply = Own(xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, id_, wmState_, wmState_, 0, 1), nullptr));
        const std::uint32_t state =
            reply && xcb_get_property_value_length(reply.get()) >= 4
                ? *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()))
                : 0;  // withdrawn
        // What the manager allows a window that skips the taskbar.
        if (skipping_ && state == kNormalState) {
            minimising_ = ReadMinimising(AllowedActions(), minimize_);
            Decide();
        }
        if (state == wmStateSeen_) return;
        wmStateSeen_ = state;
        // Taken over by a window manager, or restored: the manager may have
        // moved the keyboard away meanwhile.
        if (state == kNormalState) window_.activateWindow();
    }

    // None where the manager sets no list.
    std::optional<std::vector<xcb_atom_t>> AllowedActions() {
        const auto reply = Own(xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, id_, allowedActions_, XCB_ATOM_ATOM, 0, 64), nullptr));
        if (!reply || reply->type != XCB_ATOM_ATOM) return std::nullopt;
        const auto* actions = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        return std::vector<xcb_atom_t>(actions,
                                       actions + xcb_get_property_value_length(reply.get()) / 4);
    }

    void FollowFocus() {
        const auto reply = Own(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        keyboard_ = reply && reply->focus == id_;
        if (keyboard_) hadKeyboard_ = true;
        Decide();
    }

    void Decide() {
        // Until the keyboard first comes, the window is on its way to it.
        if (!hadKeyboard_) return;
        const bool skip = SkipsTaskbar(window_.windowState().testFlag(Qt::WindowFullScreen),
                                       keyboard_, minimising_);
        if (skip == skipping_) return;
        skipping_ = skip;
        SetSkipTaskbar(skip);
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
    xcb_atom_t wmState_, netWmState_, skipTaskbar_, allowedActions_, minimize_;
    std::uint32_t wmStateSeen_ = 0;  // the last WM_STATE read
    bool keyboard_ = false;          // the X input focus is on the window
    bool hadKeyboard_ = false;
    Minimising minimising_ = Minimising::Unsaid;  // while it skipped the taskbar
    bool skipping_ = true;  // as KeepWithinReach sets it before the window shows
};

// The X connection, or null on other platforms; the offscreen platform
// offers the interface too, with no connection.
xcb_connection_t* Connection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

bool Managed(QWidget& window) {
    xcb_connection_t* c = Connection();
    if (!c) return false;
    const xcb_atom_t wmState = Atom(c, "WM_STATE");
    const auto reply = Own(xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()), wmState, wmState, 0, 1),
        nullptr));
    return reply && reply->type == wmState;
}

void KeepWithinReach(QWidget& window) {
    xcb_connection_t* c = Connection();
    if (!c) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
    // It shows full screen and takes the keyboard: no button from the start.
    // Qt merges its own states into what it finds on the unmapped window.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(c);
    new Reach(window, c);
}

}  // namespace velkor
