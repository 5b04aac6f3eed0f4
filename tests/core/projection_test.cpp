// The turn, shift and projection of Dibujar on exact numbers. Every step is
// rounded to single in order, so the expected values are bit patterns worked
// out by hand from the same steps, one rounding each, and over many views a
// reference that stores each step as a single.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "scene/figure.h"
#include "view_checks.h"

namespace velkor {
namespace {

using test::Bits;
using test::BitsAre;
using test::ExpectSameView;
using test::StartView;

struct ProjectionTest : testing::Test {
    ProjectionTest() { IniciarCaras(caras); }
    TablaCaras caras;
    Frame frame;
};

// All three angles 0, so the turns leave the point where it is.
ViewState Straight(float MX, float MY, float MZ, float D) {
    ViewState v;
    v.MX = MX, v.MY = MY, v.MZ = MZ, v.D = D;
    return v;
}

struct Projected {
    std::uint32_t VX, VY, VZ, PX, PY;
};

void ExpectProjected(const ViewState& v, const Projected& e) {
    EXPECT_PRED_FORMAT2(BitsAre, v.VX, e.VX);
    EXPECT_PRED_FORMAT2(BitsAre, v.VY, e.VY);
    EXPECT_PRED_FORMAT2(BitsAre, v.VZ, e.VZ);
    EXPECT_PRED_FORMAT2(BitsAre, v.PX, e.PX);
    EXPECT_PRED_FORMAT2(BitsAre, v.PY, e.PY);
}

TEST_F(ProjectionTest, StraightViewLandsWhereTheFormulaSays) {
    // clang-format off
    const struct {
        const char* name;
        ViewState view;
        Punto point;
        Projected expected;
    } rows[] = {
        // (30, -30, 30) -> (-30, -30, -300): 600 * -30 / -300 = 60 each way.
        {"point 0 of face 1 to (60, 60)", Straight(0, 0, -330, 3), {30, -30, 30},
         {0xC1F00000u, 0xC1F00000u, 0xC3960000u, 0x42700000u, 0x42700000u}},
        // (-30, -30, -30) -> (30, -30, -360): 600 * 30 / -360 = -50, left of the surface.
        {"point 2 of face 1 to (-50, 50)", Straight(0, 0, -330, 3), {-30, -30, -30},
         {0x41F00000u, 0xC1F00000u, 0xC3B40000u, 0xC2480000u, 0x42480000u}},
        // The same VX and VY at depth +300 instead of -300: through the origin.
        {"positive depth lands mirrored", Straight(0, 0, 270, 3), {30, -30, 30},
         {0xC1F00000u, 0xC1F00000u, 0x43960000u, 0xC2700000u, 0xC2700000u}},
        // Offsets come after the turns: -30 - 75 and -30 - 75, at depth -60.
        {"offsets added last", Straight(-75, -75, -30, 3), {30, -30, -30},
         {0xC2D20000u, 0xC2D20000u, 0xC2700000u, 0x44834000u, 0x44834000u}},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState v = row.view;
        DrawFigure(v, caras, frame);  // sets the sines and cosines of the angles
        ASSERT_TRUE(Transformar(v, row.point));
        ExpectProjected(v, row.expected);
    }
}

TEST_F(ProjectionTest, FrameIsOneDotAndFourLinesPerFace) {
    ViewState v = Straight(0, 0, -330, 3);
    DrawFigure(v, caras, frame);
    const auto ops = frame.Ops();
    ASSERT_EQ(ops.size(), 25u);
    for (std::size_t i = 0; i < ops.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "op " << i);
        EXPECT_EQ(ops[i].kind, i % 5 == 0 ? FrameOp::Kind::PSet : FrameOp::Kind::Line);
        EXPECT_EQ(ops[i].color, 0x00FFFFFFu);
    }
    // Face 1: the dot at (60, 60), then the second line ends at (-50, 50).
    EXPECT_PRED_FORMAT2(BitsAre, ops[0].x, 0x42700000u);
    EXPECT_PRED_FORMAT2(BitsAre, ops[0].y, 0x42700000u);
    EXPECT_PRED_FORMAT2(BitsAre, ops[2].x, 0xC2480000u);
    EXPECT_PRED_FORMAT2(BitsAre, ops[2].y, 0x42480000u);
    // A call past them is a fault in the drawing, never a frame cut short.
    EXPECT_DEATH(frame.Line(0, 0, kWhite), "");
}

// The start view's sines and cosines, each the double result rounded once.
TEST_F(ProjectionTest, StartViewSinesAndCosines) {
    ViewState v = StartView();
    DrawFigure(v, caras, frame);
    EXPECT_PRED_FORMAT2(BitsAre, v.Sen1, 0xBF108C2Au);
    EXPECT_PRED_FORMAT2(BitsAre, v.Cos1, 0x3F53495Du);
    // R2 is a little past one turn: about 4.47e-6, not 0.
    EXPECT_PRED_FORMAT2(BitsAre, v.Sen2, 0x3695DDE9u);
    EXPECT_PRED_FORMAT2(BitsAre, v.Cos2, 0x3F800000u);
    EXPECT_PRED_FORMAT2(BitsAre, v.Sen3, 0xBEEEE1DAu);
    EXPECT_PRED_FORMAT2(BitsAre, v.Cos3, 0x3F626DACu);
}

struct Corner {
    float x, y, z;
    Projected p;
};

// The eight corners under the start view, each step rounded to single.
// clang-format off
constexpr Corner kStartCorners[] = {
    {30, 30, 30, {0xC2A5A446u, 0xC287D781u, 0xC3958F6Du, 0x45AD0CFEu, 0x458DEAFEu}},
    {30, 30, -30, {0xC2E965FAu, 0xC23343D6u, 0xC3AB75D2u, 0x45D4B18Fu, 0x45235CC6u}},
    {30, -30, 30, {0xC2A5A46Au, 0xC2F1FAEAu, 0xC3A38EA9u, 0x459E3DE8u, 0x45E72B4Eu}},
    {30, -30, -30, {0xC2E9661Du, 0xC2C3C553u, 0xC3B9750Du, 0x45C4A435u, 0x45A4F076u}},
    {-30, 30, 30, {0xC20533C6u, 0xC2507559u, 0xC3A48AF3u, 0x44FCFA5Eu, 0x4545F3CBu}},
    {-30, 30, -30, {0xC2865B96u, 0xC1E8145Au, 0xC3BA7157u, 0x4561330Fu, 0x44C27F0Du}},
    {-30, -30, 30, {0xC205340Cu, 0xC2D25E15u, 0xC3B28A2Eu, 0x44E925AAu, 0x45B81AAEu}},
    {-30, -30, -30, {0xC2865BBAu, 0xC2A4287Fu, 0xC3C87093u, 0x4551796Au, 0x457FEF38u}},
};
// clang-format on

const Corner& CornerAt(const Punto& p) {
    for (const Corner& c : kStartCorners)
        if (c.x == p.X && c.y == p.Y && c.z == p.Z) return c;
    ADD_FAILURE() << "not a corner: " << p.X << ", " << p.Y << ", " << p.Z;
    return kStartCorners[0];
}

TEST_F(ProjectionTest, StartViewCorners) {
    ViewState v = StartView();
    DrawFigure(v, caras, frame);
    for (const Corner& c : kStartCorners) {
        SCOPED_TRACE(testing::Message() << "corner " << c.x << ", " << c.y << ", " << c.z);
        ASSERT_TRUE(Transformar(v, {c.x, c.y, c.z}));
        ExpectProjected(v, c.p);
    }
}

TEST_F(ProjectionTest, StartFrameTracesTheOutlinesInOrder) {
    ViewState v = StartView();
    DrawFigure(v, caras, frame);
    const auto ops = frame.Ops();
    ASSERT_EQ(ops.size(), 25u);
    for (int f = 1; f <= 5; ++f)
        for (int n = 0; n <= 4; ++n) {
            SCOPED_TRACE(testing::Message() << "face " << f << " point " << n);
            const FrameOp& op = ops[static_cast<std::size_t>((f - 1) * 5 + n)];
            const Cara& cara = caras.At(f);
            const Corner& c = CornerAt(n == 0 ? cara.Inicio : cara.TrazoAt(n));
            EXPECT_PRED_FORMAT2(BitsAre, op.x, c.p.PX);
            EXPECT_PRED_FORMAT2(BitsAre, op.y, c.p.PY);
        }
}

TEST_F(ProjectionTest, WorkingFieldsKeepTheLastPointOfFaceFive) {
    ViewState v = StartView();
    v.NumCara = 123, v.NumPunto = -7, v.X1 = 1e30f;  // whatever an earlier call left
    DrawFigure(v, caras, frame);
    EXPECT_PRED_FORMAT2(BitsAre, v.NumCara, 0x40C00000u);   // 6
    EXPECT_PRED_FORMAT2(BitsAre, v.NumPunto, 0x40A00000u);  // 5
    // Point 4 of face 5 is the corner (30, 30, 30).
    EXPECT_PRED_FORMAT2(BitsAre, v.X1, 0xC0FA457Fu);
    EXPECT_PRED_FORMAT2(BitsAre, v.Z1, 0x4226CC17u);
    EXPECT_PRED_FORMAT2(BitsAre, v.Y1, 0x41F00012u);
    ExpectProjected(v, kStartCorners[0].p);
    // The pen ends there too.
    EXPECT_PRED_FORMAT2(BitsAre, frame.Ops().back().x, kStartCorners[0].p.PX);
    EXPECT_PRED_FORMAT2(BitsAre, frame.Ops().back().y, kStartCorners[0].p.PY);
}

void ExpectSameFrame(const Frame& a, const Frame& b) {
    ASSERT_EQ(a.Ops().size(), b.Ops().size());
    for (std::size_t i = 0; i < a.Ops().size(); ++i) {
        SCOPED_TRACE(testing::Message() << "op " << i);
        EXPECT_EQ(a.Ops()[i].kind, b.Ops()[i].kind);
        EXPECT_EQ(Bits(a.Ops()[i].x), Bits(b.Ops()[i].x));
        EXPECT_EQ(Bits(a.Ops()[i].y), Bits(b.Ops()[i].y));
        EXPECT_EQ(a.Ops()[i].color, b.Ops()[i].color);
    }
}

TEST_F(ProjectionTest, FaceSixAndPointsFiveAreNeverRead) {
    TablaCaras altered = caras;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    altered.At(6) = Cara{{1e30f, nan, 7},
                         {{{nan, nan, nan}, {0, 0, 0}, {5, 5, 5}, {-1, 2, 3}}},
                         {nan, 1e30f, -1e30f}};
    for (int f = 1; f <= 6; ++f) altered.At(f).Sexto = {nan, 1e30f, 0};

    ViewState v = StartView(), w = StartView();
    Frame other;
    DrawFigure(v, caras, frame);
    DrawFigure(w, altered, other);
    ExpectSameFrame(frame, other);
    ExpectSameView(w, v);
}

TEST_F(ProjectionTest, TwoCallsDrawTheSameFrame) {
    ViewState v = StartView();
    Frame fresh;
    DrawFigure(v, caras, fresh);
    const ViewState afterFirst = v;

    // The second call draws into a frame that holds another view, full to
    // its capacity: nothing of that view may be left.
    ViewState elsewhere = Straight(0, 0, -330, 3);
    DrawFigure(elsewhere, caras, frame);
    ASSERT_NE(Bits(frame.Ops()[0].x), Bits(fresh.Ops()[0].x));
    DrawFigure(v, caras, frame);
    ExpectSameFrame(frame, fresh);
    ExpectSameView(v, afterFirst);
}

TEST_F(ProjectionTest, ScaleZeroCollapsesToTheOrigin) {
    ViewState v = StartView();
    v.D = 0;
    DrawFigure(v, caras, frame);
    ASSERT_EQ(frame.Ops().size(), 25u);
    for (const FrameOp& op : frame.Ops()) {
        EXPECT_EQ(op.x, 0.0f);  // positive or negative zero
        EXPECT_EQ(op.y, 0.0f);
    }
}

TEST_F(ProjectionTest, NegativeScaleMirrorsThroughTheOrigin) {
    ViewState v = StartView(), w = StartView();
    w.D = -100;
    Frame mirrored;
    DrawFigure(v, caras, frame);
    DrawFigure(w, caras, mirrored);
    for (std::size_t i = 0; i < 25; ++i) {
        SCOPED_TRACE(testing::Message() << "op " << i);
        EXPECT_EQ(Bits(mirrored.Ops()[i].x), Bits(frame.Ops()[i].x) ^ 0x80000000u);
        EXPECT_EQ(Bits(mirrored.Ops()[i].y), Bits(frame.Ops()[i].y) ^ 0x80000000u);
    }
}

TEST_F(ProjectionTest, PositiveDepthsLandBeyondTheOrigin) {
    ViewState v = StartView();
    v.MZ = 350;
    DrawFigure(v, caras, frame);
    for (const FrameOp& op : frame.Ops()) {
        EXPECT_LT(op.x, 0);
        EXPECT_LT(op.y, 0);
    }
}

// The corner (x, y, z) with all three angles 0 is (MX - x, MY + y, MZ + z)
// and projects to 200 D times that over its depth: whole numbers here, so
// the expected values are exact. A depth of 0 gives no point.
TEST_F(ProjectionTest, DepthZeroLeavesThePointOut) {
    // clang-format off
    const struct {
        const char* name;
        ViewState view;
        int missing;  // points at depth 0
    } rows[] = {
        {"MZ -30: the corners at z = 30", Straight(0, 0, -30, 3), 13},
        {"MZ 30: the corners at z = -30", Straight(0, 0, 30, 3), 12},
        {"MX 30 too: 0 / 0 at the corners (30, y, 30)", Straight(30, 0, -30, 3), 13},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState v = row.view;
        DrawFigure(v, caras, frame);
        ASSERT_EQ(frame.Ops().size(), 25u);
        const double scale = 200.0 * row.view.D;
        int missing = 0;
        float lastPX = 0, lastPY = 0;  // of the last point with a depth
        for (int f = 1; f <= 5; ++f)
            for (int n = 0; n <= 4; ++n) {
                SCOPED_TRACE(testing::Message() << "face " << f << " point " << n);
                const Punto& p = n == 0 ? caras.At(f).Inicio : caras.At(f).TrazoAt(n);
                const FrameOp& op = frame.Ops()[static_cast<std::size_t>((f - 1) * 5 + n)];
                const double depth = double(row.view.MZ) + p.Z;
                if (depth == 0) {
                    ++missing;
                    EXPECT_TRUE(std::isnan(op.x) && std::isnan(op.y));
                    continue;
                }
                lastPX = float(scale * (double(row.view.MX) - p.X) / depth);
                lastPY = float(scale * (double(row.view.MY) + p.Y) / depth);
                EXPECT_EQ(op.x, lastPX);
                EXPECT_EQ(op.y, lastPY);
            }
        EXPECT_EQ(missing, row.missing);
        // The working fields hold point 4 of face 5, (30, 30, 30), but PX and
        // PY the last point that had a depth.
        EXPECT_EQ(v.VZ, row.view.MZ + 30);
        EXPECT_EQ(v.PX, lastPX);
        EXPECT_EQ(v.PY, lastPY);
        EXPECT_EQ(v.NumCara, 6.0f);
        EXPECT_EQ(v.NumPunto, 5.0f);
    }
}

TEST_F(ProjectionTest, NoNumberOrPastTheRangeLeavesThePointOut) {
    const auto with = [](float ViewState::*field, float value) {
        ViewState v = StartView();
        v.*field = value;
        return v;
    };
    // clang-format off
    const struct {
        const char* name;
        ViewState view;
    } rows[] = {
        {"an angle that is no number", with(&ViewState::R1, std::numeric_limits<float>::quiet_NaN())},
        // 200 D x VX / VZ is about 10^40, past the single range, at every corner.
        {"the largest scale", with(&ViewState::D, std::numeric_limits<float>::max())},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState v = row.view;
        DrawFigure(v, caras, frame);
        ASSERT_EQ(frame.Ops().size(), 25u);
        for (const FrameOp& op : frame.Ops()) EXPECT_TRUE(std::isnan(op.x) && std::isnan(op.y));
    }
}

// The steps once more, each result stored in a volatile single and read
// back, so that no compiler can keep the double in its place. This file is
// built without -fno-tree-slp-vectorize (only the core has it), and needs it
// not: a volatile store is never vectorised or left out. So the test below
// fails if the core loses the flag. A point is traced only when its depth
// is not 0 and every step stayed finite; PX and PY keep the last point that
// had a depth.
struct Rounded {
    ViewState v;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> traced;  // bits, or both NaN

    Rounded(ViewState start, const TablaCaras& caras) : v(start) {
        v.Sen1 = Stored(std::sin(double(v.R1)));
        v.Cos1 = Stored(std::cos(double(v.R1)));
        v.Sen2 = Stored(std::sin(double(v.R2)));
        v.Cos2 = Stored(std::cos(double(v.R2)));
        v.Sen3 = Stored(std::sin(double(v.R3)));
        v.Cos3 = Stored(std::cos(double(v.R3)));
        for (int f = 1; f <= 5; ++f)
            for (int n = 0; n <= 4; ++n)
                Point(n == 0 ? caras.At(f).Inicio : caras.At(f).TrazoAt(n));
        v.NumCara = 6, v.NumPunto = 5;
    }

    static float Stored(double value) {
        volatile float single = static_cast<float>(value);
        return single;
    }

    void Point(const Punto& p) {
        const double x = p.X, y = p.Y, z = p.Z;
        const double s1 = v.Sen1, c1 = v.Cos1, s2 = v.Sen2, c2 = v.Cos2, s3 = v.Sen3, c3 = v.Cos3;
        v.X1 = Stored(c1 * -x - s1 * z);
        v.Z1 = Stored(s1 * -x + c1 * z);
        v.Y1 = Stored(c2 * y - s2 * double(v.X1));
        v.VX = Stored((c2 * double(v.X1) + s2 * y) + double(v.MX));
        v.VY = Stored((s3 * double(v.Z1) + c3 * double(v.Y1)) + double(v.MY));
        v.VZ = Stored((c3 * double(v.Z1) - s3 * double(v.Y1)) + double(v.MZ));
        if (v.VZ == 0) {
            traced.emplace_back(Bits(kNoPoint), Bits(kNoPoint));
            return;
        }
        v.PX = Stored(double(v.D) * 200 * double(v.VX) / double(v.VZ));
        v.PY = Stored(double(v.D) * 200 * double(v.VY) / double(v.VZ));
        bool finite = true;
        for (float step : {v.X1, v.Z1, v.Y1, v.VX, v.VY, v.VZ, v.PX, v.PY})
            finite = finite && std::isfinite(step);
        traced.emplace_back(finite ? Bits(v.PX) : Bits(kNoPoint),
                            finite ? Bits(v.PY) : Bits(kNoPoint));
    }
};

std::uint32_t Traced(float f) {
    return std::isnan(f) ? Bits(kNoPoint) : Bits(f);
}

// Views from everywhere a user or an extreme can take them: the frame and
// every working field, bit for bit.
TEST_F(ProjectionTest, EveryViewRoundsEachStepOnce) {
    const auto expectRounded = [&](ViewState v) {
        v.PX = 7, v.PY = -7;  // what an earlier frame left
        const Rounded expected(v, caras);
        DrawFigure(v, caras, frame);
        ExpectSameView(v, expected.v);
        ASSERT_EQ(frame.Ops().size(), expected.traced.size());
        for (std::size_t k = 0; k < expected.traced.size(); ++k) {
            ASSERT_EQ(Traced(frame.Ops()[k].x), expected.traced[k].first) << "op " << k;
            ASSERT_EQ(Traced(frame.Ops()[k].y), expected.traced[k].second) << "op " << k;
        }
    };

    // Products of two singles and a single offset mostly add up to the same
    // double in any order, and where they do not the single rarely differs,
    // so random views miss the order of the sums. In this view VX, VY and VZ
    // each come, at some corner, within a double's rounding of halfway
    // between two singles: adding the offset to either product first, in
    // any one of the three, changes a bit.
    {
        SCOPED_TRACE("a view where the order of the sums shows");
        ViewState v = StartView();
        v.R1 = -5.32f, v.R2 = -0.92f, v.R3 = 0.49f;
        v.MX = -0x1.9ee802p-26f, v.MY = -0x1.d27f02p-26f, v.MZ = -0x1.0bf7fep-30f;
        expectRounded(v);
        if (HasFailure()) return;
    }

    std::mt19937 random(20261222);
    const auto pick = [&](std::initializer_list<float> values) {
        return values
            .begin()[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
    };
    const auto angle = [&] {
        return random() % 8 == 0 ? pick({0, 1e6f, -3e30f, 3.4e38f})
                                 : std::uniform_real_distribution<float>(-20, 20)(random);
    };
    const auto offset = [&] {
        return random() % 4 == 0 ? pick({0, -30, 30, -1e38f, 3e38f, 1e-40f})
                                 : std::uniform_real_distribution<float>(-500, 500)(random);
    };
    for (int i = 0; i < 20000; ++i) {
        ViewState v = StartView();
        v.R1 = angle(), v.R2 = angle(), v.R3 = angle();
        v.MX = offset(), v.MY = offset(), v.MZ = offset();
        v.D = random() % 4 == 0 ? pick({0, -1, 1e30f, 3.4e38f, 1e-30f})
                                : std::uniform_real_distribution<float>(-50, 200)(random);
        if (i % 10 == 0) v.R1 = v.R2 = v.R3 = 0, v.MZ = pick({-30, 30});  // depth 0 at some corners
        SCOPED_TRACE(testing::Message() << "view " << i);
        expectRounded(v);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace velkor
