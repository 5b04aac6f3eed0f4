// The three controls laid out over the window, in twips and on the pixel grid.
#include "window/layout.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(TwipsPerPixel, FollowsTheLogicalDpi) {
    EXPECT_EQ(TwipsPerPixel(96), 15.0);
    EXPECT_EQ(TwipsPerPixel(120), 12.0);
    EXPECT_EQ(TwipsPerPixel(144), 10.0);
    EXPECT_EQ(TwipsPerPixel(192), 7.5);
}

struct Rows {
    int top, height;  // pixel rows top .. top + height - 1
};

void ExpectTwips(const TwipRect& r, float left, float top, float width, float height) {
    EXPECT_EQ(r.Left, left);
    EXPECT_EQ(r.Top, top);
    EXPECT_EQ(r.Width, width);
    EXPECT_EQ(r.Height, height);
}

TEST(Layout, StacksStripSurfaceAndBannerOverTheWindow) {
    // clang-format off
    const struct {
        const char* name;
        int widthPx, heightPx;
        double twipsPerPixel;
        float cuadroHeight, abajoTop;  // twips
        Rows arriba, cuadro, abajo;
    } rows[] = {
        {"1920x1080 at 96 dpi", 1920, 1080, 15, 15690, 15945, {0, 17}, {17, 1046}, {1063, 17}},
        {"1366x768 at 96 dpi", 1366, 768, 15, 11010, 11265, {0, 17}, {17, 734}, {751, 17}},
        {"1920x1080 at 192 dpi", 1920, 1080, 7.5, 7590, 7845, {0, 34}, {34, 1012}, {1046, 34}},
        // 255 twips are 21.25 pixels here: each edge is rounded by itself,
        // so the controls still meet and end at the bottom.
        {"1920x1080 at 120 dpi", 1920, 1080, 12, 12450, 12705, {0, 21}, {21, 1038}, {1059, 21}},
        // 255 twips are 18.42 pixels, and the banner starts at 1061.58: a
        // surface's height rounded by itself (1043.17) would leave row 1061
        // orange above the banner.
        {"1920x1080 at 104 dpi", 1920, 1080, 1440.0 / 104, 14443.845703125f, 14698.845703125f,
         {0, 18}, {18, 1044}, {1062, 18}},
        {"a window as high as the two labels", 640, 34, 15, 0, 255, {0, 17}, {17, 0}, {17, 17}},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto width = static_cast<float>(row.widthPx * row.twipsPerPixel);
        const auto height = static_cast<float>(row.heightPx * row.twipsPerPixel);
        const Layout l = ComputeLayout(width, height, 255, 255);

        ExpectTwips(l.Arriba, 0, 0, width, 255);
        ExpectTwips(l.Cuadro, 0, 255, width, row.cuadroHeight);
        ExpectTwips(l.Abajo, 0, row.abajoTop, width, 255);

        const struct {
            const char* name;
            const TwipRect& twips;
            Rows rows;
        } controls[] = {
            {"Arriba", l.Arriba, row.arriba},
            {"Cuadro", l.Cuadro, row.cuadro},
            {"Abajo", l.Abajo, row.abajo},
        };
        for (const auto& c : controls) {
            SCOPED_TRACE(c.name);
            const PixelRect p = ToPixels(c.twips, row.twipsPerPixel);
            EXPECT_EQ(p.left, 0);
            EXPECT_EQ(p.width, row.widthPx);
            EXPECT_EQ(p.top, c.rows.top);
            EXPECT_EQ(p.height, c.rows.height);
        }
    }
}

}  // namespace
}  // namespace velkor
