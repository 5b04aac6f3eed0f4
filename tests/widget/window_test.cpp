// The window as a whole: where the strip, the surface and the banner lie on a
// 1920 x 1080 screen and on another screen, F11 (beside a panel, after the
// screen changes size, after sizes beyond the screens), the data line's
// toggles, the clock's first data line, and the end on Esc.
#include <qpa/qwindowsysteminterface.h>

#include <QBackingStore>
#include <QCursor>
#include <QFontMetrics>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "expected_figure.h"
#include "form_fixture.h"
#include "window/banner.h"

namespace velkor::test {
namespace {

QRgb ButtonFace() {
    return QApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFFu;
}

bool RowsAre(const QImage& image, int top, int bottom, QRgb colour) {
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (At(image, x, y) != colour) return false;
    return true;
}

bool RowsHave(const QImage& image, int top, int bottom, QRgb colour) {
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (At(image, x, y) == colour) return true;
    return false;
}

TEST_F(FormTest, CoversTheScreenWithStripSurfaceAndBanner) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry(), QRect(0, 0, 1920, 1080));
    ASSERT_EQ(screen->logicalDotsPerInch(), 96);
    EXPECT_EQ(form.geometry(), screen->geometry());

    QCoreApplication::processEvents();
    form.Dibujar();  // the frame of the view as the ticks left it
    const QImage image = Grab();
    ASSERT_EQ(image.size(), QSize(1920, 1080));

    // The hidden data line leaves the window's orange strip, rows 0 to 16.
    EXPECT_FALSE(form.Arriba().isVisibleTo(&form));
    EXPECT_TRUE(RowsAre(image, 0, 16, kOrange));

    // Cuadro, rows 17 to 1062, full width: a one-pixel sunken border, darker
    // above and left than below and right, around the grey drawing area.
    EXPECT_EQ(cuadro->geometry(), QRect(0, 17, 1920, 1046));
    EXPECT_EQ(cuadro->contentsRect(), cuadro->rect().adjusted(1, 1, -1, -1));
    const QRgb shade = At(image, 1, 17), light = At(image, 1, 1062);
    for (int x = 1; x < 1919; ++x) {
        ASSERT_EQ(At(image, x, 17), shade) << x;
        ASSERT_EQ(At(image, x, 1062), light) << x;
    }
    for (int y = 18; y < 1062; ++y) {
        ASSERT_EQ(At(image, 0, y), shade) << y;
        ASSERT_EQ(At(image, 1919, y), light) << y;
    }
    EXPECT_LT(qGray(shade), qGray(light));
    EXPECT_NE(shade, kBackgroundRgb);
    EXPECT_NE(light, kBackgroundRgb);

    const QRect area = Area();
    EXPECT_EQ(area, QRect(1, 18, 1918, 1044));
    // Away from the figure, only the background.
    const QRectF extent = Extent(ExpectedCube(form.Vista(), 15));
    ASSERT_TRUE(QRectF(0, 0, 1000, 1000).contains(extent));
    const QRect figure = extent.toAlignedRect().adjusted(-3, -3, 3, 3).translated(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!figure.contains(x, y)) {
                ASSERT_EQ(At(image, x, y), kBackgroundRgb) << x << ", " << y;
            }

    // Abajo, rows 1063 to 1079: the button face, and TextoVer centred in it.
    EXPECT_EQ(form.Abajo().geometry(), QRect(0, 1063, 1920, 17));
    EXPECT_EQ(form.Abajo().Caption(), TextoVer);
    const QRgb face = ButtonFace();
    int inkLeft = 1920, inkRight = -1;
    for (int y = 1063; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x)
            if (At(image, x, y) != face) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    ASSERT_GE(inkRight, inkLeft) << "no text in the banner";
    const QString text = QString::fromUtf8(TextoVer.data(), qsizetype(TextoVer.size()));
    const int advance = QFontMetrics(QApplication::font()).horizontalAdvance(text);
    EXPECT_NEAR(inkRight - inkLeft + 1, advance, 4);
    EXPECT_NEAR((inkLeft + inkRight + 1) / 2.0, 960, 3);
    for (int x = 0; x < inkLeft; ++x) ASSERT_EQ(At(image, x, 1070), face) << x;
}

// Moved to a smaller screen and back, the window covers each in turn, laid out
// as at the start; the view stays as it was.
TEST_F(FormTest, FollowsTheWindowToAnotherScreen) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ASSERT_EQ(screens[1]->geometry(), QRect(1920, 0, 1280, 720));
    // The frame that the move paints runs the ticks due by then; with no
    // increment they change nothing, so what changes is the move's doing.
    form.Vista().N = 0;
    const ViewState before = form.Vista();
    struct Case {
        QScreen* screen;
        int width, height;
    };
    for (const Case& c : {Case{screens[1], 1280, 720}, Case{screens[0], 1920, 1080}}) {
        SCOPED_TRACE(c.width);
        form.windowHandle()->setScreen(c.screen);
        EXPECT_EQ(form.screen(), c.screen);
        EXPECT_EQ(form.geometry(), c.screen->geometry());
        EXPECT_EQ(form.Arriba().geometry(), QRect(0, 0, c.width, 17));
        EXPECT_EQ(cuadro->geometry(), QRect(0, 17, c.width, c.height - 34));
        EXPECT_EQ(form.Abajo().geometry(), QRect(0, c.height - 17, c.width, 17));
        EXPECT_FALSE(form.Arriba().isVisibleTo(&form));
    }
    ExpectSameView(form.Vista(), before);
}

// The strip, Cuadro and the banner laid out for a window width x height
// pixels at 15 twips a pixel, as the controls say and as the window paints.
void ExpectLaidOutFor(Form1& form, int width, int height) {
    EXPECT_EQ(form.size(), QSize(width, height));
    EXPECT_EQ(form.Arriba().geometry(), QRect(0, 0, width, 17));
    EXPECT_EQ(form.Cuadro().geometry(), QRect(0, 17, width, height - 34));
    EXPECT_EQ(form.Abajo().geometry(), QRect(0, height - 17, width, 17));
    const QImage image = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(width, height));
    EXPECT_TRUE(RowsAre(image, 0, 16, kOrange));
    const QRgb shade = At(image, 0, 17), light = At(image, width - 1, height - 18);
    EXPECT_LT(qGray(shade), qGray(light));
    for (int x = 1; x < width - 1; ++x) {
        ASSERT_EQ(At(image, x, 17), shade) << x;
        ASSERT_EQ(At(image, x, height - 18), light) << x;
    }
    EXPECT_EQ(At(image, 1, 18), kBackgroundRgb);
    EXPECT_EQ(At(image, width - 2, height - 19), kBackgroundRgb);
    for (const QPoint corner : {QPoint(0, height - 17), QPoint(width - 1, height - 1)})
        EXPECT_EQ(At(image, corner.x(), corner.y()), ButtonFace())
            << corner.x() << ", " << corner.y();
}

// Each size the window is given, by the program or by hand, lays the
// controls out for that size; the view stays as it was.
TEST_F(FormTest, TheLayoutFollowsTheWindowsSize) {
    form.Vista().N = 0;  // the ticks the paints run change nothing
    const ViewState before = form.Vista();
    form.showNormal();
    for (const QSize size : {QSize(640, 480), QSize(1001, 333), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        form.resize(size);
        ExpectLaidOutFor(form, size.width(), size.height());
    }
    ExpectSameView(form.Vista(), before, Fields::AllButWorking);
}

// F11 makes a plain window of the full-screen one: decorated (and so from
// then on: full screen shows none), two thirds of the screen each way and
// centred on it, laid out for its size; F11 again makes it full screen. A
// window manager that ends full screen by itself (i3's Mod+f), as the
// platform reports it, leaves the same plain window, and the next F11 goes
// from there. No step redraws the figure.
TEST_F(StillClockTest, F11SwitchesBetweenFullScreenAndAWindow) {
    QWindow* window = form.windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 5000));
    form.Vista().N = 0;
    enum class Act { F11, StateFromOutside };
    struct Step {
        const char* name;
        Act act;
        bool fullScreen;
    };
    const Step steps[] = {
        {"F11: a window", Act::F11, false},
        {"F11 again: full screen", Act::F11, true},
        {"full screen ended from outside", Act::StateFromOutside, false},
        {"F11: full screen once more", Act::F11, true},
    };
    const QRect screen(0, 0, 1920, 1080);
    const QRect plain(320, 180, 1280, 720);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        form.Vista().NumCara = 0;  // a redraw would set it to 6
        const ViewState before = form.Vista();
        if (step.act == Act::F11)
            QTest::keyClick(window, Qt::Key_F11);
        else
            QWindowSystemInterface::handleWindowStateChanged(window, Qt::WindowNoState);
        QCoreApplication::processEvents();
        EXPECT_EQ(form.isFullScreen(), step.fullScreen);
        EXPECT_FALSE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_FALSE(window->flags().testFlag(Qt::FramelessWindowHint));
        const QRect where = step.fullScreen ? screen : plain;
        EXPECT_EQ(form.geometry(), where);
        ExpectLaidOutFor(form, where.width(), where.height());
        ExpectSameView(form.Vista(), before, Fields::AllButWorking);
        EXPECT_EQ(form.Vista().NumCara, 0);
    }
}

// The screen changed as the platform reports a change of it: its whole area
// and the part that panels leave free; as before again at the end.
class ScreenChange {
public:
    ScreenChange(QScreen* screen, const QRect& geometry, const QRect& free)
        : screen_(screen), geometry_(screen->geometry()), free_(screen->availableGeometry()) {
        Report(geometry, free);
    }
    ~ScreenChange() { Report(geometry_, free_); }

private:
    void Report(const QRect& geometry, const QRect& free) {
        QWindowSystemInterface::handleScreenGeometryChange(screen_, geometry, free);
        QWindowSystemInterface::flushWindowSystemEvents();
        EXPECT_EQ(screen_->geometry(), geometry);
        EXPECT_EQ(screen_->availableGeometry(), free);
    }

    QScreen* screen_;
    QRect geometry_, free_;
};

// Beside a panel, a plain window takes two thirds of the area the panel
// leaves free each way and is centred on it, whether it starts so
// (--window) or F11 makes it; full screen covers the panel too.
TEST(WorkArea, APlainWindowTakesTwoThirdsOfTheFreeArea) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect whole = screen->geometry();
    const QRect free(0, 60, 1920, 960);  // a panel along the top
    const ScreenChange panel(screen, whole, free);
    QCursor::setPos(100, 500);
    const QRect plain((1920 - 1280) / 2, 60 + (960 - 640) / 2, 1280, 640);
    {
        SCOPED_TRACE("--window");
        Form1 form;
        form.Form_Load(Form1::Start::InWindow);
        EXPECT_EQ(form.geometry(), plain);
        ExpectLaidOutFor(form, plain.width(), plain.height());
    }
    {
        SCOPED_TRACE("F11");
        Form1 form;
        form.Form_Load();
        EXPECT_EQ(form.geometry(), whole);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.windowHandle(), 5000));
        QTest::keyClick(form.windowHandle(), Qt::Key_F11);
        QCoreApplication::processEvents();
        EXPECT_FALSE(form.isFullScreen());
        EXPECT_EQ(form.geometry(), plain);
        ExpectLaidOutFor(form, plain.width(), plain.height());
    }
}

// After the screen changes size under the full-screen window, which then
// covers it, the first F11 makes a plain window of two thirds of the new
// size, and the next one full screen again (which the offscreen platform
// sizes from its own screen, which the change does not reach).
TEST_F(FormTest, F11AfterTheScreenChangesSize) {
    QWindow* window = form.windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 5000));
    const QRect smaller(0, 0, 1500, 900);
    const ScreenChange change(form.screen(), smaller, smaller);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.geometry(), smaller);
    const QRect plain((1500 - 1000) / 2, (900 - 600) / 2, 1000, 600);
    QTest::keyClick(window, Qt::Key_F11);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isFullScreen());
    EXPECT_EQ(form.geometry(), plain);
    ExpectLaidOutFor(form, plain.width(), plain.height());
    QTest::keyClick(window, Qt::Key_F11);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.isFullScreen());
}

// Whatever size the platform gives the window (a tool that sizes it with no
// window manager), it keeps within the size of the screens together (any size
// there will do: the offscreen platform makes it full screen again), before
// any picture of a larger size is made; F11 then still makes a plain window
// and full screen again.
TEST_F(FormTest, SizesBeyondTheScreensAreBroughtBack) {
    QWindow* window = form.windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 5000));
    const QSize screens = QGuiApplication::primaryScreen()->virtualSize();
    ASSERT_EQ(screens, QSize(1920 + 1280, 1080));
    const auto within = [&](QSize size) { return size.boundedTo(screens) == size; };
    for (const QSize given :
         {QSize(30000, 30000), QSize(1, 1), QSize(30000, 30000), QSize(1, 30000)}) {
        SCOPED_TRACE(::testing::Message() << given.width() << "x" << given.height());
        QWindowSystemInterface::handleGeometryChange(window, QRect(QPoint(0, 0), given));
        QWindowSystemInterface::flushWindowSystemEvents();
        // Before anything is painted: a picture of the size given would take gigabytes.
        ASSERT_TRUE(within(form.size())) << form.width() << "x" << form.height();
        QCoreApplication::processEvents();
        EXPECT_TRUE(within(form.size()));
        EXPECT_TRUE(within(form.backingStore()->size()));
    }
    for (const QRect where : {QRect(320, 180, 1280, 720), QRect(0, 0, 1920, 1080)}) {
        SCOPED_TRACE(where.width());
        QTest::keyClick(window, Qt::Key_F11);
        QCoreApplication::processEvents();
        EXPECT_EQ(form.isFullScreen(), where.width() == 1920);
        EXPECT_EQ(form.geometry(), where);
        ExpectLaidOutFor(form, where.width(), where.height());
    }
}

// The icon is built into the program from data/velkor.png; it must be that
// picture, pixel for pixel, as the window manager is given it (a pixmap
// keeps its colours premultiplied by their alpha).
TEST_F(FormTest, WindowIconIsThePicture) {
    constexpr auto kFormat = QImage::Format_ARGB32_Premultiplied;
    const QImage picture = QImage(VELKOR_ICON_PNG).convertToFormat(kFormat);
    ASSERT_EQ(picture.size(), QSize(64, 64)) << VELKOR_ICON_PNG;
    const QImage shown = form.windowIcon().pixmap(64, 64).toImage().convertToFormat(kFormat);
    ASSERT_EQ(shown.size(), picture.size());
    int differ = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) differ += shown.pixel(x, y) != picture.pixel(x, y);
    EXPECT_EQ(differ, 0);
}

TEST_F(FormTest, SpaceAndBannerClicksToggleTheDataLine) {
    QWindow* window = form.windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 5000));
    const QPoint banner = form.Abajo().geometry().center();
    enum class Act { Space, Click, DoubleClick, RightClick };
    struct Step {
        const char* name;
        Act act;
        bool shown;
    };
    const Step steps[] = {
        {"Space shows", Act::Space, true},
        {"Space again hides", Act::Space, false},
        {"a click shows", Act::Click, true},
        {"a double click toggles twice", Act::DoubleClick, true},
        {"a click hides", Act::Click, false},
        {"a double click from hidden stays hidden", Act::DoubleClick, false},
        {"a right click does nothing", Act::RightClick, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        switch (step.act) {
            case Act::Space: QTest::keyClick(window, Qt::Key_Space); break;
            case Act::Click: QTest::mouseClick(window, Qt::LeftButton, {}, banner); break;
            // Two quick presses and releases: Qt makes the second a double click, as on X.
            case Act::DoubleClick: QTest::mouseDClick(window, Qt::LeftButton, {}, banner); break;
            case Act::RightClick: QTest::mouseClick(window, Qt::RightButton, {}, banner); break;
        }
        EXPECT_EQ(form.Arriba().isVisibleTo(&form), step.shown);
        EXPECT_EQ(form.Abajo().Caption(), step.shown ? TextoOcultar : TextoVer);
        // Shown, the data line covers the orange strip from edge to edge.
        const QImage image = Grab();
        if (step.shown)
            EXPECT_FALSE(RowsHave(image, 0, 16, kOrange));
        else
            EXPECT_TRUE(RowsAre(image, 0, 16, kOrange));
    }
}

TEST_F(FormTest, ClockWritesTheDataLineWhileItIsHidden) {
    const Label& arriba = form.Arriba();
    EXPECT_TRUE(arriba.Caption().empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !arriba.Caption().empty(); }, 5000));
    EXPECT_FALSE(arriba.isVisibleTo(&form));
    EXPECT_TRUE(arriba.Caption().starts_with("MX:-75 /// MY:-75 /// MZ:-350 /// R1:"))
        << arriba.Caption();
}

TEST_F(StillClockTest, EscEndsTheLoopWithStatusZeroAndNoRedraw) {
    // Should Esc not end the loop, the test fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);

    ViewState atEsc;
    QTimer::singleShot(0, &form, [&] {
        form.Vista().NumCara = 0;  // a redraw would set it back to 6
        atEsc = form.Vista();
        QTest::sendKeyEvent(QTest::Click, form.windowHandle(), Qt::Key_Escape, QString(QChar(27)),
                            Qt::NoModifier);
    });
    EXPECT_EQ(QApplication::exec(), 0);

    Advance(std::chrono::milliseconds(2000));  // ticks and a choice, had the clocks kept running
    QTest::qWait(50);
    EXPECT_EQ(form.Vista().NumCara, 0);
    ExpectSameView(form.Vista(), atEsc);
}

}  // namespace
}  // namespace velkor::test
