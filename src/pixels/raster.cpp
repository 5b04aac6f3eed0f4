#include "pixels/raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velkor {

bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top,
                 double right, double bottom) {
    // Work from the end nearer the box: a far end (up to the single range)
    // would swamp the clipped points with its own rounding error.
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const bool swapped = std::max(std::fabs(x0 - cx), std::fabs(y0 - cy)) >
                         std::max(std::fabs(x1 - cx), std::fabs(y1 - cy));
    if (swapped) std::swap(x0, x1), std::swap(y0, y1);
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    double enter = 0, leave = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;  // parallel to this edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave) return false;
    }
    const double ox = x0, oy = y0;
    if (leave < 1) x1 = ox + leave * dx, y1 = oy + leave * dy;
    if (enter > 0) x0 = ox + enter * dx, y0 = oy + enter * dy;
    // When both ends are far, rounding may still leave a point off the box.
    x0 = std::clamp(x0, left, right), x1 = std::clamp(x1, left, right);
    y0 = std::clamp(y0, top, bottom), y1 = std::clamp(y1, top, bottom);
    if (swapped) std::swap(x0, x1), std::swap(y0, y1);
    return true;
}

void PixelBounds::Include(double x, double y, int width, int height) {
    // Clamped in double first, so the conversion is always in range.
    const int px = static_cast<int>(std::clamp(std::floor(x), 0.0, double(width - 1)));
    const int py = static_cast<int>(std::clamp(std::floor(y), 0.0, double(height - 1)));
    if (Empty()) {
        *this = {px, py, px, py};
        return;
    }
    left = std::min(left, px), right = std::max(right, px);
    top = std::min(top, py), bottom = std::max(bottom, py);
}

PixelBounds FrameBounds(const Frame& frame, double twipsPerPixel, int width, int height) {
    PixelBounds b;
    if (width <= 0 || height <= 0) return b;
    bool first = true;
    for (const FrameOp& op : frame.Ops()) {
        // A line before any dot starts from the origin, as on a cleared surface.
        if (first && op.kind == FrameOp::Kind::Line) b.Include(0, 0, width, height);
        first = false;
        const double x = double(op.x) / twipsPerPixel, y = double(op.y) / twipsPerPixel;
        if (std::isfinite(x) && std::isfinite(y)) b.Include(x, y, width, height);
    }
    return b;
}

namespace {

// A margin of a pixel keeps clipped ends off the edges; the painter's own
// clip to the area takes the rest.
constexpr double kMargin = 1;

struct Builder {
    double tpp;
    int width, height;
    Raster out;

    bool Inside(double x, double y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    void Dot(double x, double y, Color color) {
        if (!Inside(x, y)) return;
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        out.strokes[out.count++] = {true, px, py, px, py, color};
        out.bounds.Include(px, py, width, height);
    }

    void Line(double x0, double y0, double x1, double y1, Color color) {
        if (!ClipSegment(x0, y0, x1, y1, -kMargin, -kMargin, width + kMargin, height + kMargin))
            return;
        // After the clip every end lies within a pixel of the area: safe to convert.
        const int ax = static_cast<int>(std::floor(x0)), ay = static_cast<int>(std::floor(y0));
        const int bx = static_cast<int>(std::floor(x1)), by = static_cast<int>(std::floor(y1));
        if (std::max(ax, bx) < 0 || std::max(ay, by) < 0 || std::min(ax, bx) >= width ||
            std::min(ay, by) >= height)
            return;
        out.strokes[out.count++] = {false, ax, ay, bx, by, color};
        out.bounds.Include(ax, ay, width, height);
        out.bounds.Include(bx, by, width, height);
    }
};

}  // namespace

Raster Rasterize(const Frame& frame, double twipsPerPixel, int width, int height) {
    Builder b{twipsPerPixel, width, height, {}};
    if (width <= 0 || height <= 0) return b.out;
    double penX = 0, penY = 0;
    bool penValid = true;  // the pen starts at the origin, as on a cleared surface
    for (const FrameOp& op : frame.Ops()) {
        const double x = double(op.x) / twipsPerPixel, y = double(op.y) / twipsPerPixel;
        const bool valid = std::isfinite(x) && std::isfinite(y);
        if (valid) {
            if (op.kind == FrameOp::Kind::PSet)
                b.Dot(std::floor(x), std::floor(y), op.color);
            else if (penValid)
                b.Line(penX, penY, x, y, op.color);
        }
        penX = x, penY = y, penValid = valid;
    }
    return b.out;
}

}  // namespace velkor
