// Keys and pointer moves delivered to the real Cuadro: what reaches the
// handlers is the character a key produces and the pointer position in twips
// from the top-left of the drawing area. The clocks stand still, so no tick
// runs between them.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <string_view>

#include "form_fixture.h"

namespace velkor::test {
namespace {

// One store into a field: the sum formed in double, rounded once to single.
struct Change {
    float ViewState::*field = nullptr;
    double step = 0;
};

void Apply(ViewState& v, Change c) {
    if (c.field) v.*c.field = static_cast<float>(double(v.*c.field) + c.step);
}

TEST_F(StillClockTest, KeysReachCuadroWithTheCharacterTheyProduce) {
    EXPECT_EQ(form.focusWidget(), cuadro);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 5000));
    ASSERT_EQ(QApplication::focusWidget(), cuadro);

    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        Change change;
        bool redraw;
    };
    using V = ViewState;
    constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
    // clang-format off
    const Row rows[] = {
        {"q lowers MX",                 Qt::Key_Q,     {},     "q", {&V::MX, -1},    true},
        {"Shift+q gives Q: raises MX",  Qt::Key_Q,     kShift, "Q", {&V::MX, +1},    true},
        {"Caps Lock q gives Q",         Qt::Key_Q,     {},     "Q", {&V::MX, +1},    true},
        {"E: N less the double 0.01",   Qt::Key_E,     kShift, "E", {&V::N, -0.01},  true},
        {"a digit only redraws",        Qt::Key_1,     {},     "1", {},              true},
        {"an arrow has no character",   Qt::Key_Left,  {},     "",  {},              false},
        {"F1 has no character",         Qt::Key_F1,    {},     "",  {},              false},
        {"Shift alone, no character",   Qt::Key_Shift, kShift, "",  {},              false},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState& v = form.Vista();
        v.NumCara = 0;  // a redraw sets it to 6
        ViewState want = v;
        Apply(want, row.change);
        // Keys go to the focus widget, as the window routes them.
        QWidget* target = QApplication::focusWidget();
        const QString text = QString::fromLatin1(row.text);
        QKeyEvent press(QEvent::KeyPress, row.key, row.modifiers, text);
        QKeyEvent release(QEvent::KeyRelease, row.key, row.modifiers, text);
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
        ExpectSameView(v, want, Fields::AllButWorking);
        EXPECT_EQ(v.NumCara, row.redraw ? 6 : 0);
    }
}

TEST_F(StillClockTest, PointerMovesOverCuadroDriveTheDragInTwips) {
    struct Row {
        const char* name;
        Qt::MouseButtons buttons;
        QPointF to;  // pixels from the top-left of the drawing area, after a move to kFrom
        std::uint8_t code;
        Change first, second;  // in the order the rules apply
        bool redraw;
    };
    using V = ViewState;
    constexpr Qt::MouseButtons kLeft = Qt::LeftButton, kRight = Qt::RightButton;
    constexpr Qt::MouseButtons kBoth = kLeft | kRight, kNone = Qt::NoButton;
    constexpr Qt::MouseButtons kLM = kLeft | Qt::MiddleButton;
    // clang-format off
    const Row rows[] = {
        {"left, right",        kLeft,  {110, 100},   6, {&V::MX, -2},        {},           true},
        {"left, up",           kLeft,  {100, 90},    8, {&V::MY, +2},        {},           true},
        {"left, down-left",    kLeft,  {90, 110},    1, {&V::MY, -2},        {&V::MX, +2}, true},
        {"left, half a pixel", kLeft,  {100.5, 100}, 6, {&V::MX, -2},        {},           true},
        {"left, out leftward", kLeft,  {-6, 100},    4, {&V::MX, +2},        {},           true},
        {"left, no move",      kLeft,  {100, 100},   5, {},                  {},           true},
        {"right, far left",    kRight, {20, 100},    4, {&V::R1, -2.0 / 70}, {},           true},
        {"both, down-left",    kBoth,  {90, 110},    1, {&V::MZ, -2},        {&V::MZ, -2}, true},
        {"both, down-right",   kBoth,  {110, 110},   3, {&V::MZ, -2},        {&V::MZ, +2}, true},
        {"left and middle",    kLM,    {110, 110},   3, {},                  {},           false},
        {"no button",          kNone,  {90, 90},     7, {},                  {},           false},
    };
    // clang-format on
    const QPointF kFrom(100, 100);
    const QPointF origin = cuadro->contentsRect().topLeft();
    const auto move = [&](QPointF at, Qt::MouseButtons buttons) {
        const QPointF local = origin + at;
        QMouseEvent e(QEvent::MouseMove, local, cuadro->mapToGlobal(local), Qt::NoButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(cuadro, &e);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        move(kFrom, Qt::NoButton);
        ViewState& v = form.Vista();
        v.NumCara = 0;  // a redraw sets it to 6
        ViewState want = v;
        Apply(want, row.first);
        Apply(want, row.second);
        want.Direccion = row.code;
        want.XAnterior = static_cast<float>(row.to.x() * 15);
        want.YAnterior = static_cast<std::int32_t>(std::nearbyint(row.to.y() * 15));
        move(row.to, row.buttons);
        ExpectSameView(v, want, Fields::AllButWorking);
        EXPECT_EQ(v.NumCara, row.redraw ? 6 : 0);
    }
}

// Home produces no character; it still reaches the program, as its own key:
// the start view back, the data line left shown, one redraw.
TEST_F(StillClockTest, HomeOverCuadroPutsTheStartViewBack) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 5000));
    QWindow* window = form.windowHandle();
    for (const char key : std::string_view("qqZw ")) QTest::keyClick(window, key);
    const QPointF origin = cuadro->contentsRect().topLeft();
    for (const QPointF at : {QPointF(100, 100), QPointF(90, 120)}) {
        QMouseEvent e(QEvent::MouseMove, origin + at, cuadro->mapToGlobal(origin + at),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cuadro, &e);
    }
    ViewState& v = form.Vista();
    ASSERT_TRUE(v.XAnterior.has_value());
    v.Eje = 4;
    v.NumCara = 0;  // a redraw sets it to 6

    QTest::keyClick(window, Qt::Key_Home);
    ViewState want = StartView();
    want.Eje = 4;
    ExpectSameView(v, want, Fields::AllButWorking);
    EXPECT_EQ(v.NumCara, 6);
    EXPECT_TRUE(form.Arriba().isVisibleTo(&form));
}

// The wheel over Cuadro: a notch of 120 is the key D up or d down, and a
// high-resolution wheel's smaller steps add up to notches; each notch redraws.
TEST_F(StillClockTest, TheWheelOverCuadroZoomsByNotches) {
    struct Row {
        const char* name;
        int delta;
        float D;  // the sums below are exact in single
        bool redraw;
    };
    const Row rows[] = {
        {"a notch up", 120, 105, true},   {"a notch down", -120, 100, true},
        {"two notches", -240, 90, true},  {"half a notch", 60, 90, false},
        {"the other half", 60, 95, true}, {"a sideways tilt", 0, 95, false},
    };
    const QPointF at = cuadro->contentsRect().center();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ViewState& v = form.Vista();
        v.NumCara = 0;  // a redraw sets it to 6
        ViewState want = v;
        want.D = row.D;
        const QPoint angle = row.delta ? QPoint(0, row.delta) : QPoint(120, 0);
        QWheelEvent e(at, cuadro->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(cuadro, &e);
        ExpectSameView(v, want, Fields::AllButWorking);
        EXPECT_EQ(v.NumCara, row.redraw ? 6 : 0);
    }
}

}  // namespace
}  // namespace velkor::test
