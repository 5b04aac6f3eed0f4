#include <QApplication>

#include "app/command_line.h"
#include "app/process.h"
#include "app/standard_streams.h"
#include "app/start_checks.h"
#include "app/termination.h"
#include "app/time_of_day.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
    velkor::EndOnTermination();
    velkor::OpenMissingStandardStreams();
    velkor::QtOptions qt;
    if (const auto status = velkor::ReadCommandLine(argc, argv, qt)) return *status;
    if (!velkor::DisplayOpens(qt.platform, qt.display)) return 1;
    QApplication app(argc, argv);
    velkor::SetUpApplication();
    if (!velkor::ScreenUsable()) return 1;
    velkor::Form1 form(velkor::Form1::Clock::now, velkor::SecondsSinceMidnight);
    form.Form_Load();
    return velkor::Leave(QApplication::exec());
}
