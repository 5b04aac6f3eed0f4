#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/command_line.h"
#include "platform/standard_streams.h"
#include "platform/start_checks.h"
#include "platform/termination.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
    velkor::OpenMissingStandardStreams();
    velkor::QtOptions qt;
    if (const auto status = velkor::ReadCommandLine(argc, argv, qt)) return *status;
    if (!velkor::DisplayOpens(qt.platform, qt.display)) return 1;
    QApplication app(argc, argv);
    // Wayland compositors find the window's icon and name through this.
    QGuiApplication::setDesktopFileName("velkor");
    // Every pointer move is one drag step, so none may be merged; the
    // attribute only takes effect once the application exists.
    QApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    if (!velkor::ScreenUsable()) return 1;
    velkor::EndOnTermination();
    velkor::Form1 form;
    form.Form_Load();
    const int status = QApplication::exec();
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
