// The process in a forked child each: the signals that end it (status 0 at
// once) and those the starter ignored or blocked; the standard streams that
// were closed, opened on /dev/null.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <string>

#include "app/start.h"

namespace velkor {
namespace {

constexpr int kKeptRunning = 7;

enum class Before { Default, Ignored, Blocked };

// The child prepares the signal as a starter left it, then raises it: it
// ends with 0, or goes on to kKeptRunning.
void RaiseAfterStart(Before before, int number) {
    if (before == Before::Ignored) signal(number, SIG_IGN);
    if (before == Before::Blocked) {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, number);
        sigprocmask(SIG_BLOCK, &set, nullptr);
    }
    EndOnTermination();
    raise(number);
    _exit(kKeptRunning);
}

TEST(TerminationDeathTest, EndsAtOnceUnlessTheStarterIgnoredIt) {
    const struct {
        const char* name;
        Before before;
        int number;
        int status;
    } rows[] = {
        {"SIGTERM", Before::Default, SIGTERM, 0},
        {"SIGINT: Ctrl+C", Before::Default, SIGINT, 0},
        {"SIGHUP: the terminal closed", Before::Default, SIGHUP, 0},
        {"SIGHUP under nohup", Before::Ignored, SIGHUP, kKeptRunning},
        {"SIGINT in a background job", Before::Ignored, SIGINT, kKeptRunning},
        {"SIGTERM left blocked", Before::Blocked, SIGTERM, 0},
        {"SIGHUP left blocked", Before::Blocked, SIGHUP, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EXIT(RaiseAfterStart(row.before, row.number), testing::ExitedWithCode(row.status),
                    "");
    }
}

std::string Target(int fd) {
    char path[PATH_MAX] = {};
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : "";
}

// The child closes those streams and opens what is missing; then each closed
// one is /dev/null, readable or writable as its use, the others as they
// were, and the next descriptor opened is past them.
void OpenAfterClosing(std::initializer_list<int> closed) {
    const std::string stdoutBefore = Target(1);
    for (const int fd : closed) close(fd);
    OpenMissingStandardStreams();
    bool sound = open("/dev/null", O_RDONLY) > 2;
    for (const int fd : closed) {
        const int mode = fcntl(fd, F_GETFL) & O_ACCMODE;
        sound = sound && Target(fd) == "/dev/null" && mode == (fd == 0 ? O_RDONLY : O_WRONLY);
    }
    if (std::find(closed.begin(), closed.end(), 1) == closed.end())
        sound = sound && Target(1) == stdoutBefore;
    _exit(sound ? 0 : 1);
}

TEST(StandardStreamsDeathTest, TheClosedOnesAreOpenedOnDevNull) {
    EXPECT_EXIT(OpenAfterClosing({}), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(OpenAfterClosing({0}), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(OpenAfterClosing({2}), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(OpenAfterClosing({0, 2}), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(OpenAfterClosing({0, 1, 2}), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velkor
