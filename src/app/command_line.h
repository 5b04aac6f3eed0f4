// The command line: Velkor's own options, in one table that the parsing, the
// help and the docs follow. Qt takes its own options out of the arguments as
// the application is made; what is left must be Velkor's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velkor {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool window = false;  // a plain window rather than full screen
    // Inside another program's X window: XScreenSaver's (or the root
    // window) for --root, the one given for --window-id (its value as given).
    bool root = false;
    std::optional<std::string> windowId;
    std::string unknown;  // the first argument that is not Velkor's; empty when none
    // Of Qt's options, read before it takes them: a window geometry
    // (-qwindowgeometry, -geometry), which places the first window, so that
    // it starts as a plain one; and a window system named (-platform, -display).
    bool geometry = false;
    bool platformNamed = false;

    bool StartsInWindow() const { return window || geometry; }
    bool DrawsInside() const { return root || windowId; }
};

// An option's names (shortName empty when it has none), the flag it sets,
// and what it does, as the help, the README and the manual page say. An
// option followed by a value sets no flag: it keeps the value, which the
// docs call valueName.
struct Option {
    std::string_view shortName, longName;
    bool CommandLine::*flag;
    std::string_view words;
    std::string_view valueName = {};
    std::optional<std::string> CommandLine::*value = nullptr;
};

inline constexpr Option kOptionTable[] = {
    {"-h", "--help", &CommandLine::help,
     "show how to use it, with the keys and the drags, and exit"},
    {"-V", "--version", &CommandLine::version, "show the version and exit"},
    {"", "--window", &CommandLine::window, "start in a plain window rather than full screen"},
    {"-root", "--root", &CommandLine::root,
     "draw in the screen saver's window, or on the root window"},
    {"", "--window-id", nullptr, "draw in the X window ID (decimal, or hexadecimal after 0x)", "ID",
     &CommandLine::windowId},
};

CommandLine ReadCommandLine(int argc, char* argv[]);

// With --root or --window-id: the X window to draw in, --window-id's or the
// one that XSCREENSAVER_WINDOW names for --root (window left empty when it
// is not set: the root window). An id is decimal, or hexadecimal after 0x.
// Returns the exit status after one line on stderr when a value is no window
// id: 2 for --window-id's, 1 for XSCREENSAVER_WINDOW's; otherwise nothing.
std::optional<int> FindWindowToDrawIn(const CommandLine& line,
                                      std::optional<std::uint32_t>& window);

// The help: the options, the keys and the drags.
std::string Usage();

// Help or version on stdout: 0, or 1 with a line on stderr when it cannot be
// written (a full disk, a closed output).
int Answer(std::string_view text);

}  // namespace velkor
