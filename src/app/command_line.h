// The command line: -h/--help and -V/--version answer and end the run, Qt's
// own options pass through to QApplication, anything else is refused. Read
// before the application exists, so that it needs no display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velkor {

// The Qt options the start checks need to know about.
struct QtOptions {
    std::string platform;    // -platform's value, empty when not given
    std::string display;     // -display's value, empty when not given
    std::string pluginPath;  // -platformpluginpath's value, empty when not given
    // --window, or a window geometry for Qt (-qwindowgeometry, -geometry):
    // start in a plain window rather than full screen.
    bool inWindow = false;
    // --root or --window-id: draw inside another program's X window, this
    // one (none: the root window).
    bool inside = false;
    std::optional<std::uint32_t> host;
};

// Returns the exit status when the command line is the whole run (help and
// version on stdout: 0, or 1 with a line on stderr when stdout cannot take
// them; a bad argument, one line on stderr: 2; XSCREENSAVER_WINDOW set to no
// window id for --root, one line: 1), otherwise
// nothing, with the Qt options found.
std::optional<int> ReadCommandLine(int argc, char* argv[], QtOptions& qt);

}  // namespace velkor
