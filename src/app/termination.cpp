#include "app/termination.h"

#include <signal.h>
#include <unistd.h>

#include <initializer_list>

namespace velkor {

namespace {

void OnTermination(int) {
    _exit(0);
}

}  // namespace

void EndOnTermination() {
    struct sigaction action {};
    action.sa_handler = OnTermination;
    sigemptyset(&action.sa_mask);
    sigset_t handled;
    sigemptyset(&handled);
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        // One the starter set to be ignored stays so: nohup, or a script's
        // background job, which Ctrl+C is not meant for.
        struct sigaction inherited {};
        if (sigaction(number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
            continue;
        sigaction(number, &action, nullptr);
        sigaddset(&handled, number);
    }
    // One the starter left blocked would never arrive: the mask is inherited.
    sigprocmask(SIG_UNBLOCK, &handled, nullptr);
}

}  // namespace velkor
