// The real window's frames on the refresh grid, on a clock the test moves by
// hand (the offscreen screen refreshes at 60 Hz, every 16.67 ms from the
// start): each refresh one tick and its frame, a key's frame at once and at
// most one such a period, the grid's phase kept from the start through a key
// and a late refresh. A frame shows as a paint of Cuadro, since Qt's own
// repaint requests wait for the frames.
#include <QKeyEvent>
#include <QTest>

#include "animation/data_line.h"
#include "form_fixture.h"

namespace velkor::test {
namespace {

using namespace std::chrono_literals;

// Counts the paints of one widget.
struct Paints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(StillClockTest, FramesKeepToTheGridLaidFromTheStart) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(30);  // the first frame, as the window shows
    Paints paints;
    cuadro->installEventFilter(&paints);
    const ViewState start = form.Vista();
    // Time moves only by hand; each wait lets every beat due by then fire.
    const auto after = [&](std::chrono::nanoseconds d) {
        Advance(d);
        QTest::qWait(40);
        return paints.count;
    };
    EXPECT_EQ(after(5ms), 0) << "no frame before the first grid point, at 16.67 ms";

    const QString q("q");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, q);
    QCoreApplication::sendEvent(cuadro, &press);
    EXPECT_EQ(paints.count, 1) << "the key's frame at once";
    QCoreApplication::sendEvent(cuadro, &press);
    EXPECT_EQ(paints.count, 1) << "a second key in the same period waits for the grid";
    EXPECT_EQ(form.Vista().MX, -77);

    EXPECT_EQ(after(11ms), 1) << "16 ms: the grid point is still ahead";
    EXPECT_EQ(after(1ms), 2) << "17 ms: the refresh at 16.67 ms";
    EXPECT_EQ(TicksBetween(start, form.Vista()), 1);
    EXPECT_TRUE(form.Arriba().Caption().starts_with("MX:-77 ")) << form.Arriba().Caption();
    EXPECT_EQ(after(23ms), 3) << "40 ms: one late refresh for the point at 33.33 ms";
    EXPECT_EQ(TicksBetween(start, form.Vista()), 2) << "and one tick";
    EXPECT_EQ(after(9ms), 3)
        << "49 ms: the next point is at 50 ms, not a period after the late one";
    EXPECT_EQ(after(1ms), 4) << "50 ms";
    EXPECT_EQ(TicksBetween(start, form.Vista()), 3);
}

}  // namespace
}  // namespace velkor::test
