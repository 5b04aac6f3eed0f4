// Judges a rendered drawing area against the frame it shows: every white
// pixel must lie on an exact line or dot of the frame, every other pixel is
// the background, and every visible part of every line is covered.
#pragma once

#include <QImage>
#include <QRect>
#include <optional>
#include <string>

#include "scene/frame.h"

namespace storm {

struct PictureStats {
    long figurePixels = 0;  // white pixels found
    long visibleLines = 0;  // lines with a visible part of 2 pixels or more
};

// area: the drawing area inside image, in the image's pixels.
std::optional<std::string> CheckPicture(const QImage& image, const QRect& area,
                                        const velkor::Frame& frame, double twipsPerPixel,
                                        PictureStats* stats = nullptr);

}  // namespace storm
