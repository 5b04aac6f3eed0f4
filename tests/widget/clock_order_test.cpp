// The clocks and input in order, through the real window on a refresh grid
// the test moves by hand (60 Hz offscreen): one Reloj tick a refresh, a late
// refresh one tick, a key after the tick of a refresh due before it, the data
// line written by every tick, the axis choice taking effect from the next
// tick, and a hidden window asleep, then caught up bit for bit.
#include <QKeyEvent>
#include <QTest>
#include <string>

#include "animation/clock.h"
#include "animation/data_line.h"
#include "controls/keys.h"
#include "core/random_source.h"
#include "form_fixture.h"

namespace velkor::test {
namespace {

using namespace std::chrono_literals;

void SendKey(QWidget* to, char key) {
    const QString text(QChar::fromLatin1(key));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QCoreApplication::sendEvent(to, &press);
}

TEST_F(StillClockTest, OneTickARefreshOfTheScreen) {
    const ViewState start = form.Vista();
    for (int i = 1; i <= 60; ++i) {
        Advance(kStep);
        ASSERT_TRUE(QTest::qWaitFor([&] { return TicksBetween(start, form.Vista()) >= i; }, 5000))
            << "refresh " << i;
    }
    QTest::qWait(40);  // the time stands still: nothing more
    EXPECT_EQ(TicksBetween(start, form.Vista()), 60) << "a second at 60 Hz";
    EXPECT_EQ(form.Arriba().Caption(), DataLine(form.Vista()).View());

    Advance(5 * kPeriod);  // a refresh late by four periods
    ASSERT_TRUE(QTest::qWaitFor([&] { return TicksBetween(start, form.Vista()) > 60; }, 5000));
    QTest::qWait(40);
    EXPECT_EQ(TicksBetween(start, form.Vista()), 61) << "a late refresh is one tick, not a burst";
}

TEST_F(StillClockTest, AKeyComesAfterTheTickOfARefreshDueBeforeIt) {
    // e and E change N, so a tick run on the wrong side of them turns by
    // another N. The key is sent before the beat can fire: the tick must
    // come from the input's own path.
    const struct {
        std::chrono::nanoseconds wait;  // since the last key
        char key;
        bool tick;  // a grid point passed meanwhile
    } presses[] = {{5ms, 'e', false},
                   {kStep, 'e', true},
                   {3 * kPeriod, 'E', true},
                   {1ms, 'e', false},
                   {kPeriod, 'E', true}};
    ViewState strict = form.Vista();
    ViewState keyFirst = strict;  // the order this must not follow
    for (const auto& p : presses) {
        SCOPED_TRACE(testing::Message() << p.wait.count() << " ns, then " << p.key);
        Advance(p.wait);
        SendKey(cuadro, p.key);
        if (p.tick) velkor::Turn(strict);
        velkor::ApplyKey(strict, p.key);
        velkor::ApplyKey(keyFirst, p.key);
        if (p.tick) velkor::Turn(keyFirst);
        ExpectSameView(form.Vista(), strict, Fields::AllButWorking);
    }
    EXPECT_NE(Bits(form.Vista().R1), Bits(keyFirst.R1));
}

TEST_F(StillClockTest, TheDataLineIsWrittenByEveryTick) {
    // Eje stays 0 (R1 turns) while no axis is chosen, for 1.5 s of wall time.
    const struct {
        const char* name;
        float R1, N, MX;
        int ticks;
        const char* shows;  // a piece of the line after the ticks
    } rows[] = {
        {"R1 from negative to positive", -0.015f, 0.01f, -75, 2, "R1: 0.00"},
        {"exponent form across zero", -1e-5f, 1.5e-5f, -75, 1, "E-06 /// R2:"},
        {"into exponent form at 10^7", 9999990, 1, -75, 17, "R1: 1.000001E+07"},
        {"an N residue, R1 standing still", 5.69319f, -2.2351742e-10f, 1e7f, 40, "N:-2.235174E-10"},
        {"N zero", 5.69319f, 0, -1e-5f, 5, "MX:-1E-05"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState want = form.Vista();
        want.R1 = row.R1;
        want.N = row.N;
        want.MX = row.MX;
        form.Vista() = want;
        for (int i = 0; i < row.ticks; ++i) {
            form.Reloj_Timer();
            velkor::Turn(want);
            ASSERT_EQ(form.Arriba().Caption(), DataLine(want).View()) << "tick " << i + 1;
        }
        EXPECT_NE(form.Arriba().Caption().find(row.shows), std::string::npos)
            << form.Arriba().Caption();
    }
}

TEST_F(StillClockTest, AnAxisChoiceTakesEffectFromTheNextTick) {
    // NuevoTemporal keeps wall time: its first tick comes 1.5 s after the
    // start, while no Reloj tick runs on the still grid.
    const std::string before(form.Arriba().Caption());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Vista().Eje != 0; }, 10000));
    EXPECT_EQ(form.Arriba().Caption(), before) << "the choice itself writes nothing";
    ViewState want = form.Vista();
    velkor::Turn(want);  // the angle of the new Eje
    Advance(kStep);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return TicksBetween(want, form.Vista()) != -1 && form.Arriba().Caption() != before; },
        5000));
    ExpectSameView(form.Vista(), want, Fields::AllButWorking);
    EXPECT_EQ(form.Arriba().Caption(), DataLine(want).View()) << "the line of that tick";
}

// Hidden, nothing ticks, however long; what wakes the program runs the ticks
// of the grid points passed, in order, each on its own axis and N: an input
// (before its key), NuevoTemporal (before its choice), the window shown again
// (before its first frame). The view and the data line are then those of
// ticking all along, bit for bit.
TEST_F(StillClockTest, AHiddenWindowSleepsAndCatchesUpBitForBit) {
    const auto tick = [](ViewState& v, int times) {
        for (int i = 0; i < times; ++i) velkor::Turn(v);  // one at a time, as if shown
    };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The seed is 0: the first choice is known. Eje starts on another angle,
    // so that ticks put on the wrong side of the choice show.
    RandomSource random;
    random.Seed(0);
    ViewState chosen;
    velkor::ChooseAxis(chosen, random.Next());
    form.Vista().Eje = velkor::TurnedAngle(chosen.Eje) == &ViewState::R1 ? 9 : 1;
    form.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.windowHandle()->isExposed(); }, 5000));
    ViewState want = form.Vista();

    Advance(kStep);  // the beat of point 1 finds the window hidden
    QTest::qWait(40);
    Advance(30 * kPeriod);
    QTest::qWait(40);
    ExpectSameView(form.Vista(), want);  // asleep: 31 points passed, no tick

    SendKey(cuadro, 'e');  // N + 0.01, after the 31 ticks at the old N
    tick(want, 31);
    velkor::ApplyKey(want, 'e');
    ExpectSameView(form.Vista(), want, Fields::AllButWorking);

    Advance(40 * kPeriod);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Vista().Eje != want.Eje; }, 10000));
    tick(want, 40);  // before the choice, on the axis before it
    want.Eje = chosen.Eje;
    ExpectSameView(form.Vista(), want, Fields::AllButWorking);
    EXPECT_EQ(form.Arriba().Caption(), DataLine(want).View());

    Advance(25 * kPeriod);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    tick(want, 25);
    ExpectSameView(form.Vista(), want, Fields::AllButWorking);
    EXPECT_EQ(form.Arriba().Caption(), DataLine(want).View());
    // The frame shown on return is that view's, not the one hidden.
    const QRect area = Area();
    const QImage shown = form.screen()
                             ->grabWindow(form.winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32)
                             .copy(area);
    EXPECT_EQ(shown, Grab().copy(area));

    Advance(kPeriod);  // and then one tick a refresh again
    ASSERT_TRUE(QTest::qWaitFor([&] { return TicksBetween(want, form.Vista()) == 1; }, 5000));
}

}  // namespace
}  // namespace velkor::test
