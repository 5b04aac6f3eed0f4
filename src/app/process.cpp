#include "app/process.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace velkor {

void SetUpApplication() {
    // Wayland compositors find the window's icon and name through this.
    QGuiApplication::setDesktopFileName("velkor");
    // Every pointer move is one drag step, so none may be merged; the
    // attribute only takes effect once the application exists.
    QApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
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
