#include <QApplication>

#include "app/command_line.h"
#include "app/process.h"
#include "app/resource_faults.h"
#include "app/standard_streams.h"
#include "app/start_checks.h"
#include "app/termination.h"
#include "app/time_of_day.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
    velkor::EndOnTermination();
    velkor::OpenMissingStandardStreams();
    velkor::ReportResourceFaults();
    velkor::QtOptions qt;
    if (const auto status = velkor::ReadCommandLine(argc, argv, qt)) return *status;
    auto display = velkor::ReachWindowSystem(qt.platform, qt.display);
    if (!display) return 1;
    velkor::DropUnusableScaleFactor();
    QApplication app(argc, argv);
    display.reset();  // Qt holds its own connection now
    velkor::SetUpApplication();
    if (!velkor::ScreenUsable() || !velkor::ThreadStarts()) return 1;
    velkor::Form1 form(velkor::Form1::Clock::now, velkor::SecondsSinceMidnight);
    form.Form_Load(qt.inWindow ? velkor::Form1::Start::InWindow : velkor::Form1::Start::FullScreen);
    return velkor::Leave(QApplication::exec());
}
