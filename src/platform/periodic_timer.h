// A periodic timer with an interval in milliseconds, running from creation:
// each tick calls the handler on the event loop's thread.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace velkor {

class PeriodicTimer : public QObject {
    Q_OBJECT
public:
    PeriodicTimer(int intervalMs, std::function<void()> onTick, QObject* parent = nullptr);

    int Interval() const { return timer_.interval(); }
    void Stop() { timer_.stop(); }

private:
    QTimer timer_;
    std::function<void()> onTick_;
};

}  // namespace velkor
