#include "app/start_checks.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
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

// The descriptors it takes to show the window and answer Esc, 0 to 2
// included, measured with a session bus (one fewer without): below them
// libxcb loses a descriptor the X server sends and its event thread stops,
// or the Wayland connection breaks. Under X11 one of them is the refresh
// grid's timer.
constexpr rlim_t kLeastDescriptorsX11 = 10;
constexpr rlim_t kLeastDescriptorsWayland = 16;

// Factors outside this range leave the window no size that Qt can show.
constexpr double kLeastScaleFactor = 0.01;
constexpr double kMostScaleFactor = 100;

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The platforms Qt tries, in order: those named (a list split by ';', each
// name before its ':' options), else Wayland first where a Wayland session
// is announced, then X. Qt 6.4 makes this list inside the application's
// constructor, which aborts when none of them loads, and no function of its
// gives it beforehand (its qt.qpa.plugin log shows the same list).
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

// The platforms Qt can load, by the names their plugins answer to, from
// where Qt looks: the platforms folder in each of its library paths
// (QT_PLUGIN_PATH, its own plugin folder), and the folder given by
// -platformpluginpath or QT_QPA_PLATFORM_PLUGIN_PATH, itself or its
// platforms folder. A plugin's names are read without loading it.
QStringList PlatformsQtHas(const std::string& pluginPath) {
    QStringList folders;
    for (const QString& path : QCoreApplication::libraryPaths()) folders << path + "/platforms";
    const QString direct = pluginPath.empty() ? qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
                                              : QString::fromStdString(pluginPath);
    if (!direct.isEmpty()) folders << direct << direct + "/platforms";
    QStringList names;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData();
            for (const QJsonValue key : meta.value("MetaData").toObject().value("Keys").toArray())
                names << key.toString();
        }
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

HeldDisplay NoDisplay() {
    return HeldDisplay(nullptr, xcb_disconnect);
}

HeldDisplay Connect(const std::string& name) {
    HeldDisplay connection(xcb_connect(name.c_str(), nullptr), xcb_disconnect);
    return xcb_connection_has_error(connection.get()) == 0 ? std::move(connection) : NoDisplay();
}

// Whether the display opens, with the connection to hold until Qt has its
// own; or the reason it does not open.
bool OpenX(const std::string& display, HeldDisplay& held, std::string& reason) {
    const std::string name = display.empty() ? std::string(Env("DISPLAY")) : display;
    if (name.empty()) {
        reason = "no display (DISPLAY is not set)";
        return false;
    }
    held = Connect(name);
    if (!held) {
        reason = "cannot open display '" + name + "'";
        return false;
    }
    // A server with no room for a second client has others, so it cannot
    // reset under Qt: the check's connection makes way for Qt's.
    if (!Connect(name)) held.reset();
    return true;
}

// Looks where libwayland does: WAYLAND_DISPLAY (wayland-0 when unset), a path
// of its own when absolute, else a name in XDG_RUNTIME_DIR. A compositor
// never resets, so the probe's connection need not be kept.
bool WaylandReachable(std::string& reason) {
    if (const char* handed = std::getenv("WAYLAND_SOCKET")) {
        // A connection handed down, read as libwayland reads it: one whole
        // number, the descriptor of an open socket.
        char* end = nullptr;
        errno = 0;
        const long fd = std::strtol(handed, &end, 10);
        int type = 0;
        socklen_t length = sizeof type;
        if (errno == 0 && end != handed && *end == '\0' && fd >= 0 && fd <= INT_MAX &&
            getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_TYPE, &type, &length) == 0)
            return true;
        reason = "WAYLAND_SOCKET=" + std::string(handed) + " is not an open socket";
        return false;
    }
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

bool PlatformsKnown(const std::string& platform, const std::string& pluginPath) {
    const std::string_view named = platform.empty() ? Env("QT_QPA_PLATFORM") : platform;
    if (named.empty()) return true;  // Qt's own choice
    const QStringList known = PlatformsQtHas(pluginPath);
    for (const std::string_view name : PlatformsTried(named)) {
        if (known.contains(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                           Qt::CaseInsensitive))
            continue;
        std::fprintf(stderr, "velkor: Qt has no platform '%.*s' (it has %s)\n",
                     static_cast<int>(name.size()), name.data(), qPrintable(known.join(", ")));
        return false;
    }
    return true;
}

std::optional<WindowSystem> ReachWindowSystem(const std::string& platform,
                                              const std::string& display) {
    std::string reasons;
    for (const std::string_view named : PlatformsTried(platform)) {
        // Qt takes a name in any case.
        std::string name(named);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        std::string reason;
        if (name == "xcb") {
            HeldDisplay held = NoDisplay();
            if (OpenX(display, held, reason)) return WindowSystem{name, std::move(held)};
        } else if (name.starts_with("wayland")) {
            if (WaylandReachable(reason)) return WindowSystem{name, NoDisplay()};
        } else {
            // A platform of Qt's own, such as offscreen.
            return WindowSystem{name, NoDisplay()};
        }
        reasons += (reasons.empty() ? "" : "; ") + reason;
    }
    std::fprintf(stderr, "velkor: %s\n", reasons.c_str());
    return std::nullopt;
}

bool EnoughDescriptors(const std::string& platform) {
    const bool x11 = platform == "xcb";
    if (!x11 && !platform.starts_with("wayland")) return true;
    const rlim_t least = x11 ? kLeastDescriptorsX11 : kLeastDescriptorsWayland;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= least) return true;
    std::fprintf(stderr, "velkor: too few file descriptors: %s needs %llu (ulimit -n is %llu)\n",
                 x11 ? "X11" : "Wayland", static_cast<unsigned long long>(least),
                 static_cast<unsigned long long>(limit.rlim_cur));
    return false;
}

void DropUnusableScaleFactor() {
    // Qt 6 reads the factor as QString::toDouble does and ignores text that
    // is no number, but takes any number, and then shows no window at all
    // for 0, a negative, nan, inf or one far from 1.
    constexpr char kName[] = "QT_SCALE_FACTOR";
    if (!qEnvironmentVariableIsSet(kName)) return;
    const QString text = qEnvironmentVariable(kName);
    bool number = false;
    const double factor = text.toDouble(&number);
    if (!number || (factor >= kLeastScaleFactor && factor <= kMostScaleFactor)) return;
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
