#!/usr/bin/env bash
# Starts the real program in one unfriendly environment and checks how it ends:
#   start_e2e.sh VELKOR WM_CLOSE CASE
# Where nothing can be shown, the program must leave at once with its status
# and one line on stderr, never hang, abort or dump core. With standard
# streams closed it must run as usual and end with 0 when asked to. Every run
# is bounded by a timeout, so a hang fails the test.
set -euo pipefail

velkor=$1 helper=$2 case=$3
source "$(dirname "$0")/own_x_server.sh"

fail() {
    echo "FAIL ($case): $*" >&2
    [ -s "$work/err" ] && sed 's/^/  stderr: /' "$work/err" | head -n 20 >&2
    exit 1
}

# Qt's warning about a missing runtime folder is not what is tested here.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM

# Runs velkor to its end and checks its status and the line it printed: the
# first on stdout when expected there ("stdout:..."), else the last on stderr.
expect_end() {
    local want_status=$1 want_line=$2
    shift 2
    local status=0
    timeout 10 "$velkor" "$@" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -ne 124 ] || fail "still running after 10 s"
    [ "$status" -eq "$want_status" ] || fail "exit status $status, expected $want_status"
    local got
    if [[ $want_line == stdout:* ]]; then
        want_line=${want_line#stdout:}
        got=$(head -n 1 "$work/out")
        [ ! -s "$work/err" ] || fail "unexpected stderr"
    else
        got=$(tail -n 1 "$work/err")
        [ ! -s "$work/out" ] || fail "unexpected stdout: $(head -n 3 "$work/out")"
    fi
    [ "$got" = "$want_line" ] || fail "printed '$got', expected '$want_line'"
    # Qt may say a word of its own first, but nothing like a flood.
    local lines
    lines=$(wc -l <"$work/err")
    [ "$lines" -le 4 ] || fail "$lines lines on stderr"
    echo "PASS ($case): status $status, '$got'"
}

# Starts velkor in a session of its own with the given streams closed, checks
# that it keeps running (with a window, on X), then ends it with $end.
expect_run() {
    local end=$1 closed=$2
    setsid bash -c "exec $closed; exec \"\$0\"" "$velkor" &
    velkor_pid=$!
    if [ -n "${DISPLAY:-}" ]; then
        "$helper" wait "$velkor_pid" || fail "no window appeared"
        sleep 0.3
    else
        sleep 1
    fi
    running "$velkor_pid" || fail "velkor stopped by itself"
    case $end in
        esc) xdotool key Escape ;;
        sigterm) kill -TERM "$velkor_pid" ;;
    esac
    for _ in $(seq 500); do
        running "$velkor_pid" || break
        sleep 0.01
    done
    running "$velkor_pid" && fail "still running 5 s after $end"
    local status=0
    wait "$velkor_pid" || status=$?
    velkor_pid=""
    [ "$status" -eq 0 ] || fail "exit status $status after $end"
    echo "PASS ($case): ran, ended by $end with status 0"
}

# Only the cases that start an X server have a display.
unset DISPLAY
case $case in
    help) expect_end 0 "stdout:Usage: velkor [-h | --help] [-V | --version] [Qt options]" --help ;;
    version) expect_end 0 "stdout:velkor 1.0" --version ;;
    bogus) expect_end 2 "velkor: unknown option '--bogus' (try --help)" --bogus ;;
    no-display) expect_end 1 "velkor: no display (DISPLAY is not set)" ;;
    bad-display) DISPLAY=:65000 expect_end 1 "velkor: cannot open display ':65000'" ;;
    no-screen)
        # Under the sanitizers: the plugin's leak is suppressed by its name,
        # which only a full stack of each block shows.
        export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
        QT_QPA_PLATFORM=linuxfb:fb=/nonexistent expect_end 1 "velkor: no screen" ;;
    depth-8)
        start_xvfb 1024x768x8
        expect_end 1 "velkor: the screen has 8-bit colour, at least 15 bits are needed" ;;
    stderr-closed)
        # Qt warns about the missing folder on stderr, once the X connection exists.
        unset XDG_RUNTIME_DIR
        start_xvfb 1024x768x24
        expect_run esc '2>&-' ;;
    all-closed)
        export QT_QPA_PLATFORM=offscreen
        expect_run sigterm '<&- >&- 2>&-' ;;
    *) fail "unknown case" ;;
esac
