// The rule for the taskbar: the window skips it only while it is full screen
// and has the keyboard, and only under a window manager that still lets it be
// minimised then. Full screen with the keyboard, it is in front of the user
// and a button would only take room. Any other time (covered by another
// window, minimised, a plain window) it has a button, and with it a place in
// every window switcher. Some managers (xfwm4, mutter) offer no minimising to
// a window that skips the taskbar, there being no way back: there it keeps its
// button for good.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace velkor {

// What a window manager says of minimising the window.
enum class Minimising { Unsaid, Allowed, Withheld };

// Read from the manager's list of the actions it allows the window (an
// atom each, _NET_WM_ALLOWED_ACTIONS), or from no list at all: a manager
// that does not say allows it.
Minimising ReadMinimising(const std::optional<std::vector<std::uint32_t>>& allowedActions,
                          std::uint32_t minimiseAction);

// `whileSkipping`: what the manager said while the window skipped the taskbar.
bool SkipsTaskbar(bool fullScreen, bool keyboard, Minimising whileSkipping);

}  // namespace velkor
