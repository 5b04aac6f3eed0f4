#!/usr/bin/env bash
# CPU against the cube's size: each program runs on a 1920x1080 Xvfb of its
# own with the data line shown, "D" pressed n times (n = 0 is the start size,
# 40 fills the screen), and the CPU of the program and of the X server is read
# from /proc over the given seconds. Prints one row per n. Usage:
#   bench/cube_size.sh SECONDS NAME=PROGRAM [NAME=PROGRAM ...] > bench/cube_size.dat
# CUBE_SIZE_PRESSES="0 40" measures only those sizes.
set -euo pipefail
seconds=$1
shift
hz=$(getconf CLK_TCK)

cpu_ticks() {  # utime + stime of a process, in clock ticks
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

# Prints "program_pct xserver_pct" for one program at one size.
measure() {  # measure PROGRAM PRESSES
  local display=99
  while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do
    display=$((display + 1))
  done
  Xvfb :$display -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.05; done
  DISPLAY=:$display "$1" >/dev/null 2>&1 &
  local program=$!
  DISPLAY=:$display xdotool search --sync --onlyvisible --name '^Form1$' >/dev/null
  sleep 1
  DISPLAY=:$display xdotool key space
  [ "$2" -gt 0 ] && DISPLAY=:$display xdotool key --delay 20 $(printf 'D %.0s' $(seq "$2"))
  sleep 1
  local p0 x0 p1 x1
  p0=$(cpu_ticks $program) x0=$(cpu_ticks $xvfb)
  sleep "$seconds"
  p1=$(cpu_ticks $program) x1=$(cpu_ticks $xvfb)
  kill $program $xvfb
  wait $program $xvfb 2>/dev/null || true
  awk -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v s="$seconds" -v hz="$hz" \
    'BEGIN { printf "%.1f %.1f", 100 * p / hz / s, 100 * x / hz / s }'
}

header="# D_presses"
for run in "$@"; do header+=" ${run%%=*}_program_pct ${run%%=*}_xserver_pct"; done
echo "$header"
for n in ${CUBE_SIZE_PRESSES:-0 10 20 40}; do
  row="$n"
  for run in "$@"; do row+=" $(measure "${run#*=}" "$n")"; done
  echo "$row"
done
