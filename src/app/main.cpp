#include <QApplication>
#include <QTime>
#include <cstdio>

#include "app/command_line.h"
#include "app/start.h"
#include "platform/foreign_window.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
    velkor::EndOnTermination();
    // Before any descriptor opens, so that an answer to a closed output fails.
    const velkor::CommandLine line = velkor::ReadCommandLine(argc, argv);
    if (line.help) return velkor::Answer(velkor::Usage());
    if (line.version) return velkor::Answer("velkor " VELKOR_VERSION "\n");
    velkor::OpenMissingStandardStreams();
    velkor::InstallQtMessages();
    // A thread before the application too: Qt 6.8 starts one as it connects
    // and waits for it for good when it cannot.
    if (!velkor::DisplayNamed(line.platformNamed) || !velkor::EnoughDescriptors() ||
        !velkor::ThreadStarts())
        return 1;
    QApplication app(argc, argv);
    // Qt has taken its own options out: what is left must be Velkor's.
    if (const auto left = velkor::ReadCommandLine(argc, argv); !left.unknown.empty()) {
        std::fprintf(stderr, "velkor: unknown option '%s' (try --help)\n", left.unknown.c_str());
        return 2;
    }
    // Wayland compositors find the window's icon and name through this.
    QGuiApplication::setDesktopFileName("velkor");
    // Every pointer move is one drag step, so none may be merged.
    QApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    if (!velkor::ScreenUsable() || !velkor::ThreadStarts()) return 1;
    using Start = velkor::Form1::Start;
    Start start = line.StartsInWindow() ? Start::InWindow : Start::FullScreen;
    if (line.DrawsInside()) {
        if (!velkor::OnX11()) {
            std::fprintf(stderr,
                         "velkor: --root and --window-id draw in X11 windows only (not %s)\n",
                         qPrintable(QGuiApplication::platformName()));
            return 2;
        }
        std::optional<std::uint32_t> window;
        if (const auto status = velkor::FindWindowToDrawIn(line, window)) return *status;
        start = Start(Start::Inside, window);
    }
    // The seed, to the millisecond: from 2^14 s (04:33) on, a float's step is coarser.
    velkor::Form1 form(velkor::Form1::Clock::now, [] {
        return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
    });
    form.Form_Load(start);
    return velkor::Leave(QApplication::exec());
}
