#!/usr/bin/env python3
"""The real program ended one way, gone at once and cleanly:

    ending_e2e.py --program build/velkor HOW

HOW is esc, wm-delete, sigterm, sigint or sighup, on a running program,
sigterm-blocked, sigint-blocked or sighup-blocked on one started with those
signals blocked, or sigterm-held, sigint-held or sighup-held on a start held
before its event loop runs (a D-Bus session bus that takes the connection
and never answers holds it inside showing the window). Velkor runs on an X
server of its own, in a session of its own, so that anything it left
running would be found. The end must come within VELKOR_END_DEADLINE_MS
(1000 unless set) with status 0, leaving no process of the session and no
window on the display. compositor-gone kills weston under the program,
which must end with Qt's status and one line.
"""

import argparse
import os
import signal
import socket
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import weston  # noqa: E402
import xsession  # noqa: E402
from xsession import Failure, running  # noqa: E402

BROKE = "The Wayland connection broke. Did the Wayland compositor die?"


def default_signals():
    # A process started with SIGINT or SIGHUP ignored (a shell's background
    # job, nohup) passes that on, and velkor keeps it: both are put back to
    # their defaults first.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    signal.signal(signal.SIGHUP, signal.SIG_DFL)


def blocked_signals():
    """As a starter that forgot its mask leaves them: the signals that end
    the program blocked, which a new program inherits."""
    default_signals()
    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM, signal.SIGINT, signal.SIGHUP})


def left_in_session(sid):
    """Every process whose session is sid. The fields after the name in
    /proc/PID/stat are state, parent, process group and session."""
    left = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(") ", 1)[1].split()
        except (OSError, IndexError):
            continue
        if int(fields[3]) == sid:
            left.append(int(pid))
    return left


def end_by(s, how, proc):
    if how == "esc":
        s.keys("Escape")
    elif how == "wm-delete":
        if s.close_windows(proc.pid) == 0:
            raise Failure("no viewable window of %d to close" % proc.pid)
    else:
        proc.send_signal({"sigterm": signal.SIGTERM, "sigint": signal.SIGINT,
                          "sighup": signal.SIGHUP}[how.split("-")[0]])


def silent_bus(s):
    """A D-Bus session bus address whose socket takes connections and never
    answers; the socket is kept open as long as the session."""
    path = os.path.join(s.tmp, "silent-bus")
    bus = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    bus.bind(path)
    bus.listen(16)
    s.silent_bus = bus
    return "unix:path=" + path


def run(s, program, how, deadline_ms):
    s.start_server()
    env = s.env()
    if how.endswith("-held"):
        env["DBUS_SESSION_BUS_ADDRESS"] = silent_bus(s)
    s.program = proc = subprocess.Popen(
        [program], env=env, stdin=subprocess.DEVNULL, stdout=s.log_file("velkor.log"),
        stderr=subprocess.STDOUT, start_new_session=True,
        preexec_fn=blocked_signals if how.endswith("-blocked") else default_signals)
    if how.endswith("-held"):
        time.sleep(1.5)
        if s.viewable_windows_of(proc.pid):
            raise Failure("the window showed: the bus did not hold the start")
    else:
        if s.wait_window(proc, 10) is None:
            raise Failure("no window appeared: %s" % s.program_log())
        # Let the first ticks run: the end must work on a running program.
        time.sleep(0.3)
    if not running(proc):
        raise Failure("velkor stopped by itself: %s" % s.program_log())

    start = time.monotonic()
    end_by(s, how, proc)
    deadline = start + deadline_ms / 1000
    while running(proc) and time.monotonic() <= deadline:
        time.sleep(0.01)
    elapsed_ms = int((time.monotonic() - start) * 1000)
    if running(proc):
        raise Failure("still running %d ms after the request" % deadline_ms)
    status = proc.returncode
    print("ended by %s in %d ms with status %d" % (how, elapsed_ms, status))
    if status != 0:
        raise Failure("exit status %d: %s" % (status, s.program_log()))

    left = left_in_session(proc.pid)
    if left:
        raise Failure("processes left behind: %s" % " ".join(map(str, left)))
    windows = len(s.windows_of(proc.pid))
    if windows:
        raise Failure("%d windows left on the display" % windows)


def compositor_gone(s, program):
    """weston killed under the running program, which must end with Qt's
    status and one line; both of Qt's threads that read the connection told
    of it, now and then each with a line of its own. Qt ends the process
    itself after that line, with status 1 (Qt 6.4) or 255 (Qt 6.8)."""
    s.start_server()
    s.start_program(program)
    time.sleep(0.3)
    s.weston.kill()
    status = s.wait_exit(5)
    if status is None:
        raise Failure("still running 5 s after the compositor went")
    lines = s.program_log().splitlines()
    print("ended %d after the compositor went, saying %s" % (status, lines))
    if status not in (1, 255) or lines != [BROKE]:
        raise Failure("expected status 1 or 255 and the one line '%s'" % BROKE)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("how", choices=["esc", "wm-delete", "sigterm", "sigint", "sighup",
                                        "sigterm-held", "sigint-held", "sighup-held",
                                        "sigterm-blocked", "sigint-blocked",
                                        "sighup-blocked", "compositor-gone"])
    args = parser.parse_args()
    deadline_ms = int(os.environ.get("VELKOR_END_DEADLINE_MS", "1000"))
    if args.how == "compositor-gone":
        session = weston.WestonSession("end-" + args.how, None)
    else:
        session = xsession.XSession("end-" + args.how, None, 1280, 1024)
    with session as s:
        try:
            if args.how == "compositor-gone":
                compositor_gone(s, args.program)
            else:
                run(s, args.program, args.how, deadline_ms)
        except Failure as e:
            print("FAIL (%s): %s" % (args.how, e))
            return 1
    print("PASS (%s)" % args.how)
    return 0


if __name__ == "__main__":
    sys.exit(main())
