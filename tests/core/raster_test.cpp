// From a frame to strokes on the pixel grid: the clip in double precision,
// the start frame's extent, and the frames that cannot be fully projected
// (a depth of 0, a scale past the single range, points far off the surface).
#include "pixels/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "geometry.h"
#include "scene/figure.h"
#include "view_checks.h"

namespace velkor {
namespace {

using test::StartView;

TEST(ClipSegment, KeepsOnlyThePartInsideTheBox) {
    // clang-format off
    const struct {
        const char* name;
        double x0, y0, x1, y1;
        bool visible;
        double cx0, cy0, cx1, cy1;  // expected when visible
    } rows[] = {
        {"inside: unchanged", 1, 2, 8, 9, true, 1, 2, 8, 9},
        {"enters through the left edge", -5, 5, 5, 5, true, 0, 5, 5, 5},
        {"runs right to left", 15, 5, -5, 5, true, 10, 5, 0, 5},
        {"crosses the box corner to corner", -5, -5, 15, 15, true, 0, 0, 10, 10},
        {"steep, through top and bottom", 4, -10, 6, 20, true, 4 + 2.0 / 3, 0, 5 + 1.0 / 3, 10},
        {"runs along an edge", 0, -5, 0, 15, true, 0, 0, 0, 10},
        {"touches a corner only", -5, 5, 5, -5, true, 0, 0, 0, 0},
        {"a point inside", 3, 3, 3, 3, true, 3, 3, 3, 3},
        {"a point outside", 11, 3, 11, 3, false, 0, 0, 0, 0},
        {"wholly left", -5, 1, -1, 9, false, 0, 0, 0, 0},
        {"upright, left of the box", -1, 0, -1, 10, false, 0, 0, 0, 0},
        {"level, below the box", 0, 11, 10, 11, false, 0, 0, 0, 0},
        {"sloped, past the corner", 5, -10, 20, 5, false, 0, 0, 0, 0},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        double x0 = row.x0, y0 = row.y0, x1 = row.x1, y1 = row.y1;
        ASSERT_EQ(ClipSegment(x0, y0, x1, y1, 0, 0, 10, 10), row.visible);
        if (!row.visible) continue;
        EXPECT_DOUBLE_EQ(x0, row.cx0);
        EXPECT_DOUBLE_EQ(y0, row.cy0);
        EXPECT_DOUBLE_EQ(x1, row.cx1);
        EXPECT_DOUBLE_EQ(y1, row.cy1);
    }
}

struct RasterTest : testing::Test {
    RasterTest() { IniciarCaras(caras); }

    Raster Draw(ViewState v, int width = 1920, int height = 1046) {
        DrawFigure(v, caras, frame);
        return Rasterize(frame, 15, width, height);
    }

    TablaCaras caras;
    Frame frame;
};

TEST_F(RasterTest, StartFrameFillsItsBounds) {
    const Raster r = Draw(StartView());
    ASSERT_EQ(r.count, 25u);
    // Pixel column floor(PX / 15) of the corners furthest left and right,
    // row floor(PY / 15) of the highest and lowest, from the projection
    // test's bit patterns of the start view's corners.
    EXPECT_EQ(r.bounds.left, 124);
    EXPECT_EQ(r.bounds.right, 453);
    EXPECT_EQ(r.bounds.top, 103);
    EXPECT_EQ(r.bounds.bottom, 493);
    // The first dot: corner (30, -30, 30), at about (337.58, 493.16) pixels.
    EXPECT_TRUE(r.strokes[0].dot);
    EXPECT_EQ(r.strokes[0].x0, 337);
    EXPECT_EQ(r.strokes[0].y0, 493);
}

TEST_F(RasterTest, FigureOffTheSurfaceDrawsNothing) {
    // clang-format off
    const struct {
        const char* name;
        float MX, MZ, D;
    } rows[] = {
        {"positive depths: beyond the origin", -75, 350, 100},
        {"negative scale: mirrored out of sight", -75, -350, -100},
        {"shifted far: off to the left", 1e6f, -350, 100},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState v = StartView();
        v.MX = row.MX, v.MZ = row.MZ, v.D = row.D;
        const Raster r = Draw(v);
        EXPECT_EQ(r.count, 0u);
        EXPECT_TRUE(r.bounds.Empty());
    }
}

// The repaint box comes from the frame's ends alone; it must take in every
// pixel that the strokes set, or part of a frame would never be shown.
TEST_F(RasterTest, FrameBoundsCoverTheStrokes) {
    // clang-format off
    const struct {
        const char* name;
        float R1, R2, R3, MX, MY, MZ, D;
    } rows[] = {
        {"start view", 5.68319f, 6.28319f, 5.79778f, -75, -75, -350, 100},
        {"depth 0 at some corners", 0, 0, 0, -30, -30, -30, 3},
        {"lines to points far off the surface", 0, 0, 0, -30, -30, -30, 1e30f},
        {"cut by the surface's edges", 5.68319f, 6.28319f, 5.79778f, 10, 10, -350, 400},
        {"off the surface", 5.68319f, 6.28319f, 5.79778f, -75, -75, 350, 100},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState v = StartView();
        v.R1 = row.R1, v.R2 = row.R2, v.R3 = row.R3;
        v.MX = row.MX, v.MY = row.MY, v.MZ = row.MZ, v.D = row.D;
        const Raster r = Draw(v);
        const PixelBounds b = FrameBounds(frame, 15, 1920, 1046);
        if (r.bounds.Empty()) continue;
        ASSERT_FALSE(b.Empty());
        EXPECT_LE(b.left, r.bounds.left);
        EXPECT_LE(b.top, r.bounds.top);
        EXPECT_GE(b.right, r.bounds.right);
        EXPECT_GE(b.bottom, r.bounds.bottom);
    }
}

// All angles 0 and MZ -30: every corner with z = 30 sits at depth exactly 0.
ViewState DepthZeroView() {
    ViewState v;
    v.MX = -75, v.MY = -75, v.MZ = -30, v.D = 3;
    return v;
}

// Which points the frame leaves out there is the projection test's matter;
// here, the strokes that the points left in make.
TEST_F(RasterTest, DepthZeroLeavesOutThatPointOnly) {
    ViewState v = DepthZeroView();
    DrawFigure(v, caras, frame);

    // The corners at z = -30 lie at depth -60: 600 * (-x - 75) / -60 twips
    // across and 600 * (y - 75) / -60 down, so (x, y) lands on pixel
    // column 50 + x * 2 / 3 and row 50 - y * 2 / 3.
    const Raster r = Rasterize(frame, 15, 200, 200);
    // clang-format off
    const PixelStroke expected[] = {
        {false, 70, 70, 30, 70, kWhite},  // face 1: points 1 to 2 only
        {true, 70, 30, 70, 30, kWhite},   // face 2: all of it
        {false, 70, 30, 30, 30, kWhite},
        {false, 30, 30, 30, 70, kWhite},
        {false, 30, 70, 70, 70, kWhite},
        {false, 70, 70, 70, 30, kWhite},
        {true, 30, 30, 30, 30, kWhite},   // face 3: the dot, then points 3 to 4
        {false, 30, 70, 30, 30, kWhite},
        {false, 70, 30, 70, 70, kWhite},  // face 5: points 1 to 2; face 4 has none
    };
    // clang-format on
    ASSERT_EQ(r.count, std::size(expected));
    for (std::size_t i = 0; i < r.count; ++i) {
        SCOPED_TRACE(testing::Message() << "stroke " << i);
        EXPECT_EQ(r.strokes[i].dot, expected[i].dot);
        EXPECT_EQ(r.strokes[i].x0, expected[i].x0);
        EXPECT_EQ(r.strokes[i].y0, expected[i].y0);
        if (!expected[i].dot) {
            EXPECT_EQ(r.strokes[i].x1, expected[i].x1);
            EXPECT_EQ(r.strokes[i].y1, expected[i].y1);
        }
    }

    // The next frame starts afresh.
    ViewState w = v;
    w.MZ = -330;
    const Raster next = Draw(w, 200, 200);
    EXPECT_EQ(next.count, 25u);
}

TEST_F(RasterTest, ScalePastTheSingleRange) {
    ViewState v = StartView();
    v.D = std::numeric_limits<float>::max();
    DrawFigure(v, caras, frame);
    // D * 200 is fine in double, but every projection is past the single range.
    EXPECT_EQ(Rasterize(frame, 15, 1920, 1046).count, 0u);

    // A huge but finite projection: every point far off to the lower right.
    v.D = 1e30f;
    DrawFigure(v, caras, frame);
    for (const FrameOp& op : frame.Ops()) {
        EXPECT_TRUE(std::isfinite(op.x) && std::isfinite(op.y));
        EXPECT_GT(op.x, 1e30f);
    }
    EXPECT_EQ(Rasterize(frame, 15, 1920, 1046).count, 0u);

    v.D = 100;
    EXPECT_EQ(Draw(v).count, 25u);
}

// Lines with ends far off a 200 x 100 pixel area. Where the ends are known
// well enough in double precision, the stroke must lie on the exact line and
// run over its whole visible part, which each row gives as worked out by
// hand. Ends on both sides near the single range are known only to about
// 10^21 pixels once in pixels, so there the stroke must merely stay in the area.
TEST(FarLines, ShowTheirVisiblePartWhereTheLineIs) {
    constexpr int kWidth = 200, kHeight = 100;
    constexpr float kFar = 3e38f;  // twips, near the single range
    enum Expect { kHidden, kExact, kInArea };
    // clang-format off
    const struct {
        const char* name;
        float x0, y0, x1, y1;  // twips
        Expect expect;
        double vx0, vy0, vx1, vy1;  // the visible part, pixels
    } rows[] = {
        // y = 20 + (x - 10) / 2 leaves through the bottom at x = 170.
        {"from inside to a million pixels away", 10 * 15, 20 * 15, 1000010 * 15, 500020 * 15,
         kExact, 10, 20, 170, 100},
        // y = 50 + (x - 100) / 10 from x = 0 to x = 200.
        {"both ends a million pixels away", -999900 * 15, -99950 * 15, 1000100 * 15, 100050 * 15,
         kExact, 0, 40, 200, 60},
        // x = 50 - y / 4, from the top edge to the bottom edge.
        {"steep, both ends far", 250050 * 15, -1000000 * 15, -249950 * 15, 1000000 * 15, kExact,
         50, 0, 25, 100},
        // y = x / 2, corner to corner.
        {"both ends a trillion pixels away", -0x1p44f, -0x1p43f, 0x1p44f, 0x1p43f, kExact, 0, 0,
         200, 100},
        {"far and level, below the area", -1000000 * 15, 300 * 15, 1000000 * 15, 300 * 15, kHidden,
         0, 0, 0, 0},
        // y = x / 2 through (100, 50), from beyond the single range's edge.
        {"from near the single range to inside", -kFar, -kFar / 2, 100 * 15, 50 * 15, kExact, 0, 0,
         100, 50},
        {"from inside to near the single range", 100 * 15, 50 * 15, kFar, kFar / 2, kExact, 100,
         50, 200, 100},
        // Slope about 1/3 through (100, 50): enters at (0, 16.67).
        {"from near the single range to inside, sloped", -kFar, -1e38f, 100 * 15, 50 * 15, kExact,
         0, 50 - 100.0 / 3, 100, 50},
        {"both ends near the single range", -kFar, -kFar / 2, kFar, kFar / 2, kInArea, 0, 0, 0, 0},
        {"both ends near the single range, crosswise", -kFar, kFar, kFar, -kFar, kInArea, 0, 0, 0,
         0},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Frame frame;
        frame.PSet(row.x0, row.y0, kWhite);
        frame.Line(row.x1, row.y1, kWhite);
        const Raster r = Rasterize(frame, 15, kWidth, kHeight);

        std::vector<PixelStroke> lines;
        for (std::size_t i = 0; i < r.count; ++i)
            if (!r.strokes[i].dot) lines.push_back(r.strokes[i]);
        if (row.expect == kHidden) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        for (const PixelStroke& s : lines)
            for (auto [x, y] : {std::pair{s.x0, s.y0}, std::pair{s.x1, s.y1}}) {
                // The clip keeps a pixel's margin round the area.
                EXPECT_GE(x, -1);
                EXPECT_LE(x, kWidth + 1);
                EXPECT_GE(y, -1);
                EXPECT_LE(y, kHeight + 1);
            }
        if (row.expect == kInArea) continue;

        ASSERT_EQ(lines.size(), 1u);
        const PixelStroke& s = lines[0];
        // Distance of each end's pixel centre from the line through the
        // visible part's ends.
        const double dx = row.vx1 - row.vx0, dy = row.vy1 - row.vy0;
        const auto offLine = [&](int x, int y) {
            return std::fabs((x + 0.5 - row.vx0) * dy - (y + 0.5 - row.vy0) * dx) /
                   std::hypot(dx, dy);
        };
        EXPECT_LE(offLine(s.x0, s.y0), 1.0) << "start " << s.x0 << ", " << s.y0;
        EXPECT_LE(offLine(s.x1, s.y1), 1.0) << "end " << s.x1 << ", " << s.y1;
        // Each end within two pixels of where the visible part begins and ends.
        EXPECT_NEAR(s.x0, row.vx0, 2);
        EXPECT_NEAR(s.y0, row.vy0, 2);
        EXPECT_NEAR(s.x1, row.vx1, 2);
        EXPECT_NEAR(s.y1, row.vy1, 2);
    }
}

TEST(Rasterize, EmptyAreaDrawsNothing) {
    Frame frame;
    frame.PSet(0, 0, kWhite);
    frame.Line(150, 150, kWhite);
    // From outside the area across its corner: the clip's margin of a pixel
    // round the area would keep a piece of this line.
    frame.PSet(-75, -75, kWhite);
    frame.Line(75, 75, kWhite);
    for (const auto& [width, height] : {std::pair{0, 100}, std::pair{100, 0}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const Raster r = Rasterize(frame, 15, width, height);
        EXPECT_EQ(r.count, 0u);
        EXPECT_TRUE(r.bounds.Empty());
        EXPECT_TRUE(FrameBounds(frame, 15, width, height).Empty());
    }
}

}  // namespace
}  // namespace velkor
