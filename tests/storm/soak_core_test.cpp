// An hour of ticks through the core: 3.6 million turns, redraws, rasterised
// frames and data lines, with an axis choice every 1500 ticks. Memory must not
// grow; the resident set is measured at the start, the middle and the end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "animation/clock.h"
#include "animation/data_line.h"
#include "core/random_source.h"
#include "pixels/raster.h"
#include "rss.h"
#include "scene/figure.h"

namespace {

TEST(Soak, AnHourOfTicksThroughTheCore) {
    constexpr long kTicks = 3'600'000;
    velkor::TablaCaras caras;
    velkor::IniciarCaras(caras);
    velkor::ViewState v;
    velkor::SetStartView(v);
    velkor::RandomSource random(1.0f);
    velkor::Frame frame;
    std::size_t text = 0, strokes = 0;
    long rss[3] = {storm::ResidentKiB(), 0, 0};
    const auto t0 = std::chrono::steady_clock::now();
    for (long i = 1; i <= kTicks; ++i) {
        if (i % 1500 == 0) velkor::ChooseAxis(v, random.Next());
        velkor::Turn(v);
        velkor::DrawFigure(v, caras, frame);
        strokes += velkor::Rasterize(frame, 15, 1918, 1044).count;
        text += velkor::DataLine(v).View().size();
        if (i == kTicks / 2) rss[1] = storm::ResidentKiB();
    }
    rss[2] = storm::ResidentKiB();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf(
        "[ soak ] %ld core ticks in %.2f s (%.0f ns a tick), %zu strokes, %zu characters: "
        "resident %ld KiB at the start, %ld KiB halfway, %ld KiB at the end; R1 %g, R2 %g, "
        "R3 %g\n",
        kTicks, seconds, seconds * 1e9 / kTicks, strokes, text, rss[0], rss[1], rss[2], v.R1, v.R2,
        v.R3);
    EXPECT_LE(rss[2], rss[1] + 256) << "memory grew in the second half";
}

}  // namespace
