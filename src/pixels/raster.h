// From a frame in twips to strokes on the pixel grid of a drawing area.
// Twip x lies in pixel column floor(x / twips per pixel). Lines are clipped
// in double precision first, so ends millions of pixels away (up to the
// single range) still give their visible part, and the rasteriser only ever
// sees small whole numbers.
#pragma once

#include <array>
#include <cstddef>

#include "scene/frame.h"

namespace velkor {

struct PixelStroke {
    bool dot;  // a single pixel at (x0, y0), or a line to (x1, y1), both ends set
    int x0, y0, x1, y1;
    Color color;
};

struct PixelBounds {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool Empty() const { return right < left || bottom < top; }

    // Grows to take in the pixel under (x, y), clamped to a width x height
    // area first, so that a point far outside (up to the single range)
    // counts as the nearest edge pixel.
    void Include(double x, double y, int width, int height);
};

struct Raster {
    std::array<PixelStroke, Frame::kCapacity> strokes{};
    std::size_t count = 0;
    PixelBounds bounds;  // of every pixel the strokes may set, inside the area
};

// Strokes for an area width x height pixels; what falls outside is left out.
Raster Rasterize(const Frame& frame, double twipsPerPixel, int width, int height);

// The pixels that the frame may set on the area, from the ends of its dots
// and lines alone: every visible part of a line lies between its two ends
// clamped to the area. A superset of Rasterize's bounds, and much cheaper,
// so a frame that is never painted costs almost nothing.
PixelBounds FrameBounds(const Frame& frame, double twipsPerPixel, int width, int height);

// Clips the segment to the box (Liang-Barsky). False when nothing is left.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top,
                 double right, double bottom);

}  // namespace velkor
