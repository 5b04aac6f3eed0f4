// The cube as a view should show it, worked out here from the geometry alone:
// the eight corners turned, moved and projected in double precision, and the
// twelve edges between them, in pixels from the top-left of the drawing area.
// Nothing of the redraw's own code takes part, so a rendering judged against
// it is judged independently.
#pragma once

#include <QRectF>
#include <array>

#include "core/view_state.h"
#include "picture_judge.h"

namespace velkor::test {

struct Corner {
    double mx, my, mz;  // the model corner, each coordinate +30 or -30
    double depth;
    bool plotted;  // false at a depth of exactly 0 or past the single range
    double x, y;   // continuous pixels: the point lies in column floor(x), row floor(y)
};

struct Edge {
    int a, b;  // corners differing in exactly one coordinate
};

struct Cube {
    std::array<Corner, 8> corners;
    std::array<Edge, 12> edges;

    bool Drawn(const Edge& e) const { return At(e.a).plotted && At(e.b).plotted; }
    const Corner& At(int i) const { return corners[static_cast<std::size_t>(i)]; }
    Segment Line(const Edge& e) const { return {{At(e.a).x, At(e.a).y}, {At(e.b).x, At(e.b).y}}; }

    // For the picture judge: the drawn edges, and the plotted corners, which
    // may show as dots of their own.
    Figure Outline() const;
};

// How far from the cube's exact lines a lit pixel's centre may lie.
inline constexpr double kCubeReach = 1.5;

// The view's offsets, scale and angles, read as the doubles they hold.
Cube ExpectedCube(const ViewState& v, double twipsPerPixel);

// The smallest box around the plotted corners, in continuous pixels.
QRectF Extent(const Cube& cube);

}  // namespace velkor::test
