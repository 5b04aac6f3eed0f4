/*
 * Presses only flip the wanted state; Next alone decides whether a request goes out.
 */
#include "rules/window_switch.h"

namespace velkor {

std::optional<bool> WindowSwitch::Switch() {
    wanted_ = !wanted_;
    return Next();
}

std::optional<bool> WindowSwitch::Confirm(bool fullScreen) {
    confirmed_ = fullScreen;
    if (!waiting_) {
        wanted_ = fullScreen;
        return std::nullopt;
    }
    // Cleared first, or Next would return nothing and presses made meanwhile would be lost.
    waiting_ = false;
    return Next();
}

std::optional<bool> WindowSwitch::Next() {
    if (waiting_ || wanted_ == confirmed_) return std::nullopt;
    waiting_ = true;
    return wanted_;
}

}  // namespace velkor
