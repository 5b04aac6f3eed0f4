#include "app/start_checks.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace velkor {

namespace {

// Qt's X backing store has no image format below this, so nothing is painted.
constexpr int kLeastDepth = 15;

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The platforms Qt tries, in order: those named (a list split by ';', each
// name before its ':' options), else Wayland first where a Wayland session
// is announced, then X.
std::vector<std::string_view> PlatformsTried(std::string_view named) {
    if (named.empty()) named = Env("QT_QPA_PLATFORM");
    if (named.empty()) {
        if (!Env("WAYLAND_DISPLAY").empty() || Env("XDG_SESSION_TYPE") == "wayland")
            return {"wayland", "xcb"};
        return {"xcb"};
    }
    std::vector<std::string_view> names;
    while (!named.empty()) {
        const std::string_view entry = named.substr(0, named.find(';'));
        names.push_back(entry.substr(0, entry.find(':')));
        named.remove_prefix(std::min(named.size(), entry.size() + 1));
    }
    return names;
}

HeldDisplay NoDisplay() {
    return HeldDisplay(nullptr, xcb_disconnect);
}

// The display's connection, or null with the reason it cannot be had.
HeldDisplay OpenX(const std::string& display, std::string& reason) {
    const std::string name = display.empty() ? std::string(Env("DISPLAY")) : display;
    if (name.empty()) {
        reason = "no display (DISPLAY is not set)";
        return NoDisplay();
    }
    HeldDisplay connection(xcb_connect(name.c_str(), nullptr), xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) == 0) return connection;
    reason = "cannot open display '" + name + "'";
    return NoDisplay();
}

// Looks where libwayland does: WAYLAND_DISPLAY (wayland-0 when unset), a path
// of its own when absolute, else a name in XDG_RUNTIME_DIR. A compositor
// never resets, so the probe's connection need not be kept.
bool WaylandReachable(std::string& reason) {
    if (!Env("WAYLAND_SOCKET").empty()) return true;  // a connection handed down
    std::string name(Env("WAYLAND_DISPLAY"));
    if (name.empty()) name = "wayland-0";
    std::string path = name;
    if (name.front() != '/') {
        const std::string_view runtime = Env("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            reason = "no Wayland display (XDG_RUNTIME_DIR is not set)";
            return false;
        }
        path = std::string(runtime) + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    bool connects = false;
    if (path.size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        connects = fd != -1 &&
                   connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd != -1) close(fd);
    }
    if (!connects) reason = "cannot connect to Wayland display '" + name + "'";
    return connects;
}

}  // namespace

std::optional<HeldDisplay> ReachWindowSystem(const std::string& platform,
                                             const std::string& display) {
    std::string reasons;
    for (const std::string_view name : PlatformsTried(platform)) {
        std::string reason;
        if (name == "xcb") {
            if (HeldDisplay connection = OpenX(display, reason)) return connection;
        } else if (name.starts_with("wayland")) {
            if (WaylandReachable(reason)) return NoDisplay();
        } else {
            return NoDisplay();  // a platform of Qt's own, such as offscreen
        }
        reasons += (reasons.empty() ? "" : "; ") + reason;
    }
    std::fprintf(stderr, "velkor: %s\n", reasons.c_str());
    return std::nullopt;
}

void DropUnusableScaleFactor() {
    // Qt 6 reads the factor as QString::toDouble does and ignores text that
    // is no number, but takes 0, a negative, nan or inf, and then shows no
    // window at all.
    constexpr char kName[] = "QT_SCALE_FACTOR";
    if (!qEnvironmentVariableIsSet(kName)) return;
    const QString text = qEnvironmentVariable(kName);
    bool number = false;
    const double factor = text.toDouble(&number);
    if (!number || (std::isfinite(factor) && factor > 0)) return;
    std::fprintf(stderr, "velkor: %s=%s is not a usable scale factor; it is ignored\n", kName,
                 qPrintable(text));
    qunsetenv(kName);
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

bool ThreadStarts() {
    // Showing the window starts the thread of Qt's D-Bus connection (for the
    // accessibility bridge) and waits for it for good when it cannot start:
    // with the address space or the number of tasks limited.
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "velkor: cannot start a thread (%s)\n", e.what());
        return false;
    }
}

}  // namespace velkor
