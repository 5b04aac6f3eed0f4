#include "app/command_line.h"

#include <cstdio>
#include <string_view>

namespace velkor {

namespace {

// Qt's documented options for QGuiApplication and QApplication.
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

constexpr std::string_view kUsage = R"(Usage: velkor [-h | --help] [-V | --version] [Qt options]
A white wireframe cube turns over the whole screen; keys and mouse drags steer it.

  -h, --help     show this help and exit
  -V, --version  show the version and exit
Qt's own options (-platform, -display, -style, -qwindowgeometry ...) go to Qt.

Keys, on the drawing surface:
  q / Q   move left / right         w / W   turn by the first angle
  a / A   move up / down            s / S   turn by the second angle
  z / Z   push away / bring nearer  x / X   turn by the third angle
  d / D   shrink / grow             e / E   turn faster / slower
  Space   show or hide the data line (a click on the banner does the same)
  Esc     quit
Drags on the drawing surface:
  left button            shift the cube
  right button           turn it
  left and right button  push it away or bring it nearer

Exit status: 0 after Esc or a request to end, 1 when there is no usable
display or screen, 2 for a bad command line.
)";

const QtOption* FindQtOption(std::string_view name) {
    for (const QtOption& o : kQtOptions)
        if (o.name == name) return &o;
    return nullptr;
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
        if (arg == "-h" || arg == "--help") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return 0;
        }
        if (arg == "-V" || arg == "--version") {
            std::puts("velkor " VELKOR_VERSION);
            return 0;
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
    }
    return std::nullopt;
}

}  // namespace velkor
