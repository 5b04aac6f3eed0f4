// A drawing surface in twips: shows the latest frame that Dibujar recorded,
// inside a thin sunken border, and reports character keys and pointer moves
// in twips from the top-left corner of its drawing area.
#pragma once

#include <QFrame>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "scene/frame.h"
#include "scene/raster.h"

namespace velkor {

class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void SetTwipsPerPixel(double twipsPerPixel);
    double TwipsPerPixel() const { return twipsPerPixel_; }

    // Takes a new frame. Only the pixels around the strokes on screen and
    // those of the newest frame are repainted, at the window's next paint.
    void Present(const Frame& frame);

    // The drawing area, inside the border, in the widget's pixels.
    QRect DrawingArea() const { return contentsRect(); }

    // The widget pixels that the strokes of the two rasters may set, as a
    // few rectangles a band of rows.
    QRegion Cover(const Raster& a, const Raster& b = {}) const;

signals:
    void KeyPress(std::int16_t KeyAscii);
    void MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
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

    Raster RasterOf(const Frame& frame) const;
    void MarkNewest();
    void Restart();
    void AddBoxes(const Raster& raster, std::vector<PixelBounds>& boxes) const;
    QRegion ToRegion(std::vector<PixelBounds>& boxes) const;  // sorts them

    double twipsPerPixel_ = 15;
    Frame frame_;                          // the newest frame
    Raster shown_;                         // the strokes that the next paint leaves on screen
    std::vector<PixelBounds> shownBoxes_;  // the pixels that they may set
    bool newestMarked_ = true;             // shown_ is the newest frame's
    bool syncAsked_ = false;               // an update is on its way to the window
};

}  // namespace velkor
