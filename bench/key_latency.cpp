// Black-box key latency: presses a key through XTest and polls the screen
// (GetImage of a small area of the root window) until those pixels change.
// Usage: key_latency X Y WIDTH HEIGHT COUNT [--show-first] [--stop-first] [--esc-last]
// --show-first presses Space first (the data line appears); --stop-first
// presses E first (the program's cube stops turning, so that only the key
// changes the area); --esc-last ends with Esc. Reports the median, 95th
// percentile and worst in milliseconds.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Free {
    void operator()(void* p) const { std::free(p); }
};

class Screen {
public:
    Screen() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_)) std::exit(1);
        const xcb_setup_t* setup = xcb_get_setup(c_);
        root_ = xcb_setup_roots_iterator(setup).data->root;
        min_ = setup->min_keycode;
        const std::uint8_t count = setup->max_keycode - min_ + 1;
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, Free> map(
            xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, min_, count), nullptr));
        perCode_ = map->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
        syms_.assign(syms, syms + count * perCode_);
    }
    ~Screen() { xcb_disconnect(c_); }

    // The keycode whose first keysym is sym.
    xcb_keycode_t Code(xcb_keysym_t sym) const {
        for (std::size_t i = 0; i < syms_.size(); i += perCode_)
            if (syms_[i] == sym) return xcb_keycode_t(min_ + i / perCode_);
        std::fprintf(stderr, "no keycode for keysym %u\n", sym);
        std::exit(1);
    }

    void Press(xcb_keycode_t code, xcb_keycode_t shift = 0) {
        if (shift)
            xcb_test_fake_input(c_, XCB_KEY_PRESS, shift, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        if (shift)
            xcb_test_fake_input(c_, XCB_KEY_RELEASE, shift, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c_);
    }

    std::string Pixels(int x, int y, int w, int h) {
        std::unique_ptr<xcb_get_image_reply_t, Free> image(xcb_get_image_reply(
            c_,
            xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, std::int16_t(x), std::int16_t(y),
                          std::uint16_t(w), std::uint16_t(h), ~0u),
            nullptr));
        if (!image) return {};
        const auto* data = reinterpret_cast<const char*>(xcb_get_image_data(image.get()));
        return std::string(data, std::size_t(xcb_get_image_data_length(image.get())));
    }

private:
    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
    xcb_keycode_t min_ = 0;
    std::uint8_t perCode_ = 1;
    std::vector<xcb_keysym_t> syms_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) return 2;
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int w = std::atoi(argv[3]), h = std::atoi(argv[4]), count = std::atoi(argv[5]);
    bool showFirst = false, stopFirst = false, escLast = false;
    for (int i = 6; i < argc; ++i) {
        showFirst |= std::strcmp(argv[i], "--show-first") == 0;
        stopFirst |= std::strcmp(argv[i], "--stop-first") == 0;
        escLast |= std::strcmp(argv[i], "--esc-last") == 0;
    }
    Screen s;
    const xcb_keycode_t q = s.Code('q'), space = s.Code(' '), esc = s.Code(0xff1b);
    if (showFirst) s.Press(space);
    if (stopFirst) s.Press(s.Code('e'), s.Code(0xffe1));  // Shift_L
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // Keys at irregular moments, so that none keeps step with a frame clock.
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> gap(15, 45);
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(gap(gen)));
        const std::string before = s.Pixels(x, y, w, h);
        const Clock::time_point t0 = Clock::now();
        s.Press(q);
        while (s.Pixels(x, y, w, h) == before && Clock::now() - t0 < std::chrono::seconds(1)) {
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    if (escLast) s.Press(esc);
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double f) { return ms[std::size_t(f * double(ms.size() - 1) + 0.5)]; };
    std::printf("key_median_ms %.3f\nkey_p95_ms %.3f\nkey_max_ms %.3f\n", at(0.5), at(0.95),
                ms.back());
}
