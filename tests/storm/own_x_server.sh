# Sourced by the shell e2e tests: a work folder, an X server of the test's
# own on a free display that the server picks, and their removal, with any
# velkor left in $velkor_pid, when the test ends. The test defines fail.
work=$(mktemp -d)
xvfb_pid="" velkor_pid=""

cleanup() {
    [ -n "$velkor_pid" ] && kill -KILL "$velkor_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# start_xvfb WIDTHxHEIGHTxDEPTH: starts the server and sets DISPLAY. The
# server writes its display number once it accepts clients.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(cat "$work/display")"
}

# Whether a process runs: a child that ended stays a zombie until reaped.
running() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null || echo gone)
    [ "$state" != Z ] && [ "$state" != gone ]
}
