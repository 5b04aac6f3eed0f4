#!/usr/bin/env bash
# Runs the program, probed and as shipped, beside its baselines on one
# 1920x1080 Xvfb screen and prints one table: a bare widget that draws one
# line of text (start, memory), the same widget repainting at once on a key
# (key latency) and the straightforward port (CPU). Usage:
#   bench/run-xvfb.sh [build-dir] [seconds per phase]
set -euo pipefail
build=$(realpath "${1:-build-bench}")
seconds=${2:-10}
velkor=$build/velkor
probe=$build/bench/velkor_probe
bare=$build/bench/bare_widget
port=$build/bench/straight_port
keys=$build/bench/key_latency
for p in "$velkor" "$probe" "$bare" "$port" "$keys"; do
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
run port "$port" --seconds "$seconds" --xserver-pid $xvfb
run text "$bare" --seconds 1 --text 1
run growth "$probe" --ticks 1000000

# Keys, black-box: q through XTest, until the data line's "MX:" changes on
# the screen (the cube turning, the data line shown), then the same against
# the widget that repaints on each key. Each ends on the Esc sent last.
presses=200
latency() {  # latency NAME KEY_LATENCY_ARGS... -- PROGRAM ARGS...
  local name=$1; shift
  local args=(); while [ "$1" != -- ]; do args+=("$1"); shift; done; shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 1
  timeout 60 "$keys" 0 0 60 17 "$presses" "${args[@]}" >"$out/$name" || true
  # The Esc sent last ends it; a program that missed it must not hold up the run.
  sleep 1
  kill "$pid" 2>/dev/null || true
  wait "$pid" || true
}
latency keys-velkor --show-first --esc-last -- "$velkor"
latency keys-plain --esc-last -- "$bare" --keys 1

# CPU against the cube's size: the start size, and grown by 40 presses of D
# until it fills the screen; the program and the X server together.
CUBE_SIZE_PRESSES="0 40" "$(dirname "$0")/cube_size.sh" "$seconds" velkor="$velkor" >"$out/cube"
cube() { awk -v n="$1" '$1 == n { print $2 + $3 }' "$out/cube"; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else printf "-" }'; }
f1() { awk -v a="$1" 'BEGIN { printf "%.1f", a }'; }
mb() { awk -v a="$1" 'BEGIN { printf "%.1f", a / 1024 }'; }

ff_v=$(median start-velkor first_frame_ms); ff_t=$(median start-text first_frame_ms)
rss_v=$(get velkor peak_rss_kb); rss_t=$(get text peak_rss_kb)
cpu_v=$(get velkor shown_cpu_pct); cpu_p=$(get port port_cpu_pct)
hz=$(get velkor refresh_hz)
growth=$(( $(get growth growth_rss_after_kb) - $(get growth growth_rss_before_kb) ))

row() { printf '| %-40s | %-13s | %-13s | %-19s |\n' "$@"; }
row "1920x1080 Xvfb, ${seconds} s a phase" "velkor" "baseline" "goal"
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 42))" "$(printf -- '-%.0s' $(seq 15))" "$(printf -- '-%.0s' $(seq 15))" "$(printf -- '-%.0s' $(seq 21))"
row "key to pixels, median of $presses (ms) [1]" "$(f1 "$(get keys-velkor key_median_ms)")" "$(f1 "$(get keys-plain key_median_ms)")" "<= 3"
row "key to pixels, 95th percentile (ms) [1]" "$(f1 "$(get keys-velkor key_p95_ms)")" "$(f1 "$(get keys-plain key_p95_ms)")" "<= 6"
row "key to pixels, worst (ms) [1]" "$(f1 "$(get keys-velkor key_max_ms)")" "$(f1 "$(get keys-plain key_max_ms)")" "reported"
row "Reloj ticks/s, hidden / shown [2]" "$(f1 "$(get velkor hidden_ticks_per_s)") / $(f1 "$(get velkor shown_ticks_per_s)")" "$(f1 "$(get port port_ticks_per_s)")" ">= 990"
row "presents/s, hidden / shown" "$(f1 "$(get velkor hidden_presents_per_s)") / $(f1 "$(get velkor shown_presents_per_s)")" "-" "<= $(f1 "$hz") (refresh)"
row "process CPU %, hidden / shown [2]" "$(f1 "$(get velkor hidden_cpu_pct)") / $(f1 "$cpu_v")" "$(f1 "$cpu_p")" "<= 5, $(ratio "$cpu_p" "$cpu_v") (>= 10x)"
row "X server CPU %, hidden / shown [2]" "$(f1 "$(get velkor hidden_xserver_cpu_pct)") / $(f1 "$(get velkor shown_xserver_cpu_pct)")" "$(f1 "$(get port port_xserver_cpu_pct)")" "reported"
row "CPU % with X, start / filling cube" "$(f1 "$(cube 0)") / $(f1 "$(cube 40)")" "-" "$(ratio "$(cube 40)" "$(cube 0)") (<= 1.5x)"
row "exec to first frame, median of $starts (ms) [3]" "$(f1 "$ff_v")" "$(f1 "$ff_t")" "$(ratio "$ff_v" "$ff_t") (<= 1.10x)"
row "peak RSS (MB) [3]" "$(mb "$rss_v")" "$(mb "$rss_t")" "$(ratio "$rss_v" "$rss_t") (<= 1.10x)"
row "RSS change over 10^6 ticks (kB)" "$growth" "-" "0"
echo
echo "Baselines: [1] a widget that repaints its line of text at once on each key;" \
  "[2] the straightforward port (1 ms QTimer, whole window repainted each tick), data line shown;" \
  "[3] a bare widget that draws one line of text (one that draws nothing: first frame" \
  "$(f1 "$(median start-bare first_frame_ms)") ms)."
