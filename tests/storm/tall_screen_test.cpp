// A screen 2400 pixels high: the lower part of the drawing surface lies more
// than 32767 twips below its top, beyond what the previous Y (16 bits) can
// hold. The window must keep working, with the previous Y saturated to the
// nearest 16-bit value, and a drag may leave the screen altogether.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>

#include "picture_check.h"
#include "platform/picture_box.h"
#include "scene/dibujar.h"
#include "window/form1.h"

namespace {

TEST(TallScreen, APointerBeyond16BitsKeepsTheDragGoing) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 2400));
    velkor::Form1 form;
    form.Form_Load();
    auto* cuadro = form.findChild<velkor::PictureBox*>();
    ASSERT_NE(cuadro, nullptr);
    const QRect area = cuadro->DrawingArea();
    ASSERT_GT(area.height() * cuadro->TwipsPerPixel(), 32767) << "the screen is not tall enough";

    const struct {
        double x, y;  // pixels from the drawing area's corner
        std::uint8_t direccion;
        std::int16_t yAnterior;
        float mx, my;  // after the move, from -75 and -75
    } moves[] = {
        {200, 100, 3, 1500, -77, -77},       // down and right, as ever
        {200, 2300, 2, 32767, -77, -79},     // 34500 twips down: saturated
        {200, 2300, 2, 32767, -77, -81},     // the same place reads as further down
        {200, 2200, 2, 32767, -77, -83},     // up the screen, still below the saturated Y
        {200, 2000, 8, 30000, -77, -81},     // back within 16 bits
        {-300, -3000, 7, -32768, -75, -79},  // a drag off the screen, above and left
        {5000, 6000, 3, 32767, -77, -81},    // and off below and right
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(testing::Message() << "move to (" << m.x << ", " << m.y << ") pixels");
        const QPointF local = QPointF(m.x, m.y) + area.topLeft();
        QMouseEvent move(QEvent::MouseMove, local, cuadro->mapToGlobal(local), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cuadro, &move);
        const velkor::ViewState& v = form.Vista();
        EXPECT_EQ(v.Direccion, m.direccion);
        EXPECT_EQ(v.YAnterior, m.yAnterior);
        EXPECT_EQ(v.MX, m.mx);
        EXPECT_EQ(v.MY, m.my);
    }

    // The frame that the last move drew is on the screen.
    velkor::TablaCaras caras;
    velkor::IniciarCaras(caras);
    velkor::ViewState v = form.Vista();
    velkor::Frame shown;
    velkor::Dibujar(v, caras, shown);
    storm::PictureStats stats;
    EXPECT_EQ(
        storm::CheckPicture(cuadro->grab().toImage(), area, shown, cuadro->TwipsPerPixel(), &stats),
        std::nullopt);
    EXPECT_GT(stats.figurePixels, 0);
}

}  // namespace
