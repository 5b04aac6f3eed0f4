#include "probe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace velkor::bench {

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--t0")
            o.t0 = std::strtod(value, nullptr);
        else if (key == "--seconds")
            o.seconds = std::strtod(value, nullptr);
        else if (key == "--xserver-pid")
            o.xserverPid = std::atoi(value);
        else if (key == "--ticks")
            o.ticks = std::atol(value);
    }
    return o;
}

namespace {

double Seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n);
    return 0;
}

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

double Monotonic() { return Seconds(CLOCK_MONOTONIC); }
double WallClock() { return Seconds(CLOCK_REALTIME); }

double ProcessCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double XServerCpu(int pid) {
    if (pid <= 0) return 0;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    // Fields after the command name, which is in parentheses and may hold spaces.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string skip;
    for (int i = 3; i <= 13; ++i) fields >> skip;
    double utime = 0, stime = 0;
    fields >> utime >> stime;
    return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

long RssKb() { return StatusKb("VmRSS:"); }

Sample Take(const Options& o) { return {Monotonic(), ProcessCpu(), XServerCpu(o.xserverPid)}; }

void ReportShares(const std::string& phase, const Sample& from, const Sample& to) {
    const double wall = to.wall - from.wall;
    Report(phase + "_seconds", wall);
    Report(phase + "_cpu_pct", 100 * (to.self - from.self) / wall);
    Report(phase + "_xserver_cpu_pct", 100 * (to.xserver - from.xserver) / wall);
}

void WhenFirstFrameShown(QWidget& window, std::function<void()> done) {
    new FirstPaint(window, std::move(done));
}

void Report(const std::string& key, double value) {
    std::printf("%s %.6g\n", key.c_str(), value);
    std::fflush(stdout);
}

}  // namespace velkor::bench
