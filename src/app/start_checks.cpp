// The facts of the start that Qt does not end in a line of its own.
#include <fcntl.h>
#include <qpa/qplatformnativeinterface.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <system_error>
#include <thread>

#include "app/start.h"
#include "platform/full_screen.h"

namespace velkor {

namespace {

// Qt's X backing store has no image format below this, so nothing is painted.
constexpr int kLeastDepth = 15;

// More than twice what Qt 6.4 takes beyond those already open to show the
// window and answer Esc (7 under X11, the refresh grid's timer among them, 13
// under Wayland, with a D-Bus session bus): with fewer, the window can map
// black and ignore keys. Above the plenty, enough are free whatever is open.
constexpr rlim_t kLeastFreeDescriptors = 32, kPlentyOfDescriptors = 4096;

}  // namespace

bool DisplayNamed(bool qtNamed) {
    const auto set = [](const char* name) { return !qEnvironmentVariableIsEmpty(name); };
    if (qtNamed || set("DISPLAY") || set("WAYLAND_DISPLAY") || set("WAYLAND_SOCKET") ||
        set("QT_QPA_PLATFORM") || qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland")
        return true;
    std::fputs("velkor: no display (DISPLAY is not set)\n", stderr);
    return false;
}

bool EnoughDescriptors() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur > kPlentyOfDescriptors) return true;
    // Those open below the limit, inherited ones included, are not free.
    rlim_t open = 0;
    for (rlim_t fd = 0; fd < limit.rlim_cur; ++fd)
        open += fcntl(static_cast<int>(fd), F_GETFD) != -1;
    if (limit.rlim_cur - open >= kLeastFreeDescriptors) return true;
    std::fprintf(stderr, "velkor: too few file descriptors: %llu free of %llu, %llu needed\n",
                 static_cast<unsigned long long>(limit.rlim_cur - open),
                 static_cast<unsigned long long>(limit.rlim_cur),
                 static_cast<unsigned long long>(kLeastFreeDescriptors));
    return false;
}

bool ScreenUsable() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fputs("velkor: no screen\n", stderr);
        return false;
    }
    // A Wayland connection that broke while Qt started (a socket that is no
    // compositor) leaves no compositor to make the window on: Qt would crash
    // there before it reports the broken connection.
    if (OnWayland() &&
        !QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("compositor")) {
        std::fputs("velkor: no Wayland compositor answered at WAYLAND_DISPLAY\n", stderr);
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
