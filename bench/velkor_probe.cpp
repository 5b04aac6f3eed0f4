// The real window, probed. With --seconds 0 it ends at its first frame on
// screen, for the start-up time. With --ticks it hands that many ticks
// straight to Reloj_Timer, without waiting for the clock, and reports how
// resident memory moved. With --watch 1 it runs until Esc and then lists
// every paint of Cuadro for frames.py: the time, and the three angles and N
// read off the data line, from which frames.py counts the ticks.
#include <QApplication>
#include <QScreen>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "probe.h"
#include "window/form1.h"

namespace {

using namespace velkor;
using namespace velkor::bench;

constexpr std::int16_t kSpace = 32;

// Notes each paint of Cuadro.
class PaintLog : public QObject {
public:
    explicit PaintLog(Form1& form) : QObject(&form), form_(form) {
        const_cast<PictureBox&>(form.Cuadro()).installEventFilter(this);
    }

    void Print() const {
        for (const std::string& line : lines_) std::printf("paint %s\n", line.c_str());
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        std::string line = std::to_string(Monotonic() * 1000);
        // "R1: 5.69319", "N: 0.01" and the like, between the separators.
        const std::string caption(form_.Arriba().Caption());
        for (const char* label : {"R1:", "R2:", "R3:", "N:"}) {
            const std::size_t at = caption.find(label);
            const std::size_t from = at + std::strlen(label);
            line += " " + (at == std::string::npos
                               ? std::string("nan")
                               : caption.substr(from, caption.find(" /// ", at) - from));
        }
        lines_.push_back(line);
        return false;
    }

private:
    Form1& form_;
    std::vector<std::string> lines_;
};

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

    PaintLog paints(form);
    WhenFirstFrameShown(form, [&] {
        Report("first_frame_ms", (WallClock() - o.t0) * 1000);
        if (o.watch) return;  // until Esc
        if (o.ticks > 0) Growth(o, form);
        QCoreApplication::quit();
    });
    const int rc = QApplication::exec();
    if (o.watch) paints.Print();
    Report("peak_rss_kb", double(PeakRssKb()));
    return rc;
}
