// The frames of Cuadro as pixels: the first frame of the start view, the
// frames whose arithmetic fails or runs far outside the surface, and what a
// run of partly repainted frames leaves on screen, also after the window shrinks.
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "expected_figure.h"
#include "form_fixture.h"

namespace velkor::test {
namespace {

constexpr double kTwipsPerPixel = 15;  // 96 dots per inch

TEST_F(FormTest, FirstFrameShowsTheStartView) {
    // Nothing has run since Form_Load: this is the frame it drew.
    const QImage image = Grab();
    const QRect area = Area();
    const Cube cube = ExpectedCube(StartView(), kTwipsPerPixel);

    // Our own arithmetic agrees with the known extent of the start view.
    for (const Corner& c : cube.corners) {
        ASSERT_TRUE(c.plotted);
        EXPECT_GT(c.depth, -402);
        EXPECT_LT(c.depth, -298);
    }
    const QRectF extent = Extent(cube);
    EXPECT_NEAR(extent.left(), 124, 1);
    EXPECT_NEAR(extent.right(), 454, 1);
    EXPECT_NEAR(extent.top(), 104, 1);
    EXPECT_NEAR(extent.bottom(), 494, 1);

    EXPECT_EQ(JudgePicture(image, area, cube.Outline(), kCubeReach), std::nullopt);
}

struct FaultRow {
    const char* name;
    float MX, MY, MZ, D, R1, R2, R3;
    int unplotted;  // corners that cannot be projected
    bool longLine;  // a drawn edge runs from inside the area to a point far outside
};

// All angles 0 keep the turns exact, so the depths are exactly z + MZ.
const float kJustPast30 = std::nextafter(-30.0f, -INFINITY);
const FaultRow kFaultRows[] = {
    {"depth exactly 0 at z = 30", -75, -75, -30, 20, 0, 0, 0, 4, false},
    {"D 1e30 from the start view", -75, -75, -350, 1e30f, 5.68319f, 6.28319f, 5.79778f, 0, false},
    {"D 1e30 with edges along the top row and the left column", -30, -30, -350, 1e30f, 0, 0, 0, 0,
     true},
    // Row 0 is traced only once, from its far end (face 2, point 0 to point 1).
    {"D 1e30 and depth 0: an edge along the top row traced from its far end", -30, -30, -30, 1e30f,
     0, 0, 0, 4, true},
    {"a point a million pixels away", -200, -200, -30.03f, 10, 0, 0, 0, 0, true},
    {"a point ten billion pixels away", -200, -200, kJustPast30, 10, 0, 0, 0, 0, true},
};

TEST_F(FormTest, FaultFramesDrawWhatCanBeDrawn) {
    const QRect area = Area();
    for (const FaultRow& row : kFaultRows) {
        SCOPED_TRACE(row.name);
        ViewState& v = form.Vista();
        v.MX = row.MX, v.MY = row.MY, v.MZ = row.MZ, v.D = row.D;
        v.R1 = row.R1, v.R2 = row.R2, v.R3 = row.R3;
        form.Dibujar();
        if (row.unplotted > 0) {
            // The frame's last point, (30, 30, 30), sits at a depth of exactly +0.
            EXPECT_EQ(Bits(v.VZ), 0u);
        }
        const QImage image = Grab();
        const Cube cube = ExpectedCube(v, kTwipsPerPixel);

        int unplotted = 0;
        for (const Corner& c : cube.corners) unplotted += c.plotted ? 0 : 1;
        EXPECT_EQ(unplotted, row.unplotted);
        const Box inside{0, 0, static_cast<long double>(area.width()),
                         static_cast<long double>(area.height())};
        bool longLine = false;
        for (const Edge& e : cube.edges) {
            const Corner &a = cube.At(e.a), &b = cube.At(e.b);
            const auto visible = cube.Drawn(e) ? ClipTo(cube.Line(e), inside) : std::nullopt;
            if (visible && std::max(std::hypot(a.x, a.y), std::hypot(b.x, b.y)) > 1e5 &&
                Length(*visible) > 300)
                longLine = true;
        }
        EXPECT_EQ(longLine, row.longLine);

        EXPECT_EQ(JudgePicture(image, area, cube.Outline(), kCubeReach), std::nullopt);
    }
}

// Counts Cuadro's paints that cover less than its drawing area.
struct PartialPaints : QObject {
    QRect area;
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint &&
            !(QRegion(area) - static_cast<QPaintEvent*>(event)->region()).isEmpty())
            ++count;
        return false;
    }
};

// Where the stroke bands of the frames are repainted, the rest stays: what the
// window's backing store holds after many such frames must be, pixel for
// pixel, what painting the newest frame afresh gives.
TEST_F(FormTest, PartialRepaintsLeaveWhatAFullPaintShows) {
    QWidget& window = form;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect area = Area();
    PartialPaints partial;
    partial.area = cuadro->DrawingArea();
    cuadro->installEventFilter(&partial);
    ViewState& v = form.Vista();
    v.N = 0;  // the clock's ticks then leave the view as each step sets it
    const auto onScreen = [&] {
        return window.screen()
            ->grabWindow(window.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // clang-format off
    const struct {
        const char* name;
        float dR1, dR2, dR3, dMX, dMZ, dD;
        int times;
    } steps[] = {
        {"turning by R1", 0.05f, 0, 0, 0, 0, 0, 8},
        {"turning by all three", 0.03f, 0.07f, 0.02f, 0, 0, 0, 8},
        {"growing to fill the surface", 0, 0.02f, 0, 0, 0, 25, 8},
        {"pushed off the left edge and back", 0, 0.01f, 0, 20, 0, 0, 6},
        {"shrinking", 0.04f, 0, 0, -20, 0, -30, 6},
        {"through depth 0", 0, 0, 0, 0, 160, 0, 3},
        {"back in front", 0, 0, 0, 0, -160, 0, 3},
    };
    // clang-format on
    for (const auto& step : steps)
        for (int i = 0; i < step.times; ++i) {
            SCOPED_TRACE(testing::Message() << step.name << ", frame " << i);
            v.R1 += step.dR1, v.R2 += step.dR2, v.R3 += step.dR3;
            v.MX += step.dMX, v.MZ += step.dMZ, v.D += step.dD;
            form.Dibujar();
            // Frames presented between two paints leave nothing behind either.
            if (i % 2 == 0) {
                v.R2 += 0.2f;
                form.Dibujar();
                v.R2 -= 0.2f;
                form.Dibujar();
            }
            QTest::qWait(40);  // a paint, whatever holds it back to the next refresh
            const QImage shown = onScreen(), fresh = Grab();
            ASSERT_EQ(shown.size(), fresh.size());
            for (int y = area.top(); y <= area.bottom(); ++y)
                ASSERT_EQ(std::memcmp(shown.constScanLine(y) + 4 * area.left(),
                                      fresh.constScanLine(y) + 4 * area.left(),
                                      4 * std::size_t(area.width())),
                          0)
                    << "row " << y - area.top() << " of the drawing area differs";
        }
    EXPECT_GT(partial.count, 20) << "the frames were painted in full, not in part";
    cuadro->removeEventFilter(&partial);
}

// A screen mode smaller than the figure (1280x720 to 720x400 under X11)
// shrinks the window below where the frames before reached: every frame
// after must still reach the screen.
TEST_F(FormTest, FramesGoOnShowingAfterTheWindowShrinksBelowTheFigure) {
    QWidget& window = form;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(100);  // frames of the figure down to row 510
    form.showNormal();
    form.resize(720, 400);
    QTest::qWait(40);
    ASSERT_EQ(cuadro->size(), QSize(720, 366));
    const QRect area = Area();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        form.Vista().R1 += 0.1f;
        form.Dibujar();
        QTest::qWait(40);
        const QImage shown = window.screen()
                                 ->grabWindow(window.winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32)
                                 .copy(area),
                     fresh = Grab().copy(area);
        ASSERT_EQ(shown, fresh) << "the screen keeps an older frame";
    }
}

}  // namespace
}  // namespace velkor::test
