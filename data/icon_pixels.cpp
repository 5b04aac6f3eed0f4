// Writes the pixels of the window icon as a C++ array of 0xAARRGGBB words,
// so that the program shows its icon without an image decoder: reading any
// image file makes Qt load every image format plugin at start.
// Usage: icon_pixels ICON.png OUT.cpp
#include <QImage>
#include <cstdio>

#include "window/window_icon.h"

int main(int argc, char* argv[]) {
    using velkor::kIconSize;
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_pixels ICON.png OUT.cpp\n");
        return 2;
    }
    const QImage icon = QImage(argv[1]).convertToFormat(QImage::Format_ARGB32);
    if (icon.width() != kIconSize || icon.height() != kIconSize) {
        std::fprintf(stderr, "icon_pixels: %s is not a %dx%d image\n", argv[1], kIconSize,
                     kIconSize);
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    std::fprintf(out, "// Made by icon_pixels from data/velkor.png.\n");
    std::fprintf(out, "#include \"window/window_icon.h\"\n\nnamespace velkor {\n\n");
    std::fprintf(out, "const std::uint32_t kIconPixels[kIconSize * kIconSize] = {\n");
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            std::fprintf(out, "%s0x%08X,%s", x % 8 == 0 ? "    " : " ", icon.pixel(x, y),
                         x % 8 == 7 ? "\n" : "");
    std::fprintf(out, "};\n\n}  // namespace velkor\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
