// Through the eye: MZ stepped from -350 to +50 one unit at a time, so that
// depths cross 0, land exactly on 0 where the arithmetic allows, and the
// projections run up to the single range. Every frame must be complete and
// every line must reach the pixel grid where the exact line is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "core/view_state.h"
#include "eye_sweeps.h"
#include "line_judge.h"
#include "scene/figure.h"

namespace {

using namespace velkor;
using storm::kSweeps;
using storm::Sweep;

constexpr int kWidth = 1278, kHeight = 988;  // a 1280 x 1024 screen, inside the border
constexpr double kTpp = 15;

TEST(ThroughTheEye, EveryFrameDrawnAndClippedWhereTheExactLinesAre) {
    TablaCaras caras;
    IniciarCaras(caras);
    for (const Sweep& s : kSweeps) {
        SCOPED_TRACE(s.name);
        ViewState v = s.View();
        long zeroDepth = 0, huge = 0, lines = 0, visible = 0, farVisible = 0;
        for (int mz = storm::kSweepFrom; mz <= storm::kSweepTo; ++mz) {
            v.MZ = static_cast<float>(mz);
            Frame frame;
            DrawFigure(v, caras, frame);
            ASSERT_EQ(frame.Ops().size(), Frame::kCapacity) << "MZ " << mz;
            ASSERT_EQ(v.NumCara, 6.0f);
            ASSERT_EQ(v.NumPunto, 5.0f);
            const FrameOp* pen = nullptr;
            for (const FrameOp& op : frame.Ops()) {
                const bool skipped = std::isnan(op.x);
                ASSERT_TRUE(skipped ? std::isnan(op.y) : std::isfinite(op.x) && std::isfinite(op.y))
                    << "MZ " << mz;
                zeroDepth += skipped;
                huge += skipped || std::fabs(op.x) > 1e30f || std::fabs(op.y) > 1e30f;
                if (op.kind == FrameOp::Kind::Line && pen && !skipped && !std::isnan(pen->x)) {
                    const storm::LineVerdict verdict =
                        storm::JudgeLine(pen->x, pen->y, op.x, op.y, kTpp, kWidth, kHeight);
                    ++lines;
                    visible += verdict.visible;
                    farVisible += verdict.visible && verdict.farEnd;
                    ASSERT_FALSE(verdict.fault)
                        << *verdict.fault << " at MZ " << mz << ": from (" << pen->x << ", "
                        << pen->y << ") to (" << op.x << ", " << op.y << ") twips";
                }
                pen = &op;
            }
        }
        std::printf(
            "[ eye ] %s: %ld lines judged, %ld visible (%ld with an end past 2^24 px), "
            "%ld points skipped, %ld past 1e30 twips or skipped\n",
            s.name, lines, visible, farVisible, zeroDepth, huge);
        if (s.inView) {
            EXPECT_GT(visible, 0) << "the sweep never showed the figure";
        }
        if (s.reachesZeroDepth) {
            EXPECT_GT(zeroDepth, 0) << "the sweep never reached depth 0";
        }
        if (s.reachesSingleRange) {
            EXPECT_GT(huge, 0) << "the sweep never left the single range";
        }
    }
}

}  // namespace
