// Ticks through the real window, 10^5 of them with the data line shown and the
// event loop run after each, as the program runs; the window paints at its own
// pace, and is also painted in full every 20 ticks. Memory must not grow: the
// resident set is measured after a warm-up, halfway and at the end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPixmap>
#include <chrono>
#include <cstdio>

#include "rss.h"
#include "window/form1.h"

namespace {

TEST(Soak, TicksThroughTheWindow) {
    constexpr long kTicks = 100'000, kWarmUp = 2'000;
    velkor::Form1 form([] { return velkor::Form1::Clock::time_point{}; });  // only these ticks
    form.Form_Load();
    form.Abajo_Click();  // show the data line, so that it is painted too
    long rss[3] = {};
    const auto t0 = std::chrono::steady_clock::now();
    for (long i = 1; i <= kWarmUp + kTicks; ++i) {
        form.Reloj_Timer();
        if (i % 1500 == 0) form.NuevoTemporal_Timer();
        QCoreApplication::processEvents();
        if (i % 20 == 0) form.grab();
        if (i == kWarmUp) rss[0] = storm::ResidentKiB();
        if (i == kWarmUp + kTicks / 2) rss[1] = storm::ResidentKiB();
    }
    rss[2] = storm::ResidentKiB();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf(
        "[ soak ] %ld window ticks in %.2f s (%.0f us a tick): "
        "resident %ld KiB after the warm-up, %ld KiB halfway, %ld KiB at the end\n",
        kTicks, seconds, seconds * 1e6 / (kWarmUp + kTicks), rss[0], rss[1], rss[2]);
    EXPECT_LE(rss[2], rss[1] + 1024) << "memory grew in the second half";
}

}  // namespace
