// Qt's messages as the program passes them on: each different warning once
// and at once, every debug line, and the fatal message as the program's own
// last line with status 1, never an abort.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "app/start.h"

namespace velkor {
namespace {

QStringList passedOn;

void Record(QtMsgType, const QMessageLogContext&, const QString& text) {
    passedOn << text;
}

TEST(QtMessages, EachWarningOnceAndAtOnce) {
    // Record stands for Qt's own handler, which the program's passes lines to.
    qInstallMessageHandler(Record);
    InstallQtMessages();
    qWarning("QXcbShmImage: shmget() failed");
    EXPECT_EQ(passedOn, QStringList{"QXcbShmImage: shmget() failed"}) << "held, not passed on";
    for (int i = 0; i < 1000; ++i) qWarning("QXcbShmImage: shmget() failed");
    qCritical("The Wayland connection broke.");
    qWarning("QXcbShmImage: shmget() failed");
    qDebug("a debug line");
    qDebug("a debug line");
    EXPECT_EQ(passedOn,
              (QStringList{"QXcbShmImage: shmget() failed", "The Wayland connection broke.",
                           "a debug line", "a debug line"}));
    qInstallMessageHandler(nullptr);
}

TEST(QtMessagesDeathTest, FatalEndsWithTheProgramsLineAndStatus1) {
    // What Qt said before stays, each line once; the reason's first line is the last.
    EXPECT_EXIT(
        {
            InstallQtMessages();
            qWarning("qt.qpa.plugin: Could not find the Qt platform plugin \"xbc\"");
            qWarning("qt.qpa.plugin: Could not find the Qt platform plugin \"xbc\"");
            qFatal(
                "no Qt platform plugin could be initialized.\n\nAvailable platform plugins: xcb");
        },
        testing::ExitedWithCode(1),
        "^qt.qpa.plugin: Could not find the Qt platform plugin \"xbc\"\n"
        "velkor: no Qt platform plugin could be initialized.\n$");
}

}  // namespace
}  // namespace velkor
