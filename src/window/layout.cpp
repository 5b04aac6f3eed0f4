/*
 * Stacks three full-width rectangles down the window in twips, and puts such a rectangle on the
 * pixel grid.
 */
#include "window/layout.h"

#include <cmath>

#include "core/single.h"

namespace velkor {

Layout ComputeLayout(float windowWidth, float windowHeight, float arribaHeight, float abajoHeight) {
    Layout l;
    // Subtracted in double, so the height is rounded to a single just once.
    l.Cuadro = {0, arribaHeight, windowWidth,
                Single(double(windowHeight) - arribaHeight - abajoHeight)};
    l.Abajo = {0, Single(double(windowHeight) - abajoHeight), windowWidth, abajoHeight};
    l.Arriba = {0, 0, windowWidth, arribaHeight};
    return l;
}

PixelRect ToPixels(const TwipRect& r, double twipsPerPixel) {
    const auto px = [&](double twips) {
        return static_cast<int>(std::lround(twips / twipsPerPixel));
    };
    const int left = px(r.Left), top = px(r.Top);
    // At 15 twips per pixel, Left 7 and Width 16 give edges 0 and 2, so a width of 2, where 16 /
    // 15 alone would round to 1.
    return {left, top, px(double(r.Left) + r.Width) - left, px(double(r.Top) + r.Height) - top};
}

}  // namespace velkor
