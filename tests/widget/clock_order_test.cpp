// The clocks and input in strict order, through the real window on a clock
// the test moves by hand: a key that arrives while ticks are owed comes after
// them, and a frame shows every tick due by its time, as if each tick had run
// at its millisecond and each key at its moment.
#include <QKeyEvent>
#include <QTest>

#include "animation/clock.h"
#include "animation/data_line.h"
#include "controls/keys.h"
#include "form_fixture.h"

namespace velkor::test {
namespace {

void SendKey(QWidget* to, char key) {
    const QString text(QChar::fromLatin1(key));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QCoreApplication::sendEvent(to, &press);
}

TEST_F(StillClockTest, AKeyComesAfterTheTicksOwedBeforeIt) {
    // e and E change N, so a tick run on the wrong side of them adds another step.
    const struct {
        int owed;  // ms since the last key
        char key;
    } presses[] = {{1, 'e'}, {7, 'e'}, {16, 'E'}, {3, 'e'}, {40, 'E'}};
    ViewState strict = form.Vista();
    ViewState keyFirst = strict;  // the order this must not follow
    for (const auto& p : presses) {
        SCOPED_TRACE(testing::Message() << p.owed << " ms owed, then " << p.key);
        Advance(std::chrono::milliseconds(p.owed));
        SendKey(cuadro, p.key);
        for (int i = 0; i < p.owed; ++i) velkor::Reloj_Timer(strict);
        velkor::Cuadro_KeyPress(strict, p.key);
        velkor::Cuadro_KeyPress(keyFirst, p.key);
        for (int i = 0; i < p.owed; ++i) velkor::Reloj_Timer(keyFirst);
        ExpectSameView(form.Vista(), strict, Fields::AllButWorking);
        EXPECT_NE(Bits(form.Vista().R1), Bits(keyFirst.R1));
    }
}

TEST_F(StillClockTest, AFrameShowsEveryTickDueByIt) {
    ViewState want = form.Vista();
    Advance(std::chrono::milliseconds(25));
    for (int i = 0; i < 25; ++i) velkor::Reloj_Timer(want);
    // The next beat comes within a refresh; time stands still meanwhile.
    QTest::qWait(100);
    ExpectSameView(form.Vista(), want, Fields::AllButWorking);
    EXPECT_EQ(form.Arriba().Caption(), DataLine(want).View());
    EXPECT_EQ(form.RelojTicks(), 25u);
}

}  // namespace
}  // namespace velkor::test
