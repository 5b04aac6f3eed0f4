#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "controls/key_table.h"

namespace velkor {

namespace {

// Qt's documented options for QGuiApplication and QApplication, written out
// here because Qt reads its options only as the application is made, which
// needs a display: --help and a refused option must answer without one.
struct QtOption {
    std::string_view name;
    bool takesValue;   // the next argument is its value
    bool equalsValue;  // may also be written -name=value
};

constexpr QtOption kQtOptions[] = {
    {"-platform", true, false},
    {"-platformpluginpath", true, false},
    {"-platformtheme", true, false},
    {"-plugin", true, false},
    {"-qwindowgeometry", true, false},
    {"-qwindowicon", true, false},
    {"-qwindowtitle", true, false},
    {"-session", true, false},
    {"-display", true, false},
    {"-geometry", true, false},
    {"-style", true, true},
    {"-stylesheet", true, true},
    {"-widgetcount", false, false},
    {"-reverse", false, false},
};

constexpr std::string_view kUsageHead =
    R"(Usage: velkor [-h | --help] [-V | --version] [--window | --root | --window-id ID]
              [Qt options]
A white wireframe cube turns over the whole screen; keys and mouse drags steer it.

  -h, --help       show this help and exit
  -V, --version    show the version and exit
  --window         start in a window rather than full screen (F11 switches)
  --root, -root    draw in the window named by XSCREENSAVER_WINDOW, or on the
                   root window when it is not set: a screen saver (X11 only)
  --window-id ID   draw in the X window ID (decimal, or hexadecimal with 0x)
Drawing in another program's window, the cube turns on the drawing surface
alone, which fills that window; it takes no keys and ends on SIGTERM.
Qt's own options (-platform, -display, -style, -qwindowgeometry ...) go to Qt;
a window geometry (-qwindowgeometry 640x480+100+100) starts in a window too.

Keys, on the drawing surface (what they do, as seen from the start view):
)";

constexpr std::string_view kUsageTail = R"(
The cube turns by N at every refresh of the screen: at the start about
0.6 rad/s on a 60 Hz screen, 1.44 at 144 Hz; e and E add or take as much.

Drags on the drawing surface:
  left button            shift the cube
  right button           turn it
  left and right button  push it away or bring it nearer
The wheel over it zooms as D and d do, a notch a step.

Exit status: 0 after Esc or a request to end, 1 when it cannot start (no
display, compositor or screen, a platform Qt lacks in QT_QPA_PLATFORM, no
thread, too few descriptors, no window to draw in) or cannot write this help,
and when the window it draws in goes away; one line on stderr says which. 2
for a bad command line (-platform with a platform Qt lacks, --root or
--window-id on another platform than X11).
)";

std::string PaddedTo(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// One line a key: its name, the change to its field, and what it does on the screen.
std::string Usage() {
    std::string usage(kUsageHead);
    for (const KeyCommand& k : kKeyTable) {
        const std::string change =
            k.field ? std::string(k.fieldName) + (k.step < 0 ? " - " : " + ") + StepSize(k) : "";
        usage += "  " + PaddedTo(std::string(k.name), 7) + PaddedTo(change, 11);
        usage += std::string(k.words) + "\n";
    }
    return usage += kUsageTail;
}

// An X window id as XScreenSaver and xwininfo write it: decimal, or
// hexadecimal after 0x.
std::optional<std::uint32_t> WindowId(std::string_view text) {
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    if (hex) text.remove_prefix(2);
    std::uint32_t id = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), id, hex ? 16 : 10);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || id == 0)
        return std::nullopt;
    return id;
}

const QtOption* FindQtOption(std::string_view name) {
    for (const QtOption& o : kQtOptions)
        if (o.name == name) return &o;
    return nullptr;
}

// Help and version are the whole run: when they cannot be written (a full
// disk), the run failed.
int Answer(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "velkor: cannot write to standard output (%s)\n", std::strerror(errno));
    return 1;
}

int Refuse(const char* what, std::string_view arg) {
    std::fprintf(stderr, "velkor: %s '%.*s' (try --help)\n", what, static_cast<int>(arg.size()),
                 arg.data());
    return 2;
}

}  // namespace

std::optional<int> ReadCommandLine(int argc, char* argv[], QtOptions& qt) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") return Answer(Usage());
        if (arg == "-V" || arg == "--version") return Answer("velkor " VELKOR_VERSION "\n");
        if (arg == "--window") {
            qt.inWindow = true;
            continue;
        }
        if (arg == "--root" || arg == "-root") {
            qt.inside = true;
            const char* saver = std::getenv("XSCREENSAVER_WINDOW");
            if (!saver) continue;
            qt.host = WindowId(saver);
            if (qt.host) continue;
            std::fprintf(stderr, "velkor: XSCREENSAVER_WINDOW=%s is not a window id\n", saver);
            return 1;
        }
        if (arg == "--window-id") {
            if (++i == argc) return Refuse("missing value for option", arg);
            qt.inside = true;
            qt.host = WindowId(argv[i]);
            if (!qt.host) return Refuse("not a window id", argv[i]);
            continue;
        }
        if (arg.size() < 2 || arg[0] != '-') return Refuse("unexpected argument", arg);
        // Qt reads --name as -name.
        std::string_view name = arg.starts_with("--") ? arg.substr(1) : arg;
        const std::size_t equals = name.find('=');
        const bool inlineValue = equals != std::string_view::npos;
        if (inlineValue) name = name.substr(0, equals);
        const QtOption* option = FindQtOption(name);
        if (!option || (inlineValue && !option->equalsValue)) return Refuse("unknown option", arg);
        if (inlineValue || !option->takesValue) continue;
        if (++i == argc) return Refuse("missing value for option", arg);
        if (name == "-platform") qt.platform = argv[i];
        if (name == "-display") qt.display = argv[i];
        if (name == "-platformpluginpath") qt.pluginPath = argv[i];
        if (name == "-qwindowgeometry" || name == "-geometry") qt.inWindow = true;
    }
    return std::nullopt;
}

}  // namespace velkor
