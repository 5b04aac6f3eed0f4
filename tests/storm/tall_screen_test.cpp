// A screen 4000 pixels high, as a 4K monitor in portrait: most of the drawing
// surface lies more than 32767 twips below its top, past 16 bits. A drag must
// read the same there as near the top, and one that leaves the screen by more
// than 32 bits can hold must keep working.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <cstdint>
#include <limits>

#include "frame_figure.h"
#include "platform/picture_box.h"
#include "scene/figure.h"
#include "window/form1.h"

namespace {

// A left-button move to (x, y) pixels from the drawing area's corner.
void LeftDragTo(velkor::PictureBox* cuadro, double x, double y) {
    const QPointF local = QPointF(x, y) + cuadro->DrawingArea().topLeft();
    QMouseEvent move(QEvent::MouseMove, local, cuadro->mapToGlobal(local), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cuadro, &move);
}

struct TallScreen : testing::Test {
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 4000));
        form.Form_Load();
        cuadro = form.findChild<velkor::PictureBox*>();
        ASSERT_NE(cuadro, nullptr);
        ASSERT_EQ(form.screen()->logicalDotsPerInch(), 96);
        ASSERT_GT(cuadro->DrawingArea().height(), 3400) << "the screen is not tall enough";
    }
    velkor::Form1 form;
    velkor::PictureBox* cuadro = nullptr;
};

TEST_F(TallScreen, TenMovesUpGiveMYPlus20AnywhereOnTheScreen) {
    const velkor::ViewState& v = form.Vista();
    for (const double y : {100.0, 3400.0}) {
        SCOPED_TRACE(testing::Message() << "up from y = " << y << " pixels");
        LeftDragTo(cuadro, 200, y + 10);  // the drag starts here
        const float my = v.MY, mx = v.MX;
        for (int i = 1; i <= 10; ++i) {
            LeftDragTo(cuadro, 200, y + 10 - i);
            EXPECT_EQ(v.Direccion, 8) << "move " << i;
            EXPECT_EQ(v.YAnterior, (y + 10 - i) * 15) << "move " << i;
        }
        EXPECT_EQ(v.MY, my + 20);
        EXPECT_EQ(v.MX, mx);
    }
}

// 2^31 twips is some 143 million pixels: only a drag far off the screen gets
// there, and the previous Y then keeps the nearest 32-bit value.
TEST_F(TallScreen, ADragBeyond32BitsKeepsGoing) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        double x, y;  // pixels from the drawing area's corner
        std::uint8_t direccion;
        std::int32_t yAnterior;
        float mx, my;  // after the move, from -75 and -75
    } moves[] = {
        {200, 3400, 3, 51000, -77, -77},   // down and right, as ever
        {200, 2e8, 2, kMax, -77, -79},     // 3 x 10^9 twips down: saturated
        {200, 2e8, 2, kMax, -77, -81},     // the same place reads as further down
        {200, 3900, 8, 58500, -77, -79},   // back on the screen: up
        {-300, -3e8, 7, kMin, -75, -77},   // off the screen, above and left
        {5000, 6000, 3, 90000, -77, -79},  // and off below and right, within 32 bits
    };
    const velkor::ViewState& v = form.Vista();
    for (const auto& m : moves) {
        SCOPED_TRACE(testing::Message() << "move to (" << m.x << ", " << m.y << ") pixels");
        LeftDragTo(cuadro, m.x, m.y);
        EXPECT_EQ(v.Direccion, m.direccion);
        EXPECT_EQ(v.YAnterior, m.yAnterior);
        EXPECT_EQ(v.MX, m.mx);
        EXPECT_EQ(v.MY, m.my);
    }

    // The frame that the last move drew is on the screen.
    velkor::TablaCaras caras;
    velkor::IniciarCaras(caras);
    velkor::ViewState shownView = form.Vista();
    velkor::Frame shown;
    velkor::DrawFigure(shownView, caras, shown);
    velkor::test::PictureStats stats;
    EXPECT_EQ(velkor::test::JudgePicture(cuadro->grab().toImage(), cuadro->DrawingArea(),
                                         storm::FigureOf(shown, storm::kScreenTwipsPerPixel),
                                         storm::kFrameReach, &stats),
              std::nullopt);
    EXPECT_GT(stats.figurePixels, 0);
}

}  // namespace
