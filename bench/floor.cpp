// The floor the program is measured against: what a plain Qt widget needs
// to show the same thing. Full screen, dark, a white cube of 12 lines of
// the program's start size turning about two axes, drawn from a precise
// timer on a grid of the screen's refresh rate (60 Hz where it reports none
// that can be right), as plain Qt's timers keep it, in whole milliseconds;
// each frame repaints the one box that the old
// and new cube cover. Keys as the program: D grows the cube, q moves it and
// repaints its number top left at once, Esc ends. Space shows a line of
// numbers as long as the program's data line across the top, its angle
// rewritten every frame: what a line of text that changes costs in Qt.
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace {

using Clock = std::chrono::steady_clock;

class Floor : public QWidget {
public:
    Floor() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setWindowTitle("floor");
        QFont f = font();
        f.setStyleStrategy(QFont::PreferNoShaping);  // as the program's labels
        setFont(f);
        setAttribute(Qt::WA_OpaquePaintEvent);
        beat_.setSingleShot(true);
        beat_.setTimerType(Qt::PreciseTimer);
        connect(&beat_, &QTimer::timeout, this, &Floor::Beat);
        const double hz = QGuiApplication::primaryScreen()->refreshRate();
        period_ = std::chrono::nanoseconds(std::int64_t(1e9 / (hz >= 1 && hz <= 1000 ? hz : 60)));
        start_ = next_ = Clock::now();
        Beat();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.fillRect(e->rect(), QColor(0x40, 0x40, 0x40));
        p.setPen(Qt::white);
        if (line_)
            p.drawText(QRect(0, 0, width(), 17), Qt::AlignLeft | Qt::AlignVCenter,
                       QString("MX:%1 /// MY:-75 /// MZ:-350 /// R1: %2 /// R2: 6.28319 /// "
                               "R3: 5.79778 /// N: 0.01 /// D: %3")
                           .arg(mx_)
                           .arg(angle_, 0, 'g', 7)
                           .arg(scale_));
        else
            p.drawText(QRect(0, 0, 60, 17), Qt::AlignLeft | Qt::AlignVCenter,
                       QString("MX:%1").arg(mx_));
        for (const auto& [a, b] : kEdges) p.drawLine(points_[a], points_[b]);
    }

    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) QCoreApplication::quit();
        if (e->text() == "D") scale_ += 5;
        if (e->text() == " ") {
            line_ = !line_;
            update(0, 0, width(), 17);
        }
        if (e->text() == "q") {
            --mx_;
            update(0, 0, 60, 17);
        }
    }

private:
    static constexpr std::array<std::pair<int, int>, 12> kEdges{{
        {0, 1},
        {1, 3},
        {3, 2},
        {2, 0},
        {4, 5},
        {5, 7},
        {7, 6},
        {6, 4},
        {0, 4},
        {1, 5},
        {2, 6},
        {3, 7},
    }};

    void Beat() {
        const Clock::time_point now = Clock::now();
        while (next_ <= now) next_ += period_;
        beat_.start(std::chrono::ceil<std::chrono::milliseconds>(next_ - now));
        // The program's start view: depth -350, offsets -75, 15 twips a pixel.
        const double t = std::chrono::duration<double>(now - start_).count();
        const double a = 0.6 * t, b = 0.18 * t;  // 0.01 a refresh, as the program at 60 Hz
        angle_ = a;
        QRect box;
        for (int i = 0; i < 8; ++i) {
            const double x = i & 1 ? 30 : -30, y = i & 2 ? 30 : -30, z = i & 4 ? 30 : -30;
            const double x1 = x * std::cos(a) - z * std::sin(a),
                         z1 = x * std::sin(a) + z * std::cos(a);
            const double y1 = y * std::cos(b) - z1 * std::sin(b),
                         z2 = y * std::sin(b) + z1 * std::cos(b);
            const double depth = z2 - 350, f = scale_ * 200 / depth / 15;
            points_[i] = QPoint(int(std::lround((x1 - 75) * f)), int(std::lround((y1 - 75) * f)));
            box |= QRect(points_[i], QSize(1, 1));
        }
        update(box | last_);
        last_ = box;
        // From the angle's first digit on, as the program's data line repaints.
        if (line_) update(250, 0, width() - 250, 17);
    }

    QTimer beat_;
    Clock::time_point start_, next_;
    std::chrono::nanoseconds period_{};
    std::array<QPoint, 8> points_{};
    QRect last_;
    double scale_ = 100, angle_ = 0;
    bool line_ = false;
    int mx_ = -75;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Floor w;
    w.setGeometry(QGuiApplication::primaryScreen()->geometry());
    w.showFullScreen();
    w.activateWindow();
    return QApplication::exec();
}
