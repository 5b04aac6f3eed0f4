// A drawing surface in twips: shows the latest frame that Dibujar recorded,
// inside a thin sunken border, and reports character keys, the other keys by
// name, pointer moves in twips from the top-left corner of its drawing area,
// and the wheel.
#pragma once

#include <QFrame>
#include <QRect>
#include <cstdint>

#include "pixels/raster.h"
#include "scene/frame.h"

namespace velkor {

class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void SetTwipsPerPixel(double twipsPerPixel);
    // Without its border the drawing area is the whole box.
    void SetBorder(bool shown);

    // Takes a new frame; only the box that the old and new figures cover is
    // repainted, at the window's next paint.
    void Present(const Frame& frame);

    // The drawing area, inside the border, in the widget's pixels.
    QRect DrawingArea() const { return contentsRect(); }

signals:
    void KeyPress(std::int16_t KeyAscii);
    // A key that produces no character, by Qt's portable name for it ("Home", "F11").
    void KeyDown(const QString& name);
    void MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
    // The wheel's turn in eighths of a degree, up positive.
    void MouseWheel(int angleDelta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The box on the grid of device pixels. With a fractional device pixel
    // ratio its edges fall between device pixels, and Qt gives it every
    // device pixel inside its rounded corners: the border and the drawing
    // area are laid on those pixels, so that none is left unpainted and the
    // border is equally wide all round.
    struct DeviceGrid {
        QPointF origin;  // of the widget, in device pixels
        double ratio;    // device pixels to a widget pixel
        QRect widget, area;
        int border;
    };
    static DeviceGrid Grid(QPointF origin, double ratio, QSize size, int lineWidth);
    DeviceGrid ScreenGrid() const;

    // Device pixels of the drawing area to the widget pixels that hold them.
    QRect ToWidget(const PixelBounds& b, const DeviceGrid& g) const;

    double twipsPerPixel_ = 15;
    Frame frame_;
    Raster raster_;  // the strokes of frame_, once it is painted
    bool rasterStale_ = true;
    QRect frameBounds_;  // what frame_ may cover, in the widget's pixels
    QRect damage_;       // what the frames since the last paint covered
};

}  // namespace velkor
