// The floor of a program driven by the display: a QRasterWindow, full
// screen and dark, painting a white cube of 12 lines of the program's start
// size, turned by 0.01 a frame, and asking for the next frame (update()) at
// the end of each paint, so that it draws whenever the platform says. Under
// Wayland that is the compositor's frame callback. Keys as the program: q
// moves the number top left, Esc ends.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <array>
#include <cmath>

namespace {

class DisplayFloor : public QRasterWindow {
public:
    DisplayFloor() { setTitle("display_floor"); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(QPoint(), size()), QColor(0x40, 0x40, 0x40));
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 60, 17), Qt::AlignLeft | Qt::AlignVCenter,
                   QString("MX:%1").arg(mx_));
        // The program's start view: depth -350, offsets -75, 15 twips a pixel.
        const double a = 0.01 * frames_++, b = 0.3 * a;
        std::array<QPoint, 8> points{};
        for (int i = 0; i < 8; ++i) {
            const double x = i & 1 ? 30 : -30, y = i & 2 ? 30 : -30, z = i & 4 ? 30 : -30;
            const double x1 = x * std::cos(a) - z * std::sin(a),
                         z1 = x * std::sin(a) + z * std::cos(a);
            const double y1 = y * std::cos(b) - z1 * std::sin(b),
                         z2 = y * std::sin(b) + z1 * std::cos(b);
            const double f = 100 * 200 / (z2 - 350) / 15;
            points[std::size_t(i)] = QPoint(int(std::lround((x1 - 75) * f)) + 20,
                                            int(std::lround((y1 - 75) * f)) + 30);
        }
        static constexpr std::array<std::pair<int, int>, 12> kEdges{{
            {0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
            {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7},
        }};
        for (const auto& [from, to] : kEdges)
            p.drawLine(points[std::size_t(from)], points[std::size_t(to)]);
        update();  // the next frame, when the platform asks for it
    }

    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) QCoreApplication::quit();
        if (e->text() == "q") --mx_;
    }

private:
    long frames_ = 0;
    int mx_ = -75;
};

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    DisplayFloor w;
    w.setGeometry(QGuiApplication::primaryScreen()->geometry());
    w.showFullScreen();
    return QGuiApplication::exec();
}
