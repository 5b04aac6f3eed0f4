// The cube as a view should show it, worked out here from the geometry alone:
// the eight corners turned, moved and projected in double precision, and the
// twelve edges between them, in pixels from the top-left of the drawing area.
// The checks compare a rendering of the window with that figure.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QRgb>
#include <array>

#include "core/view_state.h"

namespace velkor::test {

// Colours without their alpha byte, as At reads them.
inline constexpr QRgb kGrey = 0x404040;
inline constexpr QRgb kWhite = 0xFFFFFF;
inline constexpr QRgb kOrange = 0xFF8000;

// The colour of a pixel.
inline QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFFu;
}

struct Corner {
    double mx, my, mz;  // the model corner, each coordinate +30 or -30
    double depth;
    bool plotted;  // false at a depth of exactly 0 or past the single range
    double x, y;   // continuous pixels: the point lies in column floor(x), row floor(y)
};

struct Edge {
    int a, b;  // corners differing in exactly one coordinate; a is the one nearer the area
};

struct Figure {
    std::array<Corner, 8> corners;
    std::array<Edge, 12> edges;

    bool Drawn(const Edge& e) const { return corners[e.a].plotted && corners[e.b].plotted; }
};

// The view's offsets, scale and angles, read as the doubles they hold.
Figure ExpectedFigure(const ViewState& v, double twipsPerPixel);

// The smallest box around the plotted corners, in continuous pixels.
QRectF Extent(const Figure& f);

// The part of the segment inside a width x height area, as an interval of its
// parameter; false when nothing of it is inside.
bool VisibleInterval(double ax, double ay, double bx, double by, int width, int height, double& t0,
                     double& t1);

// A white pixel in the 3 x 3 block around the pixel that holds (x, y).
bool WhiteNear(const QImage& image, const QRect& area, double x, double y);

// The area holds only the background grey and the figure's white; every white
// pixel lies within a pixel and a half of a drawn edge or a plotted corner; and
// along the visible part of every drawn edge there is white within a pixel.
testing::AssertionResult ShowsFigure(const QImage& image, const QRect& area, const Figure& f);

}  // namespace velkor::test
