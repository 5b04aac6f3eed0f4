// Qt's messages, each warning once, and its fatal one as the program's last line.
#include <unistd.h>

#include <QMessageLogContext>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <mutex>

#include "app/start.h"

namespace velkor {

namespace {

// Bounded, so that lines that never repeat (a serial in each) cannot use up
// the memory; past the bound each new line is printed.
constexpr qsizetype kMostLinesKept = 1000;

QtMessageHandler qtHandler = nullptr;
std::mutex mutex;  // Qt warns from its event threads too
QSet<QString> printed;

void PrintOnce(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt would abort after this, with a core; its reason is the first line.
        std::fflush(stdout);
        std::fprintf(stderr, "velkor: %s\n", qPrintable(text.section('\n', 0, 0)));
        std::fflush(stderr);
        _exit(1);
    }
    // Debug and info lines, which come only when asked for, all go.
    if (type == QtDebugMsg || type == QtInfoMsg) return qtHandler(type, context, text);
    // Under the lock: a thread that finds its line printed may end the process
    // next (Qt does, on a broken Wayland connection), with the line out by then.
    const std::lock_guard lock(mutex);
    if (printed.contains(text)) return;
    if (printed.size() < kMostLinesKept) printed.insert(text);
    qtHandler(type, context, text);
}

}  // namespace

void InstallQtMessages() {
    qtHandler = qInstallMessageHandler(PrintOnce);
}

}  // namespace velkor
