#!/usr/bin/env bash
# Builds everything and runs the whole test suite RUNS times (10 unless given)
# while stress-ng keeps two cores in three busy, as a shared CI machine may;
# prints each failure with its log. Not part of CI.
#   scripts/test-under-load.sh [RUNS]
# The logs of every run stay in build/under-load/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
if ! command -v stress-ng >/dev/null; then
    echo "stress-ng not found; scripts/install-deps.sh --tests installs it" >&2
    exit 1
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKOR_WERROR=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build -j "$(nproc)" >/dev/null

cores=$(nproc)
busy=$((cores * 2 / 3))
[ "$busy" -ge 1 ] || busy=1
logs=build/under-load
rm -rf "$logs"
mkdir -p "$logs"

# Bounded by a timeout of its own, so that it cannot outlive this script.
stress-ng --cpu "$busy" --timeout "$((runs * 600))s" >"$logs/stress-ng.log" 2>&1 &
stress_pid=$!
trap 'kill "$stress_pid" 2>/dev/null || true; wait "$stress_pid" 2>/dev/null || true' EXIT
echo "stress-ng keeps $busy of $cores cores busy; $runs runs of the suite with ctest -j $cores"

failed_runs=0
for run in $(seq "$runs"); do
    log=$logs/run-$run.log
    junit=$PWD/$logs/run-$run.xml
    start=$(date +%s)
    status=0
    ctest --test-dir build -j "$cores" --output-junit "$junit" >"$log" 2>&1 || status=$?
    summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "no summary (ctest status $status)")
    echo "run $run: $summary, $(($(date +%s) - start)) s"
    [ "$status" -eq 0 ] && continue
    failed_runs=$((failed_runs + 1))
    python3 - "$junit" <<'EOF'
import sys
import xml.etree.ElementTree as ET

for case in ET.parse(sys.argv[1]).getroot().iter("testcase"):
    if case.get("status") in ("fail", "failed") or case.find("failure") is not None:
        out = case.findtext("system-out") or ""
        print("---- %s (%s s)" % (case.get("name"), case.get("time")))
        print(out.rstrip())
EOF
done
echo "$((runs - failed_runs)) passed, $failed_runs failed"
[ "$failed_runs" -eq 0 ]
