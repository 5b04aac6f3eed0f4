// A window's frame clock: puts its repaints on the screen at most once per
// display refresh. Qt syncs a window's backing store (paints what changed
// and copies it to the screen) as soon as it can after any change; with a
// change every millisecond that is a thousand syncs a second, most of them
// never seen. The pacer holds each sync back to the next tick of a clock
// that beats once per refresh period, so all that changed in between is
// painted and shown at once, never later than one period after it changed.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
class QWidget;

namespace velkor {

class FramePacer : public QObject {
public:
    // Paces the top-level window, which owns the pacer.
    explicit FramePacer(QWidget& window);
    ~FramePacer() override;

    // Runs on every beat, just before the frame is shown, changed or not.
    void BeforeFrame(std::function<void()> work) { beforeFrame_.push_back(std::move(work)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::int64_t PeriodNs() const;
    void Beat();
    void Sync();
    void StartClock(std::int64_t first);

    QWidget& window_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<std::function<void()>> beforeFrame_;
    std::int64_t period_ = 0;    // nanoseconds
    std::int64_t lastSync_ = 0;  // monotonic nanoseconds; 0 before the first
    bool held_ = false, syncing_ = false;
};

}  // namespace velkor
