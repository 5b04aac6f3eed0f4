#include "platform/window_mode.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/full_screen.h"
#include "platform/native_window.h"

namespace velkor {

namespace {

// A window manager keeps a window within its screens; a tool that sizes it
// itself (xdotool with no manager) gets it back within them before anything
// is drawn.
class ScreenBound : public QObject {
public:
    explicit ScreenBound(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Resize) return false;
        const QSize bounded = window_.size().boundedTo(window_.screen()->virtualSize());
        if (bounded != window_.size())
            SetGeometryKeepingState(window_, QRect(window_.pos(), bounded));
        return false;
    }

private:
    QWidget& window_;
};

// Full screen again, on the screen that the window is on; answered when a
// window manager or compositor takes the request. Unanswered, a full-screen
// request alone leaves the size. A manager sizes it itself, and a size asked
// for first would be the decorated window's (fluxbox then puts it full screen
// below its title bar's place). Under Wayland the compositor sizes it, and Qt
// keeps the size the window has now for when it leaves full screen.
void ShowFullScreenHere(QWidget& window, bool answered) {
    if (!answered) window.setGeometry(window.screen()->geometry());
    window.showFullScreen();
}

}  // namespace

void Decorate(QWidget& window) {
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::FramelessWindowHint, false);
    if (flags == window.windowFlags()) return;
    // In place: QWidget::setWindowFlags hides the window and shows it anew,
    // which a window manager takes for a new window.
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
}

void SetGeometryKeepingState(QWidget& window, const QRect& geometry) {
    const Qt::WindowStates state = window.windowState();
    window.setGeometry(geometry);
    window.setWindowState(state);
}

void KeepWithinScreens(QWidget& window) {
    new ScreenBound(window);
}

void PlaceAsWindow(QWidget& window) {
    const QRect free = window.screen()->availableGeometry();
    QRect place(QPoint(0, 0), free.size() * 2 / 3);
    place.moveCenter(free.center());
    window.setGeometry(place);
}

void ShowInWindowWhereLooked(QWidget& window) {
    if (QScreen* s = ScreenLookedAt()) window.setScreen(s);
    Decorate(window);
    PlaceAsWindow(window);
    window.show();
}

ModeSwitch::ModeSwitch(QWidget& window, bool fullScreen)
    : QObject(&window), window_(window), switch_(fullScreen) {
    window.windowHandle()->installEventFilter(this);
}

void ModeSwitch::Switch() {
    Ask(switch_.Switch());
}

bool ModeSwitch::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && event->spontaneous())
        Ask(switch_.Confirm(window_.windowHandle()->windowStates() & Qt::WindowFullScreen));
    return false;
}

void ModeSwitch::Ask(std::optional<bool> fullScreen) {
    if (!fullScreen) return;
    const bool answered = OnWayland() || Managed(window_);
    if (*fullScreen)
        ShowFullScreenHere(window_, answered);
    else
        window_.showNormal();
    window_.activateWindow();
    // Done when made; the next once what came meanwhile is handled.
    if (!answered)
        QTimer::singleShot(0, this, [this, done = *fullScreen] { Ask(switch_.Confirm(done)); });
}

void FitToState(QWidget& window) {
    const Qt::WindowStates state = window.windowState();
    // Decorated from the first plain window on: a full-screen window shows
    // none (the X11 window manager leaves them off, Qt under Wayland draws
    // none), and taking them off again would make some managers frame the
    // window anew, the keyboard away meanwhile (jwm), or put it back under
    // their panel (Qt asks with each change that it be no longer above the
    // others: fluxbox's toolbar); under Wayland it would shrink the size Qt
    // keeps for after.
    if (!(state & Qt::WindowFullScreen)) Decorate(window);
    if (state == Qt::WindowNoState) PlaceAsWindow(window);
}

}  // namespace velkor
