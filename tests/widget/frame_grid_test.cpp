// The real window's frames on the refresh grid, on a clock the test moves by
// hand (the offscreen screen refreshes at 60 Hz, every 16.67 ms from the
// start): a key's frame one tick after it, the grid's phase kept from the
// start through that frame and through a late one, and one frame for a
// grid point however late. A frame shows as a paint of Cuadro, since Qt's
// own repaint requests wait for the frames while the clocks run.
#include <QKeyEvent>
#include <QTest>

#include "form_fixture.h"

namespace velkor::test {
namespace {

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
    QTest::qWait(30);  // the first frame, at the start
    Paints paints;
    cuadro->installEventFilter(&paints);
    // Time moves only by hand; each wait lets every beat due by then fire.
    const auto after = [&](int ms) {
        Advance(std::chrono::milliseconds(ms));
        QTest::qWait(30);
        return paints.count;
    };
    EXPECT_EQ(after(5), 0) << "no frame before the first grid point, at 16.67 ms";

    const QString q("q");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, q);
    QCoreApplication::sendEvent(cuadro, &press);
    QTest::qWait(30);
    EXPECT_EQ(paints.count, 0) << "the key's frame waits for the tick after it";
    EXPECT_EQ(after(1), 1) << "the key's frame, a tick after it, at 6 ms";
    EXPECT_TRUE(form.Arriba().Caption().starts_with("MX:-76 ")) << form.Arriba().Caption();

    EXPECT_EQ(after(10), 1) << "16 ms: the grid point is still ahead";
    EXPECT_EQ(after(1), 2) << "17 ms: the frame of the grid point at 16.67 ms";
    EXPECT_EQ(after(23), 3) << "40 ms: one late frame for the point at 33.33 ms";
    EXPECT_EQ(after(9), 3) << "49 ms: the next point is at 50 ms, not a period after the late one";
    EXPECT_EQ(after(1), 4) << "50 ms";
}

}  // namespace
}  // namespace velkor::test
