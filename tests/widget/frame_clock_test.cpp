// What the frame clocks promise, offscreen, on clocks the tests move by hand:
// under Wayland a tick a compositor refresh and, while the compositor stops
// asking, the ticks of the time asleep at the screen's period; on the grid a
// new rate from the next refresh; each frame sent showing its own tick; the
// axis chosen every 1.5 s.
#include <qpa/qwindowsysteminterface.h>

#include <QKeyEvent>
#include <QTest>
#include <vector>

#include "animation/data_line.h"
#include "form_fixture.h"
#include "platform/compositor_clock.h"

namespace velkor::test {
namespace {

using namespace std::chrono_literals;

// A compositor that shows nothing of the window (it is never exposed) and
// whose refreshes the test delivers; NuevoTemporal and input wake it between.
TEST(CompositorClock, ATickARefreshAndTheTicksOfATimeWithoutOne) {
    enum Act { Refresh, RunDue, Input };
    struct Step {
        std::chrono::microseconds after;  // since the step before
        Act act;
    };
    const auto repeat = [](int times, std::vector<Step> steps) {
        std::vector<Step> all;
        for (int i = 0; i < times; ++i) all.insert(all.end(), steps.begin(), steps.end());
        return all;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::int64_t ticks;
    } rows[] = {
        {"refreshes at the screen's rate", repeat(30, {{16'667us, Refresh}}), 30},
        // Weston repaints every 20 to 33 ms, whatever the rate it reports.
        {"a slower compositor, woken between its refreshes: its refreshes only",
         repeat(20, {{20ms, RunDue}, {5ms, Refresh}, {20ms, Input}, {10ms, Refresh}}), 40},
        {"it stops asking for a second: 60 ticks at the first wake",
         {{0us, Refresh}, {1s, RunDue}},
         1 + 60},
        {"back after 2 s: the first refresh runs them", {{0us, Refresh}, {2s, Refresh}}, 1 + 120},
        {"hidden for 4 s, NuevoTemporal waking it twice",
         {{0us, Refresh}, {1500ms, RunDue}, {1500ms, RunDue}, {1s, Refresh}, {16'667us, Refresh}},
         1 + 90 + 90 + 60 + 1},
        {"a wake soon after a refresh adds none", {{0us, Refresh}, {90ms, RunDue}}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        window.winId();  // a window that is never shown
        FrameClock::Clock::time_point t = FrameClock::Clock::now();
        CompositorClock clock(window, [&] { return t; });
        QTest::qWait(20);  // Qt's own answer to the first request, if any
        std::int64_t ticks = 0;
        QObject::connect(&clock, &FrameClock::Tick, [&] { ++ticks; });
        QObject::connect(&clock, &FrameClock::Ticks, [&](std::int64_t n) { ticks += n; });
        for (const Step& s : row.steps) {
            t += s.after;
            if (s.act == Refresh) {
                QEvent request(QEvent::UpdateRequest);
                QCoreApplication::sendEvent(window.windowHandle(), &request);
            } else if (s.act == RunDue) {
                clock.RunDue();
            } else {
                clock.Input([] { return true; });
            }
        }
        EXPECT_EQ(ticks, row.ticks);
    }
}

// The screen's mode changes to 144 Hz: the refresh due at the old rate's
// grid point reads the new rate, and the ones after keep to it.
TEST_F(StillClockTest, ANewRefreshRateTakesEffectFromTheNextRefresh) {
    const ViewState start = form.Vista();
    QWindowSystemInterface::handleScreenRefreshRateChange(form.screen(), 144);
    QCoreApplication::processEvents();
    ASSERT_EQ(form.screen()->refreshRate(), 144);
    Advance(kStep);  // the 60 Hz grid point
    ASSERT_TRUE(QTest::qWaitFor([&] { return TicksBetween(start, form.Vista()) == 1; }, 5000));
    constexpr std::chrono::nanoseconds k144{6'944'444};
    for (int i = 2; i <= 30; ++i) {
        Advance(k144);
        ASSERT_TRUE(QTest::qWaitFor([&] { return TicksBetween(start, form.Vista()) == i; }, 5000))
            << "refresh " << i << " at 144 Hz";
    }
    QWindowSystemInterface::handleScreenRefreshRateChange(form.screen(), 60);
    QCoreApplication::processEvents();
}

// At each refresh the frame that reaches the screen is that refresh's tick:
// the figure and the data line both.
TEST_F(StillClockTest, EachFrameSentShowsItsOwnTick) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QString space(" ");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, space);
    QCoreApplication::sendEvent(cuadro, &press);  // the data line shown
    QTest::qWait(40);
    form.Vista().N = 0.05f;  // a step each frame that the pixels show
    const QRect all = form.rect();
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(testing::Message() << "refresh " << i);
        const ViewState before = form.Vista();
        Advance(kStep);
        ASSERT_TRUE(QTest::qWaitFor([&] { return TicksBetween(before, form.Vista()) == 1; }, 5000));
        EXPECT_EQ(form.Arriba().Caption(), DataLine(form.Vista()).View());
        const QImage shown = form.screen()
                                 ->grabWindow(form.winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32)
                                 .copy(all);
        EXPECT_EQ(shown, Grab()) << "the screen shows another tick than the last";
    }
}

// NuevoTemporal's first choice comes 1.5 s after the start (Eje is 0 until
// then, and 1 to 10 after), not sooner; timers may run late, never early.
TEST_F(FormTest, TheAxisIsChosenEvery1500Milliseconds) {
    const auto start = Clock::now();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Vista().Eje != 0; }, 10000));
    EXPECT_GE(Clock::now() - start, 1400ms);
}

}  // namespace
}  // namespace velkor::test
