// The straightforward port, for comparison: a precise 1 ms QTimer whose every
// tick turns the cube, builds the data line and repaints the whole window.
// Measured as the program is: ticks/s and CPU over --seconds with the data
// line shown.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <string>

#include "animation/clock.h"
#include "animation/data_line.h"
#include "core/view_state.h"
#include "probe.h"
#include "scene/dibujar.h"
#include "scene/face_table.h"
#include "scene/raster.h"

namespace {

using namespace velkor;

constexpr int kLine = 17;  // pixels, the height of each label

// Does all its work on the GUI thread: a timeout advances the state and stores frame and caption,
// and paintEvent only draws what was stored last.
class Port : public QWidget {
public:
    Port() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        IniciarCaras(caras_);
        SetStartView(v_);
        // A coarse timer may drift by some percent and gather timeouts, which would distort the
        // tick rate.
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            ++ticks;
            // The order matters: the view turns first, so that the figure and the text both show
            // the same new angles.
            Reloj_Timer(v_);
            Dibujar(v_, caras_, frame_);
            // The temporaries last until the end of the statement, long enough for fromLatin1 to
            // copy the characters.
            caption_ = QString::fromLatin1(DataLine(v_).View().data(),
                                           qsizetype(DataLine(v_).View().size()));
            // Only asks for a paint; requests made before the next paint merge into one, so there
            // can be fewer paints than ticks.
            update();
        });
        timer_.start(1);
    }

    // Counts timeouts, not paints.
    long ticks = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Stays visible only as the strips above and below the drawing area.
        p.fillRect(rect(), QColor(255, 128, 0));
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, width(), kLine), Qt::AlignLeft | Qt::AlignVCenter, caption_);
        // A strip of kLine is left at top and bottom: a height of 1080 leaves 1046.
        const QRect area(0, kLine, width(), height() - 2 * kLine);
        p.fillRect(area, QColor(64, 64, 64));
        // Strokes are counted from the drawing area's corner, not the window's.
        p.translate(area.topLeft());
        p.setPen(Qt::white);
        const Raster r = Rasterize(frame_, 15, area.width(), area.height());
        for (std::size_t i = 0; i < r.count; ++i) {
            const PixelStroke& s = r.strokes[i];
            if (s.dot)
                p.drawPoint(s.x0, s.y0);
            else
                p.drawLine(s.x0, s.y0, s.x1, s.y1);
        }
    }

private:
    ViewState v_;
    TablaCaras caras_;
    Frame frame_;
    QString caption_;
    QTimer timer_;
};

}  // namespace

int main(int argc, char* argv[]) {
    using namespace velkor::bench;
    const Options o = ParseOptions(argc, argv);
    QApplication app(argc, argv);
    Port w;
    w.setGeometry(QGuiApplication::primaryScreen()->geometry());
    w.showFullScreen();
    Sample from{};
    long ticks = 0;
    // The first half second, with the window still coming up, stays out of the measurement.
    // Capturing by reference is sound because exec() runs inside main, while these locals live.
    QTimer::singleShot(500, [&] {
        from = Take(o);
        ticks = w.ticks;
        QTimer::singleShot(static_cast<int>(o.seconds * 1000), [&] {
            const Sample to = Take(o);
            Report("port_ticks_per_s", double(w.ticks - ticks) / (to.wall - from.wall));
            ReportShares("port", from, to);
            QCoreApplication::quit();
        });
    });
    return QApplication::exec();
}
