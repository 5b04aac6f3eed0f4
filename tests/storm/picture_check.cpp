#include "picture_check.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry_check.h"

namespace storm {

namespace {

// Pixel (i, j) stands for the point (i + 0.5, j + 0.5). Each end of a line
// goes to the pixel it falls in, and the painter picks the pixels nearest the
// line between those: two pixels leave room for both (1.53 is the worst seen).
constexpr double kTolerance = 2;

// Once clipped near the area, a line is small enough for plain doubles.
struct Near {
    double ax, ay, bx, by;

    explicit Near(const Segment& s)
        : ax(double(s.a.x)), ay(double(s.a.y)), bx(double(s.b.x)), by(double(s.b.y)) {}

    double Distance2(double px, double py) const {
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        const double t =
            len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0;
        const double ex = px - (ax + t * dx), ey = py - (ay + t * dy);
        return ex * ex + ey * ey;
    }
};

std::string At(const char* what, int x, int y) {
    return std::string(what) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

std::optional<std::string> CheckPicture(const QImage& image, const QRect& area,
                                        const velkor::Frame& frame, double twipsPerPixel,
                                        PictureStats* stats) {
    const int w = area.width(), h = area.height();
    const Box inner{0, 0, static_cast<long double>(w), static_cast<long double>(h)};
    const Box outer{-3, -3, w + 3.0L, h + 3.0L};

    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const auto colour = [&](int x, int y) {
        return reinterpret_cast<const QRgb*>(img.constScanLine(area.top() + y))[area.left() + x] &
               0xFFFFFF;
    };
    const auto white = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && colour(x, y) == 0xFFFFFF;
    };

    std::vector<Near> near, visible;  // each line near the area; its visible part
    std::optional<Vec> pen;
    for (const velkor::FrameOp& op : frame.Ops()) {
        std::optional<Vec> p;
        if (std::isfinite(op.x) && std::isfinite(op.y))
            p = Vec{op.x / static_cast<long double>(twipsPerPixel),
                    op.y / static_cast<long double>(twipsPerPixel)};
        if (p && op.kind == velkor::FrameOp::Kind::PSet) {
            if (ClipTo({*p, *p}, inner)) {
                const int x = static_cast<int>(std::floor(p->x)),
                          y = static_cast<int>(std::floor(p->y));
                if (x < w && y < h && !white(x, y)) return At("no dot", x, y);
                near.emplace_back(Segment{*p, *p});
            }
        } else if (p && pen) {
            const Segment line{*pen, *p};
            if (const auto n = ClipTo(line, outer)) near.emplace_back(*n);
            if (const auto in = ClipTo(line, inner); in && Length(*in) >= 2)
                visible.emplace_back(*in);
        }
        pen = p;
    }

    long figure = 0;
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(area.top() + y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = row[area.left() + x] & 0xFFFFFF;
            if (c == 0x404040) continue;
            if (c != 0xFFFFFF) return At("a pixel neither figure nor background", x, y);
            ++figure;
            const double cx = x + 0.5, cy = y + 0.5;
            if (std::none_of(near.begin(), near.end(), [&](const Near& s) {
                    return s.Distance2(cx, cy) <= kTolerance * kTolerance;
                }))
                return At("a white pixel off every line", x, y);
        }
    }

    // Every half pixel of a visible part has a lit pixel across the line from
    // it, or half a pixel along it. Within a pixel of an edge that the line
    // crosses, the painter's clip may drop its pixels (along a shallow line,
    // for many pixels); a line that runs along an edge must show all along.
    constexpr double reach = (kTolerance + 0.5) * (kTolerance + 0.5);
    for (const Near& s : visible) {
        const bool level = s.ay == s.by, upright = s.ax == s.bx;
        const double length = std::hypot(s.bx - s.ax, s.by - s.ay);
        const long steps = static_cast<long>(std::ceil(length * 2));
        for (long k = 0; k <= steps; ++k) {
            const double t = double(k) / double(steps);
            const double px = s.ax + t * (s.bx - s.ax), py = s.ay + t * (s.by - s.ay);
            if ((!level && (py < 1 || py > h - 1)) || (!upright && (px < 1 || px > w - 1)))
                continue;
            const int x = static_cast<int>(std::floor(px)), y = static_cast<int>(std::floor(py));
            bool covered = false;
            for (int dy = -2; dy <= 2 && !covered; ++dy)
                for (int dx = -2; dx <= 2 && !covered; ++dx) {
                    const double ex = x + dx + 0.5 - px, ey = y + dy + 0.5 - py;
                    covered = ex * ex + ey * ey <= reach && white(x + dx, y + dy);
                }
            if (!covered) return At("a visible line is missing", x, y);
        }
    }
    if (stats) stats->figurePixels += figure, stats->visibleLines += long(visible.size());
    return std::nullopt;
}

}  // namespace storm
