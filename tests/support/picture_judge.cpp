#include "picture_judge.h"

#include <algorithm>
#include <cmath>

namespace velkor::test {

namespace {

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

std::optional<std::string> JudgePicture(const QImage& image, const QRect& area,
                                        const Figure& figure, double reach, PictureStats* stats) {
    const int w = area.width(), h = area.height();
    const Box inner{0, 0, static_cast<long double>(w), static_cast<long double>(h)};
    const long double margin = reach + 1;
    const Box outer{-margin, -margin, w + margin, h + margin};

    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const auto colour = [&](int x, int y) {
        return reinterpret_cast<const QRgb*>(img.constScanLine(area.top() + y))[area.left() + x] &
               0xFFFFFF;
    };
    const auto lit = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && colour(x, y) == kFigureRgb;
    };

    std::vector<Near> near, visible;  // the figure near the area; the lines' visible parts
    for (const Segment& line : figure.lines) {
        if (const auto n = ClipTo(line, outer)) near.emplace_back(*n);
        if (const auto in = ClipTo(line, inner)) visible.emplace_back(*in);
    }
    for (const Vec& p : figure.dots) {
        if (!ClipTo({p, p}, inner)) continue;
        const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
        if (x < w && y < h && !lit(x, y)) return At("no dot", x, y);
        near.emplace_back(Segment{p, p});
    }
    for (const Vec& p : figure.points)
        if (ClipTo({p, p}, outer)) near.emplace_back(Segment{p, p});

    long figurePixels = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = colour(x, y);
            if (c == kBackgroundRgb) continue;
            if (c != kFigureRgb) return At("a pixel neither figure nor background", x, y);
            ++figurePixels;
            const double cx = x + 0.5, cy = y + 0.5;
            if (std::none_of(near.begin(), near.end(),
                             [&](const Near& s) { return s.Distance2(cx, cy) <= reach * reach; }))
                return At("a white pixel off the figure", x, y);
        }

    // Every half pixel of a visible part has a lit pixel within the reach, and
    // half a pixel more along the line. Within a pixel of an edge that the
    // line crosses, the painter's clip may drop its pixels (along a shallow
    // line, for many pixels); a line that runs along an edge must show all along.
    const double cover = (reach + 0.5) * (reach + 0.5);
    const int block = static_cast<int>(std::ceil(reach + 0.5));
    for (const Near& s : visible) {
        const bool level = s.ay == s.by, upright = s.ax == s.bx;
        const double length = std::hypot(s.bx - s.ax, s.by - s.ay);
        const long steps = std::max(1L, static_cast<long>(std::ceil(length * 2)));
        for (long k = 0; k <= steps; ++k) {
            const double t = double(k) / double(steps);
            const double px = s.ax + t * (s.bx - s.ax), py = s.ay + t * (s.by - s.ay);
            if ((!level && (py < 1 || py > h - 1)) || (!upright && (px < 1 || px > w - 1)))
                continue;
            const int x = static_cast<int>(std::floor(px)), y = static_cast<int>(std::floor(py));
            bool covered = false;
            for (int dy = -block; dy <= block && !covered; ++dy)
                for (int dx = -block; dx <= block && !covered; ++dx) {
                    const double ex = x + dx + 0.5 - px, ey = y + dy + 0.5 - py;
                    covered = ex * ex + ey * ey <= cover && lit(x + dx, y + dy);
                }
            if (!covered) return At("a visible line is missing", x, y);
        }
    }
    if (stats) stats->figurePixels += figurePixels, stats->visibleLines += long(visible.size());
    return std::nullopt;
}

}  // namespace velkor::test
