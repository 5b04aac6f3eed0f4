#include "app/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>

namespace velkor {

namespace {

// A signal handler may only write to a pipe; the event loop reads the other end.
int pipeEnds[2] = {-1, -1};

void OnTermination(int) {
    const int saved = errno;
    const char byte = 1;
    if (write(pipeEnds[1], &byte, 1) < 0) {
        // The pipe is full: an end is already on its way.
    }
    errno = saved;
}

}  // namespace

void EndOnTermination() {
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier =
        new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [] { QCoreApplication::exit(0); });
    struct sigaction action {};
    action.sa_handler = OnTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        // One the starter set to be ignored stays so: nohup, or a script's
        // background job, which Ctrl+C is not meant for.
        struct sigaction inherited {};
        if (sigaction(number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
            continue;
        sigaction(number, &action, nullptr);
    }
}

}  // namespace velkor
