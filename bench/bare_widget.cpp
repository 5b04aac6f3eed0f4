// The baseline: a bare full-screen Qt widget that draws nothing, measured
// the same way as the program (first frame, peak memory, CPU while idle).
// With --text 1 it draws one line of text in the desktop's font instead,
// to show what Qt's text machinery alone costs; with --keys 1 that text
// counts the keys pressed and is repainted at once on each, until Esc.
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstring>

#include "probe.h"

namespace {

class Bare : public QWidget {
public:
    Bare(bool text, bool keys)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), text_(text || keys), keys_(keys) {
        QFont f = font();
        f.setStyleStrategy(QFont::PreferNoShaping);  // as the program's labels
        setFont(f);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!text_) return;
        QPainter p(this);
        p.drawText(QRect(0, 0, width(), 17), Qt::AlignLeft | Qt::AlignVCenter,
                   keys_ ? QString("MX:%1 /// MY:-75").arg(-75 - presses_)
                         : "MX:-75 /// MY:-75 /// MZ:-350 /// R1: 5.69319 /// R2: 6.28319");
    }

    void keyPressEvent(QKeyEvent* e) override {
        if (!keys_) return;
        if (e->key() == Qt::Key_Escape) QCoreApplication::quit();
        ++presses_;
        repaint(0, 0, width(), 17);
    }

private:
    bool text_, keys_;
    int presses_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    using namespace velkor::bench;
    const Options o = ParseOptions(argc, argv);
    bool text = false, keys = false;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--text") == 0) text = std::strcmp(argv[i + 1], "0") != 0;
        if (std::strcmp(argv[i], "--keys") == 0) keys = std::strcmp(argv[i + 1], "0") != 0;
    }
    const auto stage = [&o](const char* name) { Report(name, (WallClock() - o.t0) * 1000); };
    stage("main_ms");
    QApplication app(argc, argv);
    stage("application_ms");
    Bare w(text, keys);
    w.setGeometry(QGuiApplication::primaryScreen()->geometry());
    w.showFullScreen();
    w.activateWindow();  // keys arrive only once the window is active
    stage("shown_ms");

    Sample from{};
    WhenFirstFrameShown(w, [&] {
        Report("first_frame_ms", (WallClock() - o.t0) * 1000);
        if (keys) return;  // until Esc
        if (o.seconds <= 0) {
            QCoreApplication::quit();
            return;
        }
        from = Take(o);
        QTimer::singleShot(static_cast<int>(o.seconds * 1000), [&] {
            ReportShares("idle", from, Take(o));
            QCoreApplication::quit();
        });
    });
    const int rc = QApplication::exec();
    Report("peak_rss_kb", double(PeakRssKb()));
    return rc;
}
