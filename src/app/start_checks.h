// What the program needs before it can show anything: an X display that
// opens (when Qt will use X) and a screen with enough colours to draw on.
// Each check that fails prints one line on stderr naming what is missing.
#pragma once

#include <string>

namespace velkor {

// Before the application exists, since Qt aborts when its X connection fails.
// platform and display are the values of -platform and -display, or empty.
bool DisplayOpens(const std::string& platform, const std::string& display);

// After the application exists: a primary screen at least 15 bits deep.
bool ScreenUsable();

}  // namespace velkor
