/*
 * Takes time and memory readings from inside the running process and prints them as lines of text.
 * The clock and memory functions keep no state, so they can be called at any moment.
 * WhenFirstFrameShown needs a live QApplication: it hangs an event filter on it, waits for a paint
 * in the given window, lets the event loop come round, makes a round trip to the X server and only
 * then calls back.
 */
#include "probe.h"

#include <sys/resource.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

namespace velkor::bench {

Options ParseOptions(int argc, char** argv) {
    Options o;
    // Arguments are read as name and value pairs: an unknown pair such as "--text 1" is skipped
    // whole, and a last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--t0")
            o.t0 = std::strtod(value, nullptr);
        else if (key == "--ticks")
            o.ticks = std::atol(value);
        else if (key == "--watch")
            o.watch = std::strcmp(value, "0") != 0;
    }
    return o;
}

namespace {

double Seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The field needs its colon, since atol starts right behind it, skips the blanks and stops at the
// unit. No matching line gives 0.
long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n);
    return 0;
}

// X answers a connection's requests in order, so this reply proves that the drawing Qt sent
// earlier on the same connection was processed. On other platforms it returns at once.
void RoundTrip() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    xcb_connection_t* c = x11->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& window, std::function<void()> done)
        : QObject(qApp), window_(window), done_(std::move(done)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter runs before the widget paints, hence the zero timer below; a child's paint
        // counts too. seen_ keeps further paints from queuing a second callback.
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            seen_ = true;
            // The flush to the server ends the same backing-store sync.
            QTimer::singleShot(0, this, [this] {
                qApp->removeEventFilter(this);
                RoundTrip();
                done_();
                deleteLater();
            });
        }
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> done_;
    bool seen_ = false;
};

}  // namespace

double Monotonic() {
    return Seconds(CLOCK_MONOTONIC);
}
double WallClock() {
    return Seconds(CLOCK_REALTIME);
}

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

long RssKb() {
    return StatusKb("VmRSS:");
}

void WhenFirstFrameShown(QWidget& window, std::function<void()> done) {
    new FirstPaint(window, std::move(done));
}

void Report(const std::string& key, double value) {
    // Six significant digits: 1234567 prints as 1.23457e+06.
    std::printf("%s %.6g\n", key.c_str(), value);
    std::fflush(stdout);
}

}  // namespace velkor::bench
