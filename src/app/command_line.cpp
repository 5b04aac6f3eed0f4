#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "controls/key_table.h"

namespace velkor {

namespace {

constexpr std::string_view kUsageHead = R"(Usage: velkor [option ...] [Qt option ...]
A white wireframe cube turns over the whole screen; keys and mouse drags steer it.

)";

constexpr std::string_view kUsageQt =
    R"(Qt's own options (-platform, -display, -style ...) go to Qt; a window geometry
(-qwindowgeometry 640x480+100+100, or -geometry under X11) starts it in a
window of that size and place.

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

Exit status: 0 after Esc, the desktop's close, SIGTERM, SIGINT or SIGHUP;
1 when it cannot start (the last line on stderr says why) or cannot write
this help; 2 for an argument that is none of its options.
)";

std::string PaddedTo(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// Qt reads --name as -name.
bool IsQtOption(std::string_view arg, std::string_view name) {
    return arg == name || (arg.starts_with("--") && arg.substr(1) == name);
}

}  // namespace

CommandLine ReadCommandLine(int argc, char* argv[]) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto own = std::ranges::find_if(kOptionTable, [&](const Option& o) {
            return arg == o.longName || (!o.shortName.empty() && arg == o.shortName);
        });
        if (own != std::end(kOptionTable))
            line.*own->flag = true;
        else if (line.unknown.empty())
            line.unknown = arg;
        line.geometry |= IsQtOption(arg, "-qwindowgeometry") || IsQtOption(arg, "-geometry");
        line.platformNamed |= IsQtOption(arg, "-platform") || IsQtOption(arg, "-display");
    }
    return line;
}

std::string Usage() {
    std::string usage(kUsageHead);
    for (const Option& o : kOptionTable) {
        const std::string names(o.shortName.empty() ? "    " : std::string(o.shortName) + ", ");
        usage += "  " + PaddedTo(names + std::string(o.longName), 15);
        usage += std::string(o.words) + "\n";
    }
    usage += kUsageQt;
    // One line a key: its name, the change to its field, and what it does on the screen.
    for (const KeyCommand& k : kKeyTable) {
        const std::string change =
            k.field ? std::string(k.fieldName) + (k.step < 0 ? " - " : " + ") + StepSize(k) : "";
        usage += "  " + PaddedTo(std::string(k.name), 7) + PaddedTo(change, 11);
        usage += std::string(k.words) + "\n";
    }
    for (const NamedKey& k : kNamedKeyTable)
        usage += "  " + PaddedTo(std::string(k.name), 18) + std::string(k.words) + "\n";
    return usage += kUsageTail;
}

int Answer(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "velkor: cannot write to standard output (%s)\n", std::strerror(errno));
    return 1;
}

}  // namespace velkor
