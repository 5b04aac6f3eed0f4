// From a frame in twips to strokes on the pixel grid of a drawing area.
// Twip x lies in pixel column floor(x / twips per pixel). Lines are clipped
// in double precision first, so ends millions of pixels away (up to the
// single range) still give their visible part, and the rasteriser only ever
// sees small whole numbers.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "scene/frame.h"

namespace velkor {

struct PixelStroke {
    bool dot;  // a single pixel at (x0, y0), or a line to (x1, y1), both ends set
    int x0, y0, x1, y1;
    Color color;
    bool operator==(const PixelStroke&) const = default;
};

struct PixelBounds {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool Empty() const { return right < left || bottom < top; }

    // Grows to take in the pixel under (x, y), clamped to a width x height
    // area first, so that a point far outside (up to the single range)
    // counts as the nearest edge pixel.
    void Include(double x, double y, int width, int height);
    bool operator==(const PixelBounds&) const = default;
};

struct Raster {
    std::array<PixelStroke, Frame::kCapacity> strokes{};
    std::size_t count = 0;
    PixelBounds bounds;  // of every pixel the strokes may set, inside the area
    bool operator==(const Raster&) const = default;
};

// Strokes for an area width x height pixels; what falls outside is left out.
Raster Rasterize(const Frame& frame, double twipsPerPixel, int width, int height);

// Adds to `out` boxes that together hold every pixel the stroke may set on
// a width x height area, rounding of the line drawer included: one box for
// each band of kBandRows rows that the stroke crosses, its full height and
// as wide as the line is there. Strokes that cross a band then share its top
// and bottom, and their union stays a few rectangles a band. A repaint costs
// per rectangle as well as per pixel (the X server takes one request for
// each, Qt's painter clips to them): 128 rows was cheapest in bench/.
inline constexpr int kBandRows = 128;
void CoverStroke(const PixelStroke& s, int width, int height, std::vector<PixelBounds>& out);

// Clips the segment to the box (Liang-Barsky). False when nothing is left.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top,
                 double right, double bottom);

}  // namespace velkor
