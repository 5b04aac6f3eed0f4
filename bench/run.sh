#!/usr/bin/env bash
# Builds the benchmarks and runs them all: the geometry and frame
# composition benchmarks, then the program and the bare widget side by side
# under Xvfb. Usage: bench/run.sh [build-dir] [seconds per phase]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
seconds=${2:-10}
scripts/install-deps.sh
# The build type of the shipped program, so that what is measured is what ships.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKOR_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target velkor geometry_bench compose_bench velkor_probe bare_widget straight_port key_latency
"$build"/bench/geometry_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
"$build"/bench/compose_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
bench/run-xvfb.sh "$build" "$seconds"
