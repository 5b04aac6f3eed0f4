#!/usr/bin/env bash
# Builds the benchmarks and runs them all: the geometry and frame
# composition benchmarks, the frames, CPU and keys beside the floor, the
# frames at two refresh rates beside the floor, the frames under Wayland
# beside the floor driven by the display, the cost of a hidden window beside
# an idle one, then the start and the memory. Run it as
# root: sway, which refuses root, runs as nobody. Usage:
#   bench/run.sh [build-dir] [seconds per phase] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
seconds=${2:-10}
rounds=${3:-3}
scripts/install-deps.sh --tests
# The build type of the shipped program, so that what is measured is what ships.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKOR_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target velkor geometry_bench compose_bench velkor_probe bare_widget floor \
  display_floor key_latency idle_window
"$build"/bench/geometry_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
"$build"/bench/compose_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
bench/frames.py "$build" --rounds "$rounds" --seconds "$seconds" --out "$build/frames"
gnuplot -e "dir='$build/frames'" bench/plot-intervals.gp
bench/frames.py "$build" --rates --rounds "$rounds" --seconds "$seconds"
bench/wayland_frames.py "$build" --rounds "$rounds" --seconds "$seconds"
bench/hidden.py "$build" --rounds "$rounds" --seconds "$seconds"
bench/start_and_memory.sh "$build"
