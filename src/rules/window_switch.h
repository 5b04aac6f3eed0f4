// F11 against a window manager that answers in its own time: what F11
// changes is the state wanted, and the manager is asked for it only when it
// differs from what the manager last confirmed, one request at a time. So a
// burst of presses ends as its count says, with at most one request left to
// answer, and the manager's own changes (its key for full screen) are kept.
#pragma once

#include <optional>

namespace velkor {

class WindowSwitch {
public:
    explicit WindowSwitch(bool fullScreen) : wanted_(fullScreen), confirmed_(fullScreen) {}

    // F11. The state to ask for now, if any.
    std::optional<bool> Switch();

    // The manager says whether the window is full screen now: the answer to
    // the request on its way, or else a change of its own, which becomes the
    // state wanted. The state to ask for next, if any.
    std::optional<bool> Confirm(bool fullScreen);

    bool Wanted() const { return wanted_; }

private:
    std::optional<bool> Next();

    bool wanted_;
    bool confirmed_;
    bool waiting_ = false;  // a request has gone out and not been answered
};

}  // namespace velkor
