// The taskbar rule as a table: full screen, the keyboard, and what the
// window manager's list of allowed actions said while the window skipped the
// taskbar (no list at all, one with minimising, one without it).
#include "rules/taskbar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace velkor {
namespace {

TEST(Taskbar, SkippedOnlyFullScreenWithTheKeyboardWhereMinimisingIsLeft) {
    constexpr std::uint32_t kMinimise = 301, kMove = 302, kClose = 303;
    using Actions = std::optional<std::vector<std::uint32_t>>;
    const struct {
        const char* manager;
        Actions allowed;
        bool minimises;
    } managers[] = {
        {"says nothing", std::nullopt, true},
        {"allows minimising", std::vector<std::uint32_t>{kMove, kMinimise, kClose}, true},
        {"allows only minimising", std::vector<std::uint32_t>{kMinimise}, true},
        {"allows other actions", std::vector<std::uint32_t>{kMove, kClose}, false},
        {"allows none", std::vector<std::uint32_t>{}, false},
    };
    for (const auto& m : managers)
        for (const bool fullScreen : {false, true})
            for (const bool keyboard : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "a manager that " << m.manager
                                                  << (fullScreen ? ", full screen" : ", a window")
                                                  << (keyboard ? ", keyboard" : ", no keyboard"));
                EXPECT_EQ(SkipsTaskbar(fullScreen, keyboard, ReadMinimising(m.allowed, kMinimise)),
                          fullScreen && keyboard && m.minimises);
            }
}

}  // namespace
}  // namespace velkor
