// Where the strip, the drawing surface and the banner go, in twips and in pixels.
// Computed from the window's size at start-up and again at every change of
// its size or of its screen.
#pragma once

namespace velkor {

struct TwipRect {
    float Left = 0, Top = 0, Width = 0, Height = 0;
};

struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
};

struct Layout {
    TwipRect Arriba, Cuadro, Abajo;
};

// Cuadro between the two labels, all three full width; Cuadro's height is
// the window's less Arriba's less Abajo's, stored as a single.
Layout ComputeLayout(float windowWidth, float windowHeight, float arribaHeight, float abajoHeight);

// A twip rectangle on the pixel grid; each edge is rounded by itself so that
// neighbouring controls meet without a gap or an overlap.
PixelRect ToPixels(const TwipRect& r, double twipsPerPixel);

// 1440 twips to the logical inch: 15 per pixel at 96 dots per inch.
inline double TwipsPerPixel(double logicalDpi) {
    return 1440.0 / logicalDpi;
}

}  // namespace velkor
