// Exact-enough geometry for judging lines on the pixel grid: extended
// precision, and every point worked out from the end of the segment nearer
// the box, so that an end millions of pixels away (up to the single range)
// costs no accuracy where the line is visible. Pixel (i, j) holds the points
// from (i, j) to (i + 1, j + 1); its centre is (i + 0.5, j + 0.5).
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace velkor::test {

struct Vec {
    long double x = 0, y = 0;
};

struct Segment {
    Vec a, b;
};

struct Box {
    long double left, top, right, bottom;
};

inline long double Chebyshev(Vec p, const Box& box) {
    const long double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    return std::max(std::fabs(p.x - cx), std::fabs(p.y - cy));
}

// The part of s inside the box, in the direction of s; empty when none.
inline std::optional<Segment> ClipTo(Segment s, const Box& box) {
    const bool swapped = Chebyshev(s.a, box) > Chebyshev(s.b, box);
    if (swapped) std::swap(s.a, s.b);
    const Vec o = s.a;
    const long double dx = s.b.x - o.x, dy = s.b.y - o.y;
    long double lo = 0, hi = 1;
    const auto limit = [&](long double p, long double q) {  // keeps p * t <= q
        if (p == 0) return q >= 0;
        const long double t = q / p;
        if (p > 0)
            hi = std::min(hi, t);
        else
            lo = std::max(lo, t);
        return lo <= hi;
    };
    if (!limit(-dx, o.x - box.left) || !limit(dx, box.right - o.x) || !limit(-dy, o.y - box.top) ||
        !limit(dy, box.bottom - o.y))
        return std::nullopt;
    Segment out{{o.x + lo * dx, o.y + lo * dy}, {o.x + hi * dx, o.y + hi * dy}};
    if (swapped) std::swap(out.a, out.b);
    return out;
}

inline long double Length(const Segment& s) {
    return std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
}

inline long double Distance(Vec p, const Segment& s) {
    const long double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const long double len2 = dx * dx + dy * dy;
    long double t = len2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0L, 1.0L);
    const long double ex = p.x - (s.a.x + t * dx), ey = p.y - (s.a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace velkor::test
