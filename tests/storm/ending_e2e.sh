#!/usr/bin/env bash
# Ends the real program one way and checks that it is gone at once, cleanly:
#   ending_e2e.sh VELKOR WM_CLOSE esc|wm-delete|sigterm|sigint|sighup
# Velkor runs on an X server of its own (a free display that the server picks),
# in a session of its own, so that anything it left running would be found.
# The end must come within VELKOR_END_DEADLINE_MS (1000 unless set) with
# status 0, leaving no process of the session and no window on the display.
set -euo pipefail

velkor=$1 helper=$2 how=$3
deadline_ms=${VELKOR_END_DEADLINE_MS:-1000}
source "$(dirname "$0")/own_x_server.sh"

fail() {
    echo "FAIL ($how): $*" >&2
    exit 1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

start_xvfb 1280x1024x24

# A script's background job starts with SIGINT ignored, which velkor keeps, as
# it keeps SIGHUP under nohup; these are put back to their defaults first.
setsid env --default-signal=INT,HUP "$velkor" >"$work/velkor.log" 2>&1 &
velkor_pid=$!
"$helper" wait "$velkor_pid" || fail "no window appeared: $(cat "$work/velkor.log")"
# Let the first ticks run: the end must work on a running program.
sleep 0.3
kill -0 "$velkor_pid" 2>/dev/null || fail "velkor stopped by itself: $(cat "$work/velkor.log")"

start=$(now_ms)
case $how in
    esc) xdotool key Escape ;;
    wm-delete) "$helper" close "$velkor_pid" ;;
    sigterm) kill -TERM "$velkor_pid" ;;
    sigint) kill -INT "$velkor_pid" ;;
    sighup) kill -HUP "$velkor_pid" ;;
    *) fail "unknown way to end: $how" ;;
esac

ended=""
while [ $(($(now_ms) - start)) -le "$deadline_ms" ]; do
    if ! running "$velkor_pid"; then
        ended=yes
        break
    fi
    sleep 0.01
done
elapsed=$(($(now_ms) - start))
[ -n "$ended" ] || fail "still running ${deadline_ms} ms after the request"
status=0
wait "$velkor_pid" || status=$?
session=$velkor_pid
velkor_pid=""
echo "ended by $how in ${elapsed} ms with status $status"
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/velkor.log")"

# Any process still in the program's session: the fields after the name are
# state, parent, process group and session.
left=""
for stat in /proc/[0-9]*/stat; do
    line=$(cat "$stat" 2>/dev/null) || continue
    read -r _ _ _ sid _ <<<"${line##*) }"
    [ "$sid" = "$session" ] && left+=" ${stat//[^0-9]/}"
done
[ -z "$left" ] || fail "processes left behind:$left"
windows=$("$helper" count "$session")
[ "$windows" -eq 0 ] || fail "$windows windows left on the display"
echo "PASS ($how)"
