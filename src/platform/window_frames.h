// The window's frames, sent only when its clock says. Qt posts a repaint
// request after every change; those are held back, and Send paints what
// changed and puts it on the screen before it returns.
#pragma once

#include <QObject>
#include <chrono>

class QWidget;

namespace velkor {

class WindowFrames : public QObject {
public:
    explicit WindowFrames(QWidget& window);

    // False when nothing was sent: the window is not shown, or nothing in it
    // had changed.
    bool Send();
    bool Shown() const;
    // The refresh period of the window's screen (RefreshPeriod).
    std::chrono::nanoseconds Period() const;
    // After the end: Qt's own requests go through again.
    void Release() { released_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    bool sending_ = false;
    bool painted_ = false;  // a paint ran during this Send
    bool released_ = false;
};

}  // namespace velkor
