#include "platform/window_frames.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/frame_grid.h"

namespace velkor {

WindowFrames::WindowFrames(QWidget& window) : window_(window) {
    // Qt's repaint requests go to the window; the paints, to each control.
    window_.installEventFilter(this);
    for (QWidget* control : window_.findChildren<QWidget*>()) control->installEventFilter(this);
}

bool WindowFrames::Shown() const {
    return window_.windowHandle() && window_.windowHandle()->isExposed();
}

bool WindowFrames::Send() {
    if (!Shown()) return false;
    // The window's backing store syncs on this request: it paints what
    // changed and sends it to the screen before returning.
    sending_ = true;
    painted_ = false;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window_, &request);
    sending_ = false;
    return painted_;
}

std::chrono::nanoseconds WindowFrames::Period() const {
    const QScreen* s = window_.screen();
    return RefreshPeriod(s ? s->refreshRate() : 0);
}

bool WindowFrames::eventFilter(QObject* watched, QEvent* event) {
    if (sending_) {
        painted_ |= event->type() == QEvent::Paint;
        return false;
    }
    return event->type() == QEvent::UpdateRequest && watched == &window_ && !released_;
}

}  // namespace velkor
