// The command line: Velkor's own options, in one table that the parsing, the
// help and the docs follow. Qt takes its own options out of the arguments as
// the application is made; what is left must be Velkor's.
#pragma once

#include <string>
#include <string_view>

namespace velkor {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool window = false;  // a plain window rather than full screen
    std::string unknown;  // the first argument that is not Velkor's; empty when none
    // Of Qt's options, read before it takes them: a window geometry
    // (-qwindowgeometry, -geometry), which places the first window, so that
    // it starts as a plain one; and a window system named (-platform, -display).
    bool geometry = false;
    bool platformNamed = false;

    bool StartsInWindow() const { return window || geometry; }
};

// An option's names (shortName empty when it has none), the flag it sets,
// and what it does, as the help, the README and the manual page say.
struct Option {
    std::string_view shortName, longName;
    bool CommandLine::*flag;
    std::string_view words;
};

inline constexpr Option kOptionTable[] = {
    {"-h", "--help", &CommandLine::help,
     "show how to use it, with the keys and the drags, and exit"},
    {"-V", "--version", &CommandLine::version, "show the version and exit"},
    {"", "--window", &CommandLine::window, "start in a plain window rather than full screen"},
};

CommandLine ReadCommandLine(int argc, char* argv[]);

// The help: the options, the keys and the drags.
std::string Usage();

// Help or version on stdout: 0, or 1 with a line on stderr when it cannot be
// written (a full disk, a closed output).
int Answer(std::string_view text);

}  // namespace velkor
