// The arithmetic of one redraw against the six sines and cosines it cannot
// do without, in the same run, then the core's work of one clock tick, the
// data line's text and the strokes of one frame. Prints the ratio of the
// first two at the end.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>

#include "animation/clock.h"
#include "animation/data_line.h"
#include "core/single.h"
#include "pixels/raster.h"
#include "scene/figure.h"

namespace {

using namespace velkor;

// Angles as the clock leaves them: the start view turned by up to a few
// thousand steps, so neither side sees one argument over and over.
struct Angles {
    std::array<float, 1024> r1, r2, r3;
    Angles() {
        ViewState v;
        SetStartView(v);
        for (std::size_t i = 0; i < r1.size(); ++i) {
            r1[i] = Single(v.R1 + 0.01 * double(i) * 3);
            r2[i] = Single(v.R2 + 0.01 * double(i) * 2);
            r3[i] = Single(v.R3 + 0.01 * double(i) * 5);
        }
    }
};
const Angles kAngles;

void SixSinCos(benchmark::State& state) {
    ViewState v;
    SetStartView(v);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ & 1023;
        v.R1 = kAngles.r1[k], v.R2 = kAngles.r2[k], v.R3 = kAngles.r3[k];
        benchmark::DoNotOptimize(v);
        v.Sen1 = Single(Sin(v.R1));
        v.Cos1 = Single(Cos(v.R1));
        v.Sen2 = Single(Sin(v.R2));
        v.Cos2 = Single(Cos(v.R2));
        v.Sen3 = Single(Sin(v.R3));
        v.Cos3 = Single(Cos(v.R3));
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(SixSinCos)->Unit(benchmark::kNanosecond);

void DrawFigure(benchmark::State& state) {
    ViewState v;
    SetStartView(v);
    TablaCaras caras;
    IniciarCaras(caras);
    Frame frame;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ & 1023;
        v.R1 = kAngles.r1[k], v.R2 = kAngles.r2[k], v.R3 = kAngles.r3[k];
        velkor::DrawFigure(v, caras, frame);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(DrawFigure)->Unit(benchmark::kNanosecond);

// The core's part of a tick as Form1 runs it: the turn and the redraw's
// arithmetic. The data line's text and the strokes on the pixel grid, once
// a frame, are each a benchmark of their own.
void TickCore(benchmark::State& state) {
    ViewState v;
    SetStartView(v);
    TablaCaras caras;
    IniciarCaras(caras);
    Frame frame;
    std::size_t i = 0;
    for (auto _ : state) {
        if ((++i & 1023) == 0) SetStartView(v);  // keep the angles where a run has them
        Turn(v);
        velkor::DrawFigure(v, caras, frame);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(TickCore)->Unit(benchmark::kNanosecond);

// The data line's text, once a frame.
void DataLineText(benchmark::State& state) {
    ViewState v;
    SetStartView(v);
    for (auto _ : state) {
        Turn(v);
        DataLine line(v);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(DataLineText)->Unit(benchmark::kNanosecond);

// The strokes of one frame on the pixel grid of a 1920x1046 drawing area.
void Rasterize(benchmark::State& state) {
    ViewState v;
    SetStartView(v);
    TablaCaras caras;
    IniciarCaras(caras);
    Frame frame;
    velkor::DrawFigure(v, caras, frame);
    for (auto _ : state) {
        Raster raster = velkor::Rasterize(frame, 15, 1918, 1044);
        benchmark::DoNotOptimize(raster);
    }
}
BENCHMARK(Rasterize)->Unit(benchmark::kNanosecond);

// The console table, then the ratio of the redraw to its sines and cosines.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // With repetitions, the median stands for the benchmark.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            ns_[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (!ns_.count("DrawFigure") || !ns_.count("SixSinCos") || ns_["SixSinCos"] <= 0) return;
        std::printf("\nDrawFigure %.1f ns = %.2f x six sin/cos (%.1f ns)\n", ns_["DrawFigure"],
                    ns_["DrawFigure"] / ns_["SixSinCos"], ns_["SixSinCos"]);
    }

private:
    std::map<std::string, double> ns_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
