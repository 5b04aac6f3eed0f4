#include <QApplication>
#include <cstdio>

#include "app/command_line.h"
#include "app/process.h"
#include "app/qt_messages.h"
#include "app/standard_streams.h"
#include "app/start_checks.h"
#include "app/termination.h"
#include "app/time_of_day.h"
#include "platform/foreign_window.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
    velkor::EndOnTermination();
    velkor::OpenMissingStandardStreams();
    velkor::HoldQtMessages();
    velkor::QtOptions qt;
    if (const auto status = velkor::ReadCommandLine(argc, argv, qt)) return *status;
    // A platform named on the command line is a bad command line.
    if (!velkor::PlatformsKnown(qt.platform, qt.pluginPath)) return qt.platform.empty() ? 1 : 2;
    auto reached = velkor::ReachWindowSystem(qt.platform, qt.display);
    if (!reached || !velkor::EnoughDescriptors(reached->platform)) return 1;
    velkor::DropUnusableScaleFactor();
    QApplication app(argc, argv);
    reached->display.reset();  // Qt holds its own connection now
    velkor::SetUpApplication();
    if (!velkor::ScreenUsable() || !velkor::ThreadStarts()) return 1;
    velkor::ReleaseQtMessages();
    using Start = velkor::Form1::Start;
    if (qt.inside && !velkor::OnX11()) {
        std::fprintf(stderr, "velkor: --root and --window-id draw in X11 windows only (not %s)\n",
                     qPrintable(QGuiApplication::platformName()));
        return 2;
    }
    velkor::Form1 form(velkor::Form1::Clock::now, velkor::SecondsSinceMidnight);
    form.Form_Load(qt.inside     ? Start(Start::Inside, qt.host)
                   : qt.inWindow ? Start::InWindow
                                 : Start::FullScreen);
    return velkor::Leave(QApplication::exec());
}
