// The clocks and input in strict order, through the real window on a clock
// the test moves by hand: a key that arrives while ticks are owed comes after
// them, and a frame shows every tick due by its time, as if each tick had run
// at its millisecond and each key at its moment. The data line written once
// after a catch-up reads as if every tick had written it.
#include <QKeyEvent>
#include <QTest>
#include <string>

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

TEST_F(StillClockTest, ADataLineWrittenAfterACatchUpEqualsOneWrittenEveryTick) {
    // Eje stays 0 (R1 turns): the rows together stay short of the first 1500 ms.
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
        {"a long catch-up", 5.69319f, 0.01f, -75, 300, "R1: 8.693258"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState start = form.Vista();
        start.R1 = row.R1;
        start.N = row.N;
        start.MX = row.MX;
        form.Vista() = start;
        Advance(std::chrono::milliseconds(row.ticks));
        SendKey(cuadro, '1');  // a key that changes nothing; the ticks owed run first
        const std::string caughtUp(form.Arriba().Caption());

        form.Vista() = start;
        for (int i = 0; i < row.ticks; ++i) form.Reloj_Timer();
        EXPECT_EQ(caughtUp, form.Arriba().Caption());
        ViewState want = start;
        for (int i = 0; i < row.ticks; ++i) velkor::Reloj_Timer(want);
        EXPECT_EQ(caughtUp, DataLine(want).View());
        EXPECT_NE(caughtUp.find(row.shows), std::string::npos) << caughtUp;
    }
}

}  // namespace
}  // namespace velkor::test
