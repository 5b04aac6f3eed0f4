#!/usr/bin/env bash
# Runs the program (with its tick counter) and a bare full-screen widget
# side by side on a 1920x1080 Xvfb screen and prints one table. Usage:
#   bench/run-xvfb.sh [build-dir] [seconds per phase]
set -euo pipefail
build=$(realpath "${1:-build-bench}")
seconds=${2:-10}
probe=$build/bench/velkor_probe
bare=$build/bench/bare_widget
for p in "$probe" "$bare"; do
  [ -x "$p" ] || { echo "missing $p: build the bench targets first" >&2; exit 1; }
done

# A display number nobody uses.
display=99
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$out"' EXIT
out=$(mktemp -d)
for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.05; done
export DISPLAY=:$display
unset QT_QPA_PLATFORM

# Each program reports "key value" lines; exec keeps the measured start
# honest, and a run that never shows a frame is cut short.
limit=$((3 * seconds + 60))
run() {  # run NAME PROGRAM ARGS...
  local name=$1; shift
  ( t0=$EPOCHREALTIME; exec timeout "$limit" "$@" --t0 "$t0" ) >"$out/$name" 2>/dev/null || true
}
get() { awk -v k="$2" '$1 == k { print $2 }' "$out/$1"; }

# Start-up, alternating, 21 times each: the median stands, as a single
# start varies by several milliseconds.
starts=21
for i in $(seq $starts); do
  run start-velkor-$i "$probe" --seconds 0
  run start-bare-$i "$bare" --seconds 0
  run start-text-$i "$bare" --seconds 0 --text 1
done
median() {  # median PREFIX KEY
  for i in $(seq $starts); do get "$1-$i" "$2"; done | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

run velkor "$probe" --seconds "$seconds" --xserver-pid $xvfb
run bare "$bare" --seconds "$seconds" --xserver-pid $xvfb
run text "$bare" --seconds 1 --text 1
run growth "$probe" --ticks 1000000

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else printf "-" }'; }
f1() { awk -v a="$1" 'BEGIN { printf "%.1f", a }'; }
mb() { awk -v a="$1" 'BEGIN { printf "%.1f", a / 1024 }'; }

ff_v=$(median start-velkor first_frame_ms); ff_b=$(median start-bare first_frame_ms)
ff_t=$(median start-text first_frame_ms)
rss_v=$(get velkor peak_rss_kb); rss_b=$(get bare peak_rss_kb); rss_t=$(get text peak_rss_kb)
hz=$(get velkor refresh_hz)
period=$(awk -v h="$hz" 'BEGIN { printf "%.1f", 1000 / h }')
growth=$(( $(get growth growth_rss_after_kb) - $(get growth growth_rss_before_kb) ))

printf '| %-38s | %-15s | %-15s | %-16s |\n' "1920x1080 Xvfb, ${seconds} s a phase" "velkor" "bare widget" "goal"
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 40))" "$(printf -- '-%.0s' $(seq 17))" "$(printf -- '-%.0s' $(seq 17))" "$(printf -- '-%.0s' $(seq 18))"
row() { printf '| %-38s | %-15s | %-15s | %-16s |\n' "$@"; }
row "Reloj ticks/s, data line hidden" "$(f1 "$(get velkor hidden_ticks_per_s)")" "-" ">= 990"
row "Reloj ticks/s, data line shown" "$(f1 "$(get velkor shown_ticks_per_s)")" "-" ">= 990"
row "presents/s, hidden / shown" "$(f1 "$(get velkor hidden_presents_per_s)") / $(f1 "$(get velkor shown_presents_per_s)")" "-" "<= $(f1 "$hz") (refresh)"
row "process CPU %, hidden / shown / idle" "$(f1 "$(get velkor hidden_cpu_pct)") / $(f1 "$(get velkor shown_cpu_pct)")" "$(f1 "$(get bare idle_cpu_pct)")" "<= 5"
row "X server CPU %, hidden / shown / idle" "$(f1 "$(get velkor hidden_xserver_cpu_pct)") / $(f1 "$(get velkor shown_xserver_cpu_pct)")" "$(f1 "$(get bare idle_xserver_cpu_pct)")" "reported"
row "key or drag to frame, worst of 100 (ms)" "$(f1 "$(get velkor input_to_present_max_ms)")" "-" "one refresh: $period"
row "exec to first frame, median of $starts (ms)" "$(f1 "$ff_v")" "$(f1 "$ff_b")" "$(ratio "$ff_v" "$ff_b") (<= 1.10x)"
row "peak RSS (MB)" "$(mb "$rss_v")" "$(mb "$rss_b")" "$(ratio "$rss_v" "$rss_b") (<= 1.10x)"
row "RSS change over 10^6 ticks (kB)" "$growth" "-" "0"
echo
echo "The bare widget drawing one line of text instead: first frame $(f1 "$ff_t") ms" \
  "($(ratio "$ff_t" "$ff_b") of bare), peak RSS $(mb "$rss_t") MB ($(ratio "$rss_t" "$rss_b") of bare);" \
  "velkor is $(ratio "$ff_v" "$ff_t") and $(ratio "$rss_v" "$rss_t") of it."
