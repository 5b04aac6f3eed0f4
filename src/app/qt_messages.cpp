#include "app/qt_messages.h"

#include <QByteArray>
#include <QList>
#include <QMessageLogContext>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <mutex>

namespace velkor {

namespace {

// The lines kept are bounded, so that lines that never repeat (a serial in
// each) cannot use up the memory; past the bound each new line is printed.
constexpr qsizetype kMostLinesKept = 1000;

struct Held {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler qtHandler = nullptr;
// Qt warns from its event threads too.
std::mutex mutex;
QSet<QString> printed;
bool holding = true;
QList<Held> held;

void Print(QtMsgType type, const char* category, const QString& text) {
    qtHandler(type, QMessageLogContext(nullptr, 0, nullptr, category), text);
}

void PrintOnce(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Debug and info lines come only when asked for (QT_LOGGING_RULES), to
    // see what happens: all of them, at once.
    if (type == QtDebugMsg || type == QtInfoMsg) return qtHandler(type, context, text);
    std::unique_lock lock(mutex);
    if (type == QtFatalMsg) {
        // Qt ends the process after this: what led to it goes first.
        for (const Held& h : held) Print(h.type, h.category.constData(), h.text);
        held.clear();
        lock.unlock();
        qtHandler(type, context, text);
        return;
    }
    if (printed.contains(text)) return;
    if (printed.size() < kMostLinesKept) printed.insert(text);
    if (holding)
        held.append({type, context.category, text});
    else
        qtHandler(type, context, text);
}

}  // namespace

void HoldQtMessages() {
    qtHandler = qInstallMessageHandler(PrintOnce);
}

void ReleaseQtMessages() {
    const std::lock_guard lock(mutex);
    holding = false;
    for (const Held& h : held) Print(h.type, h.category.constData(), h.text);
    held.clear();
}

}  // namespace velkor
