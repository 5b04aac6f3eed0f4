// The real window, probed for run-xvfb.sh. After the first frame it
// measures a phase with the data line hidden and one with it shown (ticks,
// presents and CPU), then reports and ends. With --ticks it instead hands
// that many ticks straight to Reloj_Timer, without waiting for the clock,
// and reports how resident memory moved.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "probe.h"
#include "window/form1.h"

namespace {

using namespace velkor;
using namespace velkor::bench;

constexpr std::int16_t kSpace = 32;

// Counts paints of one widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& w) : QObject(&w) { w.installEventFilter(this); }

    long paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// Steps run one after another on the event loop, each after its delay.
class Script : public QObject {
public:
    void Then(double seconds, std::function<void()> step) {
        steps_.push_back({seconds, std::move(step)});
    }
    void Run() { Next(); }

private:
    void Next() {
        if (next_ == steps_.size()) return;
        const std::size_t i = next_++;
        QTimer::singleShot(static_cast<int>(steps_[i].first * 1000), Qt::PreciseTimer, this,
                           [this, i] {
                               steps_[i].second();
                               Next();
                           });
    }

    std::vector<std::pair<double, std::function<void()>>> steps_;
    std::size_t next_ = 0;
};

void Phase(Script& s, const Options& o, Form1& form, PaintWatch& cuadro, const std::string& name) {
    auto from = std::make_shared<Sample>();
    auto ticks = std::make_shared<std::uint64_t>();
    auto paints = std::make_shared<long>();
    s.Then(0.5, [=, &o, &form, &cuadro] {
        *from = Take(o);
        *ticks = form.RelojTicks();
        *paints = cuadro.paints;
    });
    s.Then(o.seconds, [=, &o, &form, &cuadro] {
        const Sample to = Take(o);
        const double wall = to.wall - from->wall;
        Report(name + "_ticks_per_s", double(form.RelojTicks() - *ticks) / wall);
        Report(name + "_presents_per_s", double(cuadro.paints - *paints) / wall);
        ReportShares(name, *from, to);
    });
}

void Growth(const Options& o, Form1& form) {
    form.Cuadro_KeyPress(kSpace);  // the data line shown: its label repaints too
    const auto run = [&form](long n) {
        for (long i = 0; i < n; ++i) {
            form.Reloj_Timer();
            if (i % 1000 == 0) QCoreApplication::processEvents();
        }
    };
    run(100000);  // caches and the allocator settle first
    const long before = RssKb();
    const double t = Monotonic();
    run(o.ticks);
    Report("growth_handler_us", (Monotonic() - t) / double(o.ticks) * 1e6);
    const long after = RssKb();
    Report("growth_rss_before_kb", double(before));
    Report("growth_rss_after_kb", double(after));
}

}  // namespace

int main(int argc, char* argv[]) {
    const Options o = ParseOptions(argc, argv);
    const auto stage = [&o](const char* name) { Report(name, (WallClock() - o.t0) * 1000); };
    stage("main_ms");
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    stage("application_ms");
    Form1 form;
    stage("form1_ms");
    form.Form_Load();
    stage("form_load_ms");
    Report("refresh_hz", form.screen()->refreshRate());

    PaintWatch cuadro(const_cast<PictureBox&>(form.Cuadro()));
    Script script;
    WhenFirstFrameShown(form, [&] {
        Report("first_frame_ms", (WallClock() - o.t0) * 1000);
        if (o.ticks > 0) {
            Growth(o, form);
            QCoreApplication::quit();
            return;
        }
        if (o.seconds <= 0) {
            QCoreApplication::quit();
            return;
        }
        Phase(script, o, form, cuadro, "hidden");
        script.Then(0, [&form] { form.Cuadro_KeyPress(kSpace); });
        Phase(script, o, form, cuadro, "shown");
        script.Then(0, [] { QCoreApplication::quit(); });
        script.Run();
    });
    const int rc = QApplication::exec();
    Report("peak_rss_kb", double(PeakRssKb()));
    return rc;
}
