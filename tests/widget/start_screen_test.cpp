// Which screen the window covers at the start: the one with the pointer, or
// the primary one when the pointer is on none, laid out for that screen's
// size; or, asked for, a plain window there. The offscreen platform gives two screens (see
// screen.json) and keeps the pointer wherever QCursor::setPos puts it.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "window/form1.h"

namespace velkor::test {
namespace {

TEST(StartScreen, TheWindowCoversTheScreenWithThePointer) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ASSERT_EQ(screens[0], QGuiApplication::primaryScreen());
    ASSERT_EQ(screens[0]->geometry(), QRect(0, 0, 1920, 1080));
    ASSERT_EQ(screens[1]->geometry(), QRect(1920, 0, 1280, 720));
    struct Case {
        const char* where;
        QPoint pointer;
        QRect screen;
    };
    const Case cases[] = {
        {"beside, near its left edge", {1920, 300}, {1920, 0, 1280, 720}},
        {"beside, its bottom right corner", {3199, 719}, {1920, 0, 1280, 720}},
        {"on the primary screen", {1919, 1079}, {0, 0, 1920, 1080}},
        {"below the smaller screen, on none", {2500, 900}, {0, 0, 1920, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        QCursor::setPos(c.pointer);
        ASSERT_EQ(QCursor::pos(), c.pointer);
        Form1 form;
        form.Form_Load();
        EXPECT_EQ(form.screen()->geometry(), c.screen);
        EXPECT_EQ(form.geometry(), c.screen);
        const int width = c.screen.width(), height = c.screen.height();
        EXPECT_EQ(form.Cuadro().geometry(), QRect(0, 17, width, height - 34));
        EXPECT_EQ(form.Abajo().geometry(), QRect(0, height - 17, width, 17));
        EXPECT_EQ(form.Arriba().geometry(), QRect(0, 0, width, 17));
    }
}

// Started in a window, it is a plain one on the screen with the pointer:
// decorated, two thirds of the screen each way, centred, laid out for its size.
TEST(StartScreen, InAWindowItIsCentredOnTheScreenWithThePointer) {
    QCursor::setPos(2000, 100);
    Form1 form;
    form.Form_Load(Form1::Start::InWindow);
    const QRect screen(1920, 0, 1280, 720);
    EXPECT_EQ(form.screen()->geometry(), screen);
    EXPECT_FALSE(form.isFullScreen());
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form.size(), QSize(853, 480));
    const QPoint off = form.geometry().center() - screen.center();
    EXPECT_LE(off.manhattanLength(), 1) << off.x() << ", " << off.y();
    EXPECT_EQ(form.Cuadro().geometry(), QRect(0, 17, 853, 480 - 34));
    EXPECT_EQ(form.Abajo().geometry(), QRect(0, 480 - 17, 853, 17));
}

}  // namespace
}  // namespace velkor::test
