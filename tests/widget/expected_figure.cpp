/*
 * Works out where a view's cube should appear, for judging a rendered frame. ExpectedCube places
 * the corners and flags those that cannot be projected. Outline and Extent skip the flagged ones,
 * so both rely on its result.
 */
#include "expected_figure.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace velkor::test {

Figure Cube::Outline() const {
    Figure f;
    for (const Edge& e : edges)
        if (Drawn(e)) f.lines.push_back(Line(e));
    for (const Corner& c : corners)
        if (c.plotted) f.points.push_back({c.x, c.y});
    return f;
}

Cube ExpectedCube(const ViewState& v, double twipsPerPixel) {
    const double s1 = std::sin(double(v.R1)), c1 = std::cos(double(v.R1));
    const double s2 = std::sin(double(v.R2)), c2 = std::cos(double(v.R2));
    const double s3 = std::sin(double(v.R3)), c3 = std::cos(double(v.R3));
    Cube cube{};
    for (int i = 0; i < 8; ++i) {
        Corner& c = cube.corners[static_cast<std::size_t>(i)];
        // Bits 0, 1 and 2 of i choose the signs of x, y and z; the edge loop relies on this
        // numbering.
        c.mx = i & 1 ? 30 : -30;
        c.my = i & 2 ? 30 : -30;
        c.mz = i & 4 ? 30 : -30;
        // Mirror X, turn in the X-Z plane, then X-Y, then Y-Z; offsets last.
        const double t = -c.mx;
        const double x1 = c1 * t - s1 * c.mz;
        const double z1 = s1 * t + c1 * c.mz;
        const double y1 = c2 * c.my - s2 * x1;
        const double vx = c2 * x1 + s2 * c.my + v.MX;
        const double vy = s3 * z1 + c3 * y1 + v.MY;
        c.depth = c3 * z1 - s3 * y1 + v.MZ;
        c.plotted = c.depth != 0;
        if (!c.plotted) continue;
        // With all angles 0, D 20, MX -75 and MZ -350, corner 0 has vx -45 and depth -380: 473.7
        // twips, or 31.6 pixels at 15 twips each.
        const double scale = double(v.D) * 200;
        const double px = scale * vx / c.depth, py = scale * vy / c.depth;
        // The range applies to twips, before the division into pixels; a NaN fails it too.
        c.plotted = std::fabs(px) <= FLT_MAX && std::fabs(py) <= FLT_MAX;
        c.x = px / twipsPerPixel;
        c.y = py / twipsPerPixel;
    }
    std::size_t n = 0;
    // Pairing only from the end whose bit is clear gives each edge once: 3 axes times 4 corners
    // fill the 12 slots.
    for (int a = 0; a < 8; ++a)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(a & bit)) cube.edges[n++] = {a, a | bit};
    return cube;
}

QRectF Extent(const Cube& cube) {
    // With no plotted corner these infinities remain, and the box is meaningless.
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (const Corner& c : cube.corners) {
        if (!c.plotted) continue;
        left = std::min(left, c.x), right = std::max(right, c.x);
        top = std::min(top, c.y), bottom = std::max(bottom, c.y);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

}  // namespace velkor::test
