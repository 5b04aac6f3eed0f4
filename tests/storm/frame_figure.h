// A frame as the picture judge takes it: each call's point in pixels, a dot
// for each PSet and a line from the pen for each Line, where both points were
// projected.
#pragma once

#include <cmath>
#include <optional>

#include "picture_judge.h"
#include "scene/frame.h"

namespace storm {

// Pixel (i, j) stands for the point (i + 0.5, j + 0.5). Each end of a line
// goes to the pixel it falls in, and the painter picks the pixels nearest the
// line between those: two pixels leave room for both (1.53 is the worst seen).
inline constexpr double kFrameReach = 2;

// The offscreen platform's screens have 96 dots per inch: 15 twips a pixel.
inline constexpr double kScreenTwipsPerPixel = 15;

inline velkor::test::Figure FigureOf(const velkor::Frame& frame, double twipsPerPixel) {
    using velkor::test::Vec;
    velkor::test::Figure figure;
    std::optional<Vec> pen;
    for (const velkor::FrameOp& op : frame.Ops()) {
        std::optional<Vec> p;
        if (std::isfinite(op.x) && std::isfinite(op.y))
            p = Vec{op.x / static_cast<long double>(twipsPerPixel),
                    op.y / static_cast<long double>(twipsPerPixel)};
        if (p && op.kind == velkor::FrameOp::Kind::PSet)
            figure.dots.push_back(*p);
        else if (p && pen)
            figure.lines.push_back({*pen, *p});
        pen = p;
    }
    return figure;
}

}  // namespace storm
