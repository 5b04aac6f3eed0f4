#include "app/resource_faults.h"

#include <glib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace velkor {

namespace {

GLogWriterOutput WriteLog(GLogLevelFlags level, const GLogField* fields, gsize count,
                          gpointer data) {
    if (!(level & G_LOG_LEVEL_ERROR)) return g_log_writer_default(level, fields, count, data);
    // An error of GLib's own ends the process as soon as this returns.
    for (gsize i = 0; i < count; ++i) {
        if (std::strcmp(fields[i].key, "MESSAGE") != 0) continue;
        const auto* text = static_cast<const char*>(fields[i].value);
        const std::size_t length =
            fields[i].length < 0 ? std::strlen(text) : static_cast<std::size_t>(fields[i].length);
        std::fprintf(stderr, "velkor: %.*s\n", static_cast<int>(length), text);
    }
    std::fflush(stderr);
    _exit(1);
}

// The lowest address that the main thread's stack may grow to, and the line
// for a fault below it, made beforehand: a signal handler may not format.
std::uintptr_t stackLimit = 0;
char stackLine[96];
std::size_t stackLineLength = 0;
struct sigaction previousSegv {};

// Faults this far below the limit count as overruns: the kernel keeps at
// least this gap free under a stack.
constexpr std::uintptr_t kGuardGap = 1 << 20;

void OnSegv(int, siginfo_t* info, void*) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (address < stackLimit + static_cast<std::uintptr_t>(getpagesize()) &&
        address + kGuardGap >= stackLimit) {
        if (write(STDERR_FILENO, stackLine, stackLineLength) < 0) {
            // Nothing more can be said.
        }
        _exit(1);
    }
    // Any other fault is left to whoever handled it before, or to the default.
    sigaction(SIGSEGV, &previousSegv, nullptr);
}

void CatchStackOverrun() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return;
    void* low = nullptr;
    std::size_t size = 0;
    const bool known = pthread_attr_getstack(&attributes, &low, &size) == 0;
    pthread_attr_destroy(&attributes);
    if (!known) return;
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    const int length = std::snprintf(
        stackLine, sizeof stackLine,
        "velkor: out of stack space (the limit is %llu KiB, see ulimit -s)\n",
        static_cast<unsigned long long>(limit.rlim_cur / 1024));
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof stackLine) return;
    stackLineLength = static_cast<std::size_t>(length);
    stackLimit = reinterpret_cast<std::uintptr_t>(low);

    // The handler needs a stack of its own: the thread's own is used up.
    static char altStack[64 * 1024];
    stack_t alt{};
    alt.ss_sp = altStack;
    alt.ss_size = sizeof altStack;
    if (sigaltstack(&alt, nullptr) != 0) return;
    struct sigaction action {};
    action.sa_sigaction = OnSegv;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &previousSegv);
}

}  // namespace

void ReportResourceFaults() {
    g_log_set_writer_func(WriteLog, nullptr, nullptr);
    CatchStackOverrun();
}

}  // namespace velkor
