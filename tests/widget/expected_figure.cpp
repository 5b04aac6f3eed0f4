#include "expected_figure.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

namespace velkor::test {

namespace {

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    // Measured from the nearer end, where the parameter is small and exact enough.
    if (std::hypot(px - ax, py - ay) > std::hypot(px - bx, py - by))
        std::swap(ax, bx), std::swap(ay, by);
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    double t = 0;
    if (len2 > 0) t = std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

}  // namespace

Figure ExpectedFigure(const ViewState& v, double twipsPerPixel) {
    const double s1 = std::sin(double(v.R1)), c1 = std::cos(double(v.R1));
    const double s2 = std::sin(double(v.R2)), c2 = std::cos(double(v.R2));
    const double s3 = std::sin(double(v.R3)), c3 = std::cos(double(v.R3));
    Figure f{};
    for (int i = 0; i < 8; ++i) {
        Corner& c = f.corners[static_cast<std::size_t>(i)];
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
        const double scale = double(v.D) * 200;
        const double px = scale * vx / c.depth, py = scale * vy / c.depth;
        c.plotted = std::fabs(px) <= FLT_MAX && std::fabs(py) <= FLT_MAX;
        c.x = px / twipsPerPixel;
        c.y = py / twipsPerPixel;
    }
    std::size_t n = 0;
    for (int a = 0; a < 8; ++a)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(a & bit)) f.edges[n++] = {a, a | bit};
    // Each edge starts at its end nearer the area, so that the parameter stays
    // small along the visible part and keeps its precision when the far end
    // lies up to the single range away.
    const auto reach = [&](int i) {
        const Corner& c = f.corners[static_cast<std::size_t>(i)];
        return c.plotted ? std::max(std::fabs(c.x), std::fabs(c.y)) : INFINITY;
    };
    for (Edge& e : f.edges)
        if (reach(e.b) < reach(e.a)) std::swap(e.a, e.b);
    return f;
}

QRectF Extent(const Figure& f) {
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (const Corner& c : f.corners) {
        if (!c.plotted) continue;
        left = std::min(left, c.x), right = std::max(right, c.x);
        top = std::min(top, c.y), bottom = std::max(bottom, c.y);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

bool VisibleInterval(double ax, double ay, double bx, double by, int width, int height, double& t0,
                     double& t1) {
    t0 = 0, t1 = 1;
    // Each axis keeps the part of the parameter range where the point is in [0, size].
    const auto keep = [&](double a, double b, double size) {
        const double d = b - a;
        if (d == 0) return a >= 0 && a <= size;
        double lo = (0 - a) / d, hi = (size - a) / d;
        if (lo > hi) std::swap(lo, hi);
        t0 = std::max(t0, lo), t1 = std::min(t1, hi);
        return t0 <= t1;
    };
    return keep(ax, bx, width) && keep(ay, by, height);
}

bool WhiteNear(const QImage& image, const QRect& area, double x, double y) {
    // Only called for points inside the area, so the conversions are in range.
    const int cx = std::clamp(static_cast<int>(std::floor(x)), 0, area.width() - 1);
    const int cy = std::clamp(static_cast<int>(std::floor(y)), 0, area.height() - 1);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = cx + dx, py = cy + dy;
            if (px < 0 || py < 0 || px >= area.width() || py >= area.height()) continue;
            if (At(image, area.left() + px, area.top() + py) == kWhite) return true;
        }
    return false;
}

testing::AssertionResult ShowsFigure(const QImage& image, const QRect& area, const Figure& f) {
    std::vector<QPoint> whites;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const QRgb c = At(image, area.left() + x, area.top() + y);
            if (c == kWhite)
                whites.emplace_back(x, y);
            else if (c != kGrey)
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") of the drawing area is #" << std::hex
                       << c << ", neither the background nor the figure";
        }

    for (const QPoint& w : whites) {
        const double px = w.x() + 0.5, py = w.y() + 0.5;
        double nearest = INFINITY;
        for (const Corner& c : f.corners)
            if (c.plotted) nearest = std::min(nearest, std::hypot(px - c.x, py - c.y));
        for (const Edge& e : f.edges) {
            if (!f.Drawn(e)) continue;
            const Corner &a = f.corners[static_cast<std::size_t>(e.a)],
                         &b = f.corners[static_cast<std::size_t>(e.b)];
            nearest = std::min(nearest, DistanceToSegment(px, py, a.x, a.y, b.x, b.y));
        }
        if (nearest > 1.5)
            return testing::AssertionFailure() << "white pixel (" << w.x() << ", " << w.y()
                                               << ") lies " << nearest << " px from the figure";
    }

    for (const Edge& e : f.edges) {
        if (!f.Drawn(e)) continue;
        const Corner &a = f.corners[static_cast<std::size_t>(e.a)],
                     &b = f.corners[static_cast<std::size_t>(e.b)];
        double t0, t1;
        if (!VisibleInterval(a.x, a.y, b.x, b.y, area.width(), area.height(), t0, t1)) continue;
        // One sample per pixel of the visible part.
        const double length = std::hypot(b.x - a.x, b.y - a.y) * (t1 - t0);
        const int steps = static_cast<int>(std::ceil(length)) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = t0 + (t1 - t0) * i / steps;
            const double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
            if (!WhiteNear(image, area, x, y))
                return testing::AssertionFailure()
                       << "no white within a pixel of (" << x << ", " << y << ") on the edge from ("
                       << a.mx << ", " << a.my << ", " << a.mz << ") to (" << b.mx << ", " << b.my
                       << ", " << b.mz << ")";
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace velkor::test
