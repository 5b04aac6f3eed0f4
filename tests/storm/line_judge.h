// Judges how one line of a frame reaches the pixel grid: the stroke that
// Rasterize makes of it must lie on the exact line and cover all of its
// visible part. Pixel (i, j) stands for the point (i + 0.5, j + 0.5).
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "geometry.h"
#include "pixels/raster.h"
#include "scene/frame.h"

namespace storm {

using velkor::test::Box;
using velkor::test::Chebyshev;
using velkor::test::ClipTo;
using velkor::test::Distance;
using velkor::test::Length;
using velkor::test::Segment;

struct LineVerdict {
    bool visible = false;  // the exact line shows inside the area
    bool farEnd = false;   // an end lies beyond 2^24 pixels
    std::optional<std::string> fault;
};

inline LineVerdict JudgeLine(float fromX, float fromY, float toX, float toY, double twipsPerPixel,
                             int width, int height) {
    LineVerdict verdict;
    const Segment exact{{fromX / static_cast<long double>(twipsPerPixel),
                         fromY / static_cast<long double>(twipsPerPixel)},
                        {toX / static_cast<long double>(twipsPerPixel),
                         toY / static_cast<long double>(twipsPerPixel)}};
    const Box inner{0, 0, static_cast<long double>(width), static_cast<long double>(height)};
    const Box outer{-2, -2, width + 2.0L, height + 2.0L};
    const long double near = std::min(Chebyshev(exact.a, inner), Chebyshev(exact.b, inner));
    const long double far = std::max(Chebyshev(exact.a, inner), Chebyshev(exact.b, inner));
    verdict.farEnd = far > 0x1p24L;
    // Working in double, a line whose both ends are far away is only known to
    // about 2^-52 of that distance; nothing can draw it better.
    const long double tolerance = 1 + near * 0x1p-50L;

    velkor::Frame frame;
    frame.Cls();
    frame.PSet(fromX, fromY, velkor::kWhite);
    frame.Line(toX, toY, velkor::kWhite);
    const velkor::Raster r = velkor::Rasterize(frame, twipsPerPixel, width, height);
    std::optional<Segment> stroke;
    for (std::size_t i = 0; i < r.count; ++i)
        if (!r.strokes[i].dot) {
            const velkor::PixelStroke& s = r.strokes[i];
            stroke = Segment{{s.x0 + 0.5L, s.y0 + 0.5L}, {s.x1 + 0.5L, s.y1 + 0.5L}};
        }

    const auto visible = ClipTo(exact, inner);
    verdict.visible = visible && Length(*visible) >= 2;
    if (verdict.visible) {
        if (!stroke) {
            verdict.fault = "a visible line has no stroke";
            return verdict;
        }
        if (Distance(visible->a, *stroke) > tolerance ||
            Distance(visible->b, *stroke) > tolerance) {
            verdict.fault = "the stroke misses part of the visible line";
            return verdict;
        }
    }
    if (stroke) {
        const auto shown = ClipTo(*stroke, inner);
        // Near the area, unless the exact line passes it by.
        const Segment around = ClipTo(exact, outer).value_or(exact);
        if (shown &&
            (Distance(shown->a, around) > tolerance || Distance(shown->b, around) > tolerance))
            verdict.fault = "the stroke shows pixels off the exact line";
    }
    return verdict;
}

}  // namespace storm
