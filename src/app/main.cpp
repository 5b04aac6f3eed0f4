#include <QApplication>

#include "app/command_line.h"
#include "app/start.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
    velkor::EndOnTermination();
    // Before any descriptor opens, so that an answer to a closed output fails.
    const velkor::CommandLine line = velkor::ReadCommandLine(argc, argv);
    if (line.options.help) return velkor::Answer(velkor::Usage());
    if (line.options.version) return velkor::Answer("velkor " VELKOR_VERSION "\n");
    velkor::OpenMissingStandardStreams();
    velkor::InstallQtMessages();
    if (!velkor::DisplayNamed(line.platformNamed) || !velkor::EnoughDescriptors()) return 1;
    QApplication app(argc, argv);
    // Qt has taken its own options out: what is left must be Velkor's.
    if (const auto left = velkor::ReadCommandLine(argc, argv); !left.unknown.empty())
        return velkor::Refuse(left.unknown);
    velkor::SetUpApplication();
    if (!velkor::ScreenUsable() || !velkor::ThreadStarts()) return 1;
    velkor::Form1 form(velkor::Form1::Clock::now, velkor::SecondsSinceMidnight);
    form.Form_Load(line.StartsInWindow() ? velkor::Form1::Start::InWindow
                                         : velkor::Form1::Start::FullScreen);
    return velkor::Leave(QApplication::exec());
}
