// What the Xvfb runs measure, shared by the probed program and the bare
// baseline: time from exec to the first frame on screen, CPU time of this
// process and of the X server, memory, and a "key value" report on stdout
// that run-xvfb.sh reads.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace velkor::bench {

struct Options {
    double t0 = 0;        // wall-clock seconds at exec, given by the script
    double seconds = 10;  // length of each measured phase; 0 ends at the first frame
    int xserverPid = 0;   // 0: the X server's share is not measured
    long ticks = 0;       // when set: hand this many ticks to the handler, then report growth
};

Options ParseOptions(int argc, char** argv);

double Monotonic();          // seconds
double WallClock();          // seconds since the epoch, as the script's $EPOCHREALTIME
double ProcessCpu();         // user and system seconds of this process
double XServerCpu(int pid);  // the same for another process; 0 when unknown
long PeakRssKb();
long RssKb();

// CPU and wall time at one moment, to take the share over a phase.
struct Sample {
    double wall, self, xserver;
};
Sample Take(const Options& o);
void ReportShares(const std::string& phase, const Sample& from, const Sample& to);

// Calls done once, after the first paint of window has reached the X server
// (a round trip after the flush that follows the paint).
void WhenFirstFrameShown(QWidget& window, std::function<void()> done);

void Report(const std::string& key, double value);

}  // namespace velkor::bench
