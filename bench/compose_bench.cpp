// Composing one frame of the real drawing surface into a raster image at
// 1920x1080, the whole surface against only the pixels a present repaints:
// the box of the old and the new figure, one display refresh (one tick)
// apart; at the start size and grown by 40 "D", when the cube fills the screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QRegion>
#include <memory>

#include "animation/clock.h"
#include "core/single.h"
#include "pixels/raster.h"
#include "platform/picture_box.h"
#include "scene/figure.h"
#include "window/layout.h"

namespace {

using namespace velkor;

constexpr int kTicksPerPresent = 1;

struct Scene {
    PictureBox box;
    ViewState v;
    TablaCaras caras;
    Frame frame;
    QImage image;

    Scene() {
        const double tpp = 15;
        const Layout l = ComputeLayout(1920 * 15, 1080 * 15, 255, 255);
        const PixelRect r = ToPixels(l.Cuadro, tpp);
        box.resize(r.width, r.height);
        image = QImage(box.size(), QImage::Format_RGB32);
        SetStartView(v);
        IniciarCaras(caras);
    }

    // Turns the cube by n ticks and hands the frame to the box.
    void Advance(int n) {
        for (int i = 0; i < n; ++i) Turn(v);
        velkor::DrawFigure(v, caras, frame);
        box.Present(frame);
    }

    // The box that the frame may cover, in the box's pixels, as Present takes it.
    QRect Bounds() const {
        const QRect area = box.DrawingArea();
        const PixelBounds b = FrameBounds(frame, 15, area.width(), area.height());
        return QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom)).translated(area.topLeft());
    }
};

Scene& TheScene() {
    static Scene s;
    return s;
}

void ComposeFullSurface(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.Advance(kTicksPerPresent);
        s.box.render(&s.image, QPoint(), QRegion(s.box.rect()), QWidget::DrawChildren);
        benchmark::DoNotOptimize(s.image.constBits());
    }
    state.counters["pixels"] = double(s.box.width()) * s.box.height();
}
BENCHMARK(ComposeFullSurface)->Unit(benchmark::kMicrosecond);

void ComposeDamagedArea(benchmark::State& state) {
    Scene& s = TheScene();
    const float startD = s.v.D;
    s.v.D = Single(startD + 5.0 * double(state.range(0)));
    double pixels = 0;
    for (auto _ : state) {
        const QRect before = s.Bounds();
        s.Advance(kTicksPerPresent);
        const QRect damage = before | s.Bounds();
        s.box.render(&s.image, damage.topLeft(), QRegion(damage), QWidget::DrawChildren);
        benchmark::DoNotOptimize(s.image.constBits());
        pixels += double(damage.width()) * damage.height();
    }
    s.v.D = startD;
    state.counters["pixels"] = pixels / double(state.iterations());
}
BENCHMARK(ComposeDamagedArea)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // No display needed: the box is painted into an image.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
