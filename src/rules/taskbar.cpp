/*
 * Reduces a window manager's action list to one of three answers, and decides from such an answer
 * whether to skip the taskbar.
 */
#include "rules/taskbar.h"

#include <algorithm>

namespace velkor {

Minimising ReadMinimising(const std::optional<std::vector<std::uint32_t>>& allowedActions,
                          std::uint32_t minimiseAction) {
    // An empty list is still an answer and gives Withheld.
    if (!allowedActions) return Minimising::Unsaid;
    return std::ranges::find(*allowedActions, minimiseAction) != allowedActions->end()
               ? Minimising::Allowed
               : Minimising::Withheld;
}

bool SkipsTaskbar(bool fullScreen, bool keyboard, Minimising whileSkipping) {
    return fullScreen && keyboard && whileSkipping != Minimising::Withheld;
}

}  // namespace velkor
