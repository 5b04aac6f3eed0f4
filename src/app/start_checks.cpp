#include "app/start_checks.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace velkor {

namespace {

// Qt's X backing store has no image format below this, so nothing is painted.
constexpr int kLeastDepth = 15;

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether Qt will pick its X platform. Without a choice made, Qt may pick
// Wayland in a Wayland session; that is left to Qt.
bool UsesX(std::string_view platform) {
    if (platform.empty()) platform = Env("QT_QPA_PLATFORM");
    if (platform.empty())
        return Env("WAYLAND_DISPLAY").empty() && Env("XDG_SESSION_TYPE") != "wayland";
    return platform.substr(0, platform.find(':')) == "xcb";
}

}  // namespace

bool DisplayOpens(const std::string& platform, const std::string& display) {
    if (!UsesX(platform)) return true;
    const std::string name = display.empty() ? std::string(Env("DISPLAY")) : display;
    if (name.empty()) {
        std::fputs("velkor: no display (DISPLAY is not set)\n", stderr);
        return false;
    }
    xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
    const bool opens = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!opens) std::fprintf(stderr, "velkor: cannot open display '%s'\n", name.c_str());
    return opens;
}

bool ScreenUsable() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fputs("velkor: no screen\n", stderr);
        return false;
    }
    if (screen->depth() < kLeastDepth) {
        std::fprintf(stderr, "velkor: the screen has %d-bit colour, at least %d bits are needed\n",
                     screen->depth(), kLeastDepth);
        return false;
    }
    return true;
}

}  // namespace velkor
