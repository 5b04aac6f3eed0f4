// A flood of input queued at once, as Qt queues everything it reads from a
// display flooded with key events: while the window works through the
// backlog, the refreshes keep coming on the real clock, each a tick and a
// frame, so the cube keeps turning on screen. The longest stretch without a
// frame of a new tick must be far shorter than the backlog.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/picture_box.h"
#include "window/form1.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts the keys Cuadro gets and the frames that show a new tick (the
// angles moved), and notes the longest stretch between two of those.
class Watch : public QObject {
public:
    Watch(QWidget& cuadro, velkor::Form1& form) : QObject(&cuadro), form_(form) {
        cuadro.installEventFilter(this);
    }

    long keys = 0, ticksShown = 0;
    Clock::time_point lastTick = Clock::now();
    Clock::duration stillest{};

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) ++keys;
        const velkor::ViewState& v = form_.Vista();
        const float angles = v.R1 + v.R2 + v.R3;
        if (e->type() == QEvent::Paint && angles != shown_) {
            shown_ = angles;
            ++ticksShown;
            stillest = std::max(stillest, Clock::now() - lastTick);
            lastTick = Clock::now();
        }
        return false;
    }

private:
    velkor::Form1& form_;
    float shown_ = 0;
};

TEST(Flood, TicksKeepShowingWhileQueuedKeysAreHandled) {
    constexpr long kKeys = 300'000;
    constexpr std::chrono::milliseconds kStillest{80};  // five refreshes at 60 Hz
    velkor::Form1 form;
    form.Form_Load();
    form.Abajo_Click();  // the data line shown
    auto* cuadro = form.findChild<velkor::PictureBox*>();
    ASSERT_NE(cuadro, nullptr);
    while (!form.windowHandle()->isExposed()) QCoreApplication::processEvents();
    for (long i = 0; i < kKeys; ++i)
        QCoreApplication::postEvent(
            cuadro, new QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, i % 2 ? "q" : "Q"));
    Watch watch(*cuadro, form);
    const Clock::time_point t0 = Clock::now();
    while (watch.keys < kKeys) QCoreApplication::processEvents();
    const auto took = Clock::now() - t0;
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    };
    std::printf("[ flood ] %ld keys in %lld ms: %ld ticks shown, stillest %lld ms\n", kKeys,
                static_cast<long long>(ms(took)), watch.ticksShown,
                static_cast<long long>(ms(watch.stillest)));
    // Fewer keys than this would say nothing: the backlog must outlast the bound.
    ASSERT_GT(took, 3 * kStillest) << "the machine handled the flood too fast to tell";
    EXPECT_GT(watch.ticksShown, 1);
    EXPECT_LT(std::max(watch.stillest, Clock::now() - watch.lastTick), kStillest);
}

}  // namespace
