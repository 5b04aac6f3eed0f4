/*
 * Turns the program's arguments into a CommandLine, settles which X window to draw in, and builds
 * and writes the help. ReadCommandLine only records what it finds and prints nothing; a recorded
 * window id stays raw text until FindWindowToDrawIn parses it. Main reads the arguments twice,
 * before and after Qt removes its own, and looks at unknown only the second time. No state is kept
 * between calls.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/key_table.h"

namespace velkor {

namespace {

constexpr std::string_view kUsageHead = R"(Usage: velkor [option ...] [Qt option ...]
A white wireframe cube turns over the whole screen; keys and mouse drags steer it.

)";

constexpr std::string_view kUsageInside =
    R"(In the screen saver's window (the one XSCREENSAVER_WINDOW names, as
XScreenSaver sets it) or another X window, the drawing surface alone fills it
and the cube turns as always; no keys are taken, and SIGTERM ends it. X11 only.
)";

constexpr std::string_view kUsageQt =
    R"(Qt's own options (-platform, -display, -style ...) go to Qt; a window geometry
(-qwindowgeometry 640x480+100+100, or -geometry under X11) starts it in a
window of that size and place.

Keys, on the drawing surface (what they do, as seen from the start view):
)";

// The opening line break leaves a blank line after the key list. The speeds are worked out by
// hand: 0.6 rad/s over 60 refreshes is 0.01 rad each, and 144 of those make 1.44.
constexpr std::string_view kUsageTail = R"(
The cube turns by N at every refresh of the screen: at the start about
0.6 rad/s on a 60 Hz screen, 1.44 at 144 Hz; e and E add or take as much.

Drags on the drawing surface:
  left button            shift the cube
  right button           turn it
  left and right button  push it away or bring it nearer
The wheel over it zooms as D and d do, a notch a step.

Exit status: 0 after Esc, the desktop's close, SIGTERM, SIGINT or SIGHUP;
1 when it cannot start (the last line on stderr says why: no window to draw
in among the reasons) or cannot write this help, and when the window it
draws in goes away; 2 for an argument that is none of its options, a
--window-id that is no window id, or --root or --window-id off X11.
)";

// Text longer than width is kept whole, since resize would otherwise cut it.
std::string PaddedTo(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// Qt reads --name as -name.
bool IsQtOption(std::string_view arg, std::string_view name) {
    return arg == name || (arg.starts_with("--") && arg.substr(1) == name);
}

// An X window id as XScreenSaver and xwininfo write it.
std::optional<std::uint32_t> WindowId(std::string_view text) {
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    if (hex) text.remove_prefix(2);
    std::uint32_t id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id, hex ? 16 : 10);
    // The whole text must be one nonzero number that fits 32 bits: "0x2a" gives 42, while "0x",
    // "12z", "-1" and "0" give nothing.
    if (text.empty() || error != std::errc() || stop != end || id == 0) return std::nullopt;
    return id;
}

}  // namespace

CommandLine ReadCommandLine(int argc, char* argv[]) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto own = std::ranges::find_if(kOptionTable, [&](const Option& o) {
            return arg == o.longName || (!o.shortName.empty() && arg == o.shortName);
        });
        // Tested before flag, which is null for an option that takes a value. The next argument is
        // taken whatever it looks like: "--window-id --root" stores "--root" as the id and leaves
        // root false.
        if (own != std::end(kOptionTable) && own->value)
            // Empty when missing, and so no value that it takes.
            line.*own->value = i + 1 < argc ? argv[++i] : "";
        else if (own != std::end(kOptionTable))
            line.*own->flag = true;
        else if (line.unknown.empty())
            line.unknown = arg;
        // Qt's options still count as unknown above; these two lines only note that they were
        // there.
        line.geometry |= IsQtOption(arg, "-qwindowgeometry") || IsQtOption(arg, "-geometry");
        line.platformNamed |= IsQtOption(arg, "-platform") || IsQtOption(arg, "-display");
    }
    return line;
}

// An empty result means go on, not that a window was found. --window-id wins, and the environment
// is then not read.
std::optional<int> FindWindowToDrawIn(const CommandLine& line,
                                      std::optional<std::uint32_t>& window) {
    if (line.windowId) {
        window = WindowId(*line.windowId);
        if (window) return std::nullopt;
        std::fprintf(stderr, "velkor: --window-id takes a window id, not '%s' (try --help)\n",
                     line.windowId->c_str());
        return 2;
    }
    const char* saver = std::getenv("XSCREENSAVER_WINDOW");
    if (!saver) return std::nullopt;
    window = WindowId(saver);
    if (window) return std::nullopt;
    std::fprintf(stderr, "velkor: XSCREENSAVER_WINDOW=%s is not a window id\n", saver);
    return 1;
}

std::string Usage() {
    std::string usage(kUsageHead);
    for (const Option& o : kOptionTable) {
        // Four spaces stand in for "-h, ", so that long names line up.
        std::string names(o.shortName.empty() ? "    " : std::string(o.shortName) + ", ");
        names += std::string(o.longName) + (o.value ? " " + std::string(o.valueName) : "");
        // The longest entry, "    --window-id ID", has 18 characters, so 20 leaves a gap before
        // the words.
        usage += "  " + PaddedTo(names, 20) + std::string(o.words) + "\n";
    }
    usage += kUsageInside;
    usage += kUsageQt;
    // One line a key: its name, the change to its field, and what it does on the screen.
    for (const KeyCommand& k : kKeyTable) {
        // The sign comes from step; a key without a field gets a blank column.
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
    // Output is buffered, so a full disk may show only at the flush; ferror also catches a write
    // that failed before it.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "velkor: cannot write to standard output (%s)\n", std::strerror(errno));
    return 1;
}

}  // namespace velkor
