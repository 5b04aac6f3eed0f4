// The baseline of the start: a bare full-screen Qt widget that draws
// nothing, measured the same way as the program (first frame on screen, peak
// memory). With --text 1 it draws one line of text in the desktop's font
// instead, to show what Qt's text machinery alone costs.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <cstring>

#include "probe.h"

namespace {

class Bare : public QWidget {
public:
    explicit Bare(bool text) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), text_(text) {
        QFont f = font();
        f.setStyleStrategy(QFont::PreferNoShaping);  // as the program's labels
        setFont(f);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!text_) return;
        QPainter p(this);
        p.drawText(QRect(0, 0, width(), 17), Qt::AlignLeft | Qt::AlignVCenter,
                   "MX:-75 /// MY:-75 /// MZ:-350 /// R1: 5.69319 /// R2: 6.28319");
    }

private:
    bool text_;
};

}  // namespace

int main(int argc, char* argv[]) {
    using namespace velkor::bench;
    const Options o = ParseOptions(argc, argv);
    bool text = false;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--text") == 0) text = std::strcmp(argv[i + 1], "0") != 0;
    const auto stage = [&o](const char* name) { Report(name, (WallClock() - o.t0) * 1000); };
    stage("main_ms");
    QApplication app(argc, argv);
    stage("application_ms");
    Bare w(text);
    w.setGeometry(QGuiApplication::primaryScreen()->geometry());
    w.showFullScreen();
    stage("shown_ms");
    WhenFirstFrameShown(w, [&] {
        Report("first_frame_ms", (WallClock() - o.t0) * 1000);
        QCoreApplication::quit();
    });
    const int rc = QApplication::exec();
    Report("peak_rss_kb", double(PeakRssKb()));
    return rc;
}
