// The process around the window: the signals that end it, its standard streams, its end.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "app/start.h"

namespace velkor {

void EndOnTermination() {
    struct sigaction action {};
    action.sa_handler = [](int) { _exit(0); };  // nothing is kept, so nothing needs to run first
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

void OpenMissingStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        // The lowest free descriptor is the closed one, fd itself.
        if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) == -1) return;
    }
}

int Leave(int status) {
    if (QGuiApplication::platformName() == "wayland") {
        // Qt 6.4's Wayland platform can deadlock as it tears down (its event
        // thread waits on a read that the main thread prepared and never
        // makes), which leaves the program running after Esc. Nothing is
        // kept, so the process ends here instead.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

}  // namespace velkor
