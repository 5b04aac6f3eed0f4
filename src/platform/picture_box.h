// A drawing surface in twips: shows the latest frame that Dibujar recorded,
// inside a thin sunken border, and reports character keys and pointer moves
// in twips from the top-left corner of its drawing area.
#pragma once

#include <QFrame>
#include <QRect>
#include <cstdint>

#include "scene/frame.h"
#include "scene/raster.h"

namespace velkor {

class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void SetTwipsPerPixel(double twipsPerPixel) {
        twipsPerPixel_ = twipsPerPixel;
        rasterStale_ = true;
    }
    double TwipsPerPixel() const { return twipsPerPixel_; }

    // Takes a new frame; only the area that the old and new figures cover is
    // repainted, at the window's next paint.
    void Present(const Frame& frame);

    // The drawing area, inside the border, in the widget's pixels.
    QRect DrawingArea() const { return contentsRect(); }

signals:
    void KeyPress(std::int16_t KeyAscii);
    void MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect ToWidget(const PixelBounds& b) const;
    void Rerasterize();

    double twipsPerPixel_ = 15;
    Frame frame_;
    Raster raster_;  // the strokes of frame_, once it is painted
    bool rasterStale_ = true;
    QRect frameBounds_;  // what frame_ may cover, in the widget's pixels
    QRect damage_;       // what the frames since the last paint covered
};

}  // namespace velkor
