// The start's own checks, each run in a forked child as main runs it, so
// that the environment and the limits are the child's: no display at all
// is one line and status 1, a window system named anywhere is left to Qt;
// descriptors are counted free, those already open below the limit taken off.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "app/start.h"

namespace velkor {
namespace {

constexpr const char* kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                             "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"};

// The child keeps only the one variable given, then starts as main does.
void StartWith(const char* name, const char* value, bool qtNamed) {
    for (const char* v : kDisplayVariables) unsetenv(v);
    if (name) setenv(name, value, 1);
    _exit(DisplayNamed(qtNamed) ? 0 : 1);
}

TEST(StartChecksDeathTest, NoDisplayAtAllIsOneLineAndStatus1) {
    const auto named = testing::ExitedWithCode(0);
    EXPECT_EXIT(StartWith(nullptr, nullptr, false), testing::ExitedWithCode(1),
                "^velkor: no display \\(DISPLAY is not set\\)\n$");
    const struct {
        const char* name;
        const char* value;
    } rows[] = {
        {"DISPLAY", ":0"},
        {"WAYLAND_DISPLAY", "wayland-1"},
        {"WAYLAND_SOCKET", "5"},
        {"QT_QPA_PLATFORM", "offscreen"},
        {"XDG_SESSION_TYPE", "wayland"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EXIT(StartWith(row.name, row.value, false), named, "^$");
    }
    // -platform or -display on the command line.
    EXPECT_EXIT(StartWith(nullptr, nullptr, true), named, "^$");
    // A console's session, or one set empty, names none.
    EXPECT_EXIT(StartWith("XDG_SESSION_TYPE", "tty", false), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(StartWith("DISPLAY", "", false), testing::ExitedWithCode(1), "");
}

// The child keeps 0 to 2 and opens that many more, lowers its limit, then checks.
void CheckDescriptors(rlim_t limit, int opened) {
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    for (int i = 0; i < opened; ++i) open("/dev/null", O_RDONLY);
    const rlimit lowered{limit, limit};
    setrlimit(RLIMIT_NOFILE, &lowered);
    _exit(EnoughDescriptors() ? 0 : 1);
}

TEST(StartChecksDeathTest, DescriptorsCountedFree) {
    const struct {
        const char* name;
        rlim_t limit;
        int opened;
        bool enough;
    } rows[] = {
        // clang-format off
        {"a desktop's limit", 1024, 0, true},
        {"35 with 0 to 2 open: 32 free", 35, 0, true},
        {"34 with 0 to 2 open", 34, 0, false},
        {"40 with 12 open", 40, 9, false},
        {"9 with 4 open", 9, 1, false},
        // clang-format on
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.enough)
            EXPECT_EXIT(CheckDescriptors(row.limit, row.opened), testing::ExitedWithCode(0), "^$");
        else
            EXPECT_EXIT(CheckDescriptors(row.limit, row.opened), testing::ExitedWithCode(1),
                        ("^velkor: too few file descriptors: " +
                         std::to_string(row.limit - 3 - row.opened) + " free of " +
                         std::to_string(row.limit) + ", 32 needed\n$")
                            .c_str());
    }
}

}  // namespace
}  // namespace velkor
