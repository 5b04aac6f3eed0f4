// What the Xvfb runs measure, shared by the probed program and the bare
// baseline: time from exec to the first frame on screen, memory, and a
// "key value" report on stdout that the scripts read.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace velkor::bench {

struct Options {
    double t0 = 0;       // wall-clock seconds at exec, given by the script
    long ticks = 0;      // when set: hand this many ticks to the handler, then report growth
    bool watch = false;  // run until Esc, then list every paint of Cuadro
};

Options ParseOptions(int argc, char** argv);

double Monotonic();  // seconds
double WallClock();  // seconds since the epoch, as the script's $EPOCHREALTIME
long PeakRssKb();
long RssKb();

// Calls done once, after the first paint of window has reached the X server
// (a round trip after the flush that follows the paint).
void WhenFirstFrameShown(QWidget& window, std::function<void()> done);

void Report(const std::string& key, double value);

}  // namespace velkor::bench
