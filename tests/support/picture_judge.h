// Judges a rendered drawing area against the figure it should show, given as
// exact lines and dots in pixels from the area's top-left corner: every pixel
// is the background grey or the figure's white, every white pixel lies within
// a reach of the figure, every dot in the area is lit, and every visible part
// of every line is covered.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <optional>
#include <string>
#include <vector>

#include "geometry.h"

namespace velkor::test {

// Colours without their alpha byte.
inline constexpr QRgb kBackgroundRgb = 0x404040;
inline constexpr QRgb kFigureRgb = 0xFFFFFF;

struct Figure {
    std::vector<Segment> lines;  // each visible part shows
    std::vector<Vec> dots;       // each one in the area lights the pixel that holds it
    std::vector<Vec> points;     // may show as a dot, or not
};

struct PictureStats {
    long figurePixels = 0;  // white pixels found
    long visibleLines = 0;  // lines with a visible part
};

// area: the drawing area inside image, in the image's pixels. reach: how far
// from the figure a lit pixel's centre may lie, in pixels.
std::optional<std::string> JudgePicture(const QImage& image, const QRect& area,
                                        const Figure& figure, double reach,
                                        PictureStats* stats = nullptr);

}  // namespace velkor::test
