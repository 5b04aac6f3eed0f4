// F11 against a window manager that answers late: each script is a run of
// events, F11 presses (k) and the manager's word that the window is now
// full screen (F) or a window (W); the requests that go out, in order, and
// the state wanted at the end must follow the count of presses, with never
// more than one request unanswered.
#include "rules/window_switch.h"

#include <gtest/gtest.h>

#include <string>

namespace velkor {
namespace {

TEST(WindowSwitch, RequestsFollowTheCountOneAtATime) {
    struct Case {
        const char* what;
        bool fullScreen;  // at the start
        const char* events;
        const char* requests;  // F: full screen, W: a window
        bool wanted;
    };
    const Case cases[] = {
        {"one press, answered", true, "kW", "W", false},
        {"a press from a window, answered", false, "kF", "F", true},
        {"ten presses before any answer", true, "kkkkkkkkkkWF", "WF", true},
        {"eleven presses before any answer", true, "kkkkkkkkkkkW", "W", false},
        {"two presses, the second after the answer", true, "kWkF", "WF", true},
        {"three presses across two answers", true, "kkWkFW", "WFW", false},
        {"presses while the second answer is awaited", true, "kkWkkF", "WF", true},
        {"the manager ends full screen by itself", true, "W", "", false},
        {"then F11 asks for it again", true, "WkF", "F", true},
        {"the manager's word repeated", true, "kWWW", "W", false},
        {"no press, no request", true, "FFF", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowSwitch s(c.fullScreen);
        std::string requests;
        int unanswered = 0;
        for (const char* e = c.events; *e; ++e) {
            const std::optional<bool> ask = *e == 'k' ? s.Switch() : s.Confirm(*e == 'F');
            if (*e != 'k' && unanswered > 0) --unanswered;
            if (!ask) continue;
            requests += *ask ? 'F' : 'W';
            EXPECT_EQ(++unanswered, 1) << "after event " << e - c.events;
        }
        EXPECT_EQ(requests, c.requests);
        EXPECT_EQ(s.Wanted(), c.wanted);
    }
}

}  // namespace
}  // namespace velkor
