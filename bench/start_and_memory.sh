#!/usr/bin/env bash
# The start and the memory: the program beside a bare widget that draws one
# line of text, on one 1920x1080 Xvfb screen, in one table. Usage:
#   bench/start_and_memory.sh [build-dir]
set -euo pipefail
build=$(realpath "${1:-build-bench}")
probe=$build/bench/velkor_probe
bare=$build/bench/bare_widget
for p in "$probe" "$bare"; do
  [ -x "$p" ] || { echo "missing $p: build the bench targets first" >&2; exit 1; }
done

# One private 1920x1080 Xvfb for the whole run, from the tests' own starter,
# which runs this script again on it.
if [ -z "${VELKOR_BENCH_XVFB:-}" ]; then
  VELKOR_BENCH_XVFB=1 exec /usr/bin/python3 "$(dirname "$0")/../tests/e2e/xsession.py" \
    --screen 1920x1080x24 -- "$0" "$build"
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Each program reports "key value" lines; exec keeps the measured start
# honest, and a run that never shows a frame is cut short.
run() {  # run NAME PROGRAM ARGS...
  local name=$1; shift
  ( t0=$EPOCHREALTIME; exec timeout 120 "$@" --t0 "$t0" ) >"$out/$name" 2>/dev/null || true
}
get() { awk -v k="$2" '$1 == k { print $2 }' "$out/$1"; }

# Start-up, alternating, 21 times each: the median stands, as a single
# start varies by several milliseconds.
starts=21
for i in $(seq $starts); do
  run start-velkor-$i "$probe"
  run start-bare-$i "$bare"
  run start-text-$i "$bare" --text 1
done
median() {  # median PREFIX KEY
  for i in $(seq $starts); do get "$1-$i" "$2"; done | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# 1.1 million ticks through the handler, the data line shown.
run growth "$probe" --ticks 1000000
run text "$bare" --text 1

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else printf "-" }'; }
f1() { awk -v a="$1" 'BEGIN { printf "%.1f", a }'; }
f2() { awk -v a="$1" 'BEGIN { printf "%.2f", a }'; }
mb() { awk -v a="$1" 'BEGIN { printf "%.1f", a / 1024 }'; }

ff_v=$(median start-velkor first_frame_ms); ff_t=$(median start-text first_frame_ms)
rss_v=$(get growth peak_rss_kb); rss_t=$(get text peak_rss_kb)
growth=$(( $(get growth growth_rss_after_kb) - $(get growth growth_rss_before_kb) ))

row() { printf '| %-42s | %-8s | %-8s | %-17s |\n' "$@"; }
row "1920x1080 Xvfb" "velkor" "baseline" "goal"
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 44))" "$(printf -- '-%.0s' $(seq 10))" "$(printf -- '-%.0s' $(seq 10))" "$(printf -- '-%.0s' $(seq 19))"
row "exec to first frame, median of $starts (ms)" "$(f1 "$ff_v")" "$(f1 "$ff_t")" "$(ratio "$ff_v" "$ff_t") (<= 1.10x)"
row "peak RSS (MB)" "$(mb "$rss_v")" "$(mb "$rss_t")" "$(ratio "$rss_v" "$rss_t") (<= 1.10x)"
row "RSS change over 10^6 ticks (kB)" "$growth" "-" "0"
row "Reloj_Timer through the window, shown (us)" "$(f2 "$(get growth growth_handler_us)")" "-" "reported"
echo
echo "Baseline: a bare widget that draws one line of text (one that draws nothing:" \
  "first frame $(f1 "$(median start-bare first_frame_ms)") ms)."
