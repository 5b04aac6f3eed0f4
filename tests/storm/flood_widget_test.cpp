// A flood of input queued at once, as Qt queues everything it reads from a
// display flooded with key events: while the window works through the
// backlog, the clocks keep ticking and frames keep going out, on the real
// clock. The bound on the stillest stretch is generous; the point is that
// frames come during the backlog, not only after it.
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

// Counts the keys Cuadro gets and notes the longest stretch without a paint.
class Watch : public QObject {
public:
    explicit Watch(QWidget& w) : QObject(&w) { w.installEventFilter(this); }

    long keys = 0, paints = 0;
    Clock::time_point lastPaint = Clock::now();
    Clock::duration stillest{};

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) ++keys;
        if (e->type() == QEvent::Paint) {
            ++paints;
            stillest = std::max(stillest, Clock::now() - lastPaint);
            lastPaint = Clock::now();
        }
        return false;
    }
};

TEST(Flood, FramesAndTicksKeepComingWhileQueuedKeysAreHandled) {
    constexpr long kKeys = 200'000;
    velkor::Form1 form;
    form.Form_Load();
    form.Abajo_Click();  // the data line shown
    auto* cuadro = form.findChild<velkor::PictureBox*>();
    ASSERT_NE(cuadro, nullptr);
    while (!form.windowHandle()->isExposed()) QCoreApplication::processEvents();
    for (long i = 0; i < kKeys; ++i)
        QCoreApplication::postEvent(
            cuadro, new QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, i % 2 ? "q" : "Q"));
    Watch watch(*cuadro);
    const std::uint64_t ticksBefore = form.RelojTicks();
    const Clock::time_point t0 = Clock::now();
    while (watch.keys < kKeys) QCoreApplication::processEvents();
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    };
    const auto took = Clock::now() - t0;
    std::printf("[ flood ] %ld keys in %lld ms: %ld frames, %llu ticks, stillest %lld ms\n", kKeys,
                static_cast<long long>(ms(took)), watch.paints,
                static_cast<unsigned long long>(form.RelojTicks() - ticksBefore),
                static_cast<long long>(ms(watch.stillest)));
    EXPECT_GT(form.RelojTicks(), ticksBefore);
    EXPECT_GT(watch.paints, 0);
    EXPECT_LT(ms(std::max(watch.stillest, Clock::now() - watch.lastPaint)), 500);
}

}  // namespace
