#!/usr/bin/env python3
"""End-to-end cases of starts in hostile set-ups: the real program must end at
once with status 1 and one line on stderr where it cannot start, run where
it can, end at once on a signal while its start waits, and never abort on an
X server that resets when its last client leaves.

    start_hostile_e2e.py --program build/velkor --artifacts DIR CASE

The case table ENDS lists the starts that must end with one line; the other
cases are below it. Every run is bounded by a deadline, so a hang fails. The
cases run through run_e2e.py's driver; the task limits need setpriv.
"""

import os
import resource
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import run_e2e  # noqa: E402
import screen_e2e  # noqa: E402
import xsession  # noqa: E402
from run_e2e import check  # noqa: E402
from xsession import Failure, deadline_loop  # noqa: E402

THREAD_LINE = "velkor: cannot start a thread (Resource temporarily unavailable)"


class Start:
    """One run of the program with its own environment, limits and user."""

    def __init__(self, session, program, env=None, limits=(), user=None):
        self.err_path = os.path.join(session.tmp, "velkor-%d.err" % id(self))
        full = _env(session)
        full.update(env or {})
        argv = [program]
        if user is not None:
            # RLIMIT_NPROC counts the tasks of the real user, and root is exempt.
            argv = ["setpriv", "--reuid=%d" % user, "--regid=%d" % user, "--clear-groups",
                    "--inh-caps=-all", program]

        def limit():
            for which, value in limits:
                resource.setrlimit(which, (value, value))

        with open(self.err_path, "wb") as err:
            self.proc = subprocess.Popen(argv, env=full, stdin=subprocess.DEVNULL,
                                         stdout=subprocess.PIPE, stderr=err, preexec_fn=limit)

    def wait(self, seconds):
        try:
            return self.proc.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(timeout=5)

    def stderr(self):
        with open(self.err_path, "rb") as f:
            return f.read().decode(errors="replace")

    def stdout(self):
        return self.proc.stdout.read().decode(errors="replace") if self.proc.stdout else ""


def _env(session):
    """The session's environment, without a display where it has no server,
    and with no word of a desktop session from outside."""
    if session.display is not None:
        env = session.env()
    else:
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("QT_") and k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["XDG_RUNTIME_DIR"] = session.tmp
    env.pop("XDG_SESSION_TYPE", None)
    return env


def expect_end(start, want_status, want_line, seconds=10):
    """The start ends within the time with the status and, as its last line
    on stderr, the line; Qt may say a word of its own first, but no more."""
    try:
        status = start.wait(seconds)
        check(status is not None, "still running after %d s" % seconds)
        err = start.stderr()
        lines = err.splitlines()
        check(status == want_status, "exit status %s, expected %d; stderr:\n%s"
              % (status, want_status, err[-1500:]))
        check(lines and lines[-1] == want_line, "printed %r last, expected %r; stderr:\n%s"
              % (lines[-1] if lines else "", want_line, err[-1500:]))
        check(len(lines) <= 4, "%d lines on stderr:\n%s" % (len(lines), err[-1500:]))
        check(not start.stdout(), "something on stdout")
        print("  status %d, %r" % (status, want_line))
    finally:
        start.kill()


def visible_window(session, start, seconds=15):
    """The program's window once it is mapped; fails if the program ends first."""
    for _ in deadline_loop(seconds, 0.05):
        out = session.run(["xdotool", "search", "--onlyvisible", "--pid", str(start.proc.pid),
                           "--name", "^Form1$"], check=False).split()
        if out:
            return int(out[0])
        if start.proc.poll() is not None:
            break
    raise Failure("no window appeared (exit %s); stderr:\n%s"
                  % (start.proc.poll(), start.stderr()[-1500:]))


def expect_escape_ends(session, start):
    """Esc, typed into the window, ends the program with 0 within a second."""
    visible_window(session, start)
    # With no window manager the program gives its window the focus itself.
    session.run(["xdotool", "key", "Escape"])
    t0 = time.monotonic()
    status = start.wait(5)
    took = time.monotonic() - t0
    check(status == 0, "exit status %s after Esc; stderr:\n%s" % (status, start.stderr()[-1500:]))
    check(took <= 1.0, "%.2f s to end after Esc" % took)
    print("  a window; Esc ended it with 0 after %.2f s" % took)


def unused_uid():
    """A user id that runs no process, so that its task count is this start's."""
    used = set()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/status" % pid) as f:
                used |= {int(line.split()[1]) for line in f if line.startswith("Uid:")}
        except OSError:
            continue
    return next(u for u in range(61000, 62000) if u not in used)


def readable_copy(session, program):
    """The program where another user may run it: the build folder may be
    closed to others."""
    folder = tempfile.mkdtemp(prefix="velkor-bin-", dir=session.tmp)
    os.chmod(session.tmp, 0o755)
    os.chmod(folder, 0o755)
    copy = os.path.join(folder, "velkor")
    shutil.copy(program, copy)
    return copy


def stale_socket(session, name):
    """A socket file left behind by a compositor that is gone."""
    path = os.path.join(session.tmp, name)
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.bind(path)
    s.close()


def without_leak_check():
    """LeakSanitizer, where the program is built with it, stops the other
    threads to scan at the exit and cannot do so where no task can start."""
    options = os.environ.get("ASAN_OPTIONS")
    return {"ASAN_OPTIONS": options + ":detect_leaks=0"} if options else {}


# --- starts that must end with one line ---------------------------------

# name: (X server?, environment, limits, other user?, status, line)
NOFILE, STACK, AS, NPROC = (resource.RLIMIT_NOFILE, resource.RLIMIT_STACK, resource.RLIMIT_AS,
                            resource.RLIMIT_NPROC)
ENDS = {
    # Qt aborted with 134 and four lines.
    "wayland_none": (False, {"QT_QPA_PLATFORM": "wayland"}, (), False, 1,
                     "velkor: cannot connect to Wayland display 'wayland-0'"),
    "wayland_stale": (False, {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-stale"},
                      (), False, 1, "velkor: cannot connect to Wayland display 'wayland-stale'"),
    # Both of the platforms that Qt tries in a Wayland session, neither there.
    "wayland_session": (False, {"XDG_SESSION_TYPE": "wayland"}, (), False, 1,
                        "velkor: cannot connect to Wayland display 'wayland-0';"
                        " no display (DISPLAY is not set)"),
    # Showing the window waited for good for Qt's D-Bus thread.
    "tasks_1": (True, {}, ((NPROC, 1),), True, 1, THREAD_LINE),
    "tasks_2": (True, {}, ((NPROC, 2),), True, 1, THREAD_LINE),
    "address_space": (True, {}, ((AS, 100 * 1000 * 1000),), False, 1, THREAD_LINE),
    # GLib stopped the process with SIGTRAP: it cannot make its wake-up pipe.
    "descriptors_6": (True, {}, ((NOFILE, 6),), False, 1,
                      "velkor: Creating pipes for GWakeup: Too many open files"),
    # fontconfig's parser overran the stack: SIGSEGV.
    "stack_64k": (True, {}, ((STACK, 64 * 1024),), False, 1,
                  "velkor: out of stack space (the limit is 64 KiB, see ulimit -s)"),
}


def run_end(name, session, program):
    needs_x, env, limits, other_user, status, line = ENDS[name]
    env = dict(env)
    if needs_x:
        session.start_server()
    if "WAYLAND_DISPLAY" in env:
        stale_socket(session, env["WAYLAND_DISPLAY"])
    user = None
    if other_user:
        screen_e2e.need("setpriv")
        user = unused_uid()
        program = readable_copy(session, program)
        os.chown(session.tmp, user, -1)  # its runtime folder, as Qt wants it
        os.chmod(session.tmp, 0o700)
        env.update(without_leak_check())
    expect_end(Start(session, program, env, limits, user), status, line)


# --- starts that must run -------------------------------------------------


def case_descriptors_9(session, program):
    """With nine descriptors the start hung in libxcb, waiting for a reply
    whose descriptor could not be received; it now runs."""
    session.start_server()
    expect_escape_ends(session, Start(session, program, limits=((NOFILE, 9),)))


def scale_case(value):
    def case(session, program):
        """A factor with which Qt 6 shows no window is dropped with a line."""
        session.start_server()
        start = Start(session, program, env={"QT_SCALE_FACTOR": value})
        expect_escape_ends(session, start)
        line = "velkor: QT_SCALE_FACTOR=%s is not a usable scale factor; it is ignored" % value
        check(line in start.stderr().splitlines(), "no line %r; stderr:\n%s"
              % (line, start.stderr()[-1500:]))
        print("  said: %r" % line)
    return case


# --- a signal while the start waits --------------------------------------


def signal_case(number):
    def case(session, program):
        """A D-Bus session bus that takes the connection and never answers
        holds the start inside showing the window, before the event loop
        runs; the signal must still end the program at once with 0."""
        session.start_server()
        path = os.path.join(session.tmp, "silent-bus")
        bus = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        bus.bind(path)
        bus.listen(16)
        try:
            start = Start(session, program,
                          env={"DBUS_SESSION_BUS_ADDRESS": "unix:path=" + path})
            time.sleep(1.5)
            check(start.proc.poll() is None, "the start ended by itself (%s); stderr:\n%s"
                  % (start.proc.poll(), start.stderr()[-1500:]))
            shown = session.run(["xdotool", "search", "--onlyvisible", "--name", "^Form1$"],
                                check=False).split()
            check(not shown, "the window showed: the bus did not hold the start")
            start.proc.send_signal(number)
            t0 = time.monotonic()
            status = start.wait(5)
            took = time.monotonic() - t0
            try:
                check(status is not None, "still running 5 s after %s"
                      % signal.Signals(number).name)
                check(status == 0, "exit status %s after %s" % (status, signal.Signals(number).name))
                check(took <= 1.0, "%.2f s to end after %s" % (took, signal.Signals(number).name))
            finally:
                start.kill()
            print("  held at the start; %s ended it with 0 after %.3f s"
                  % (signal.Signals(number).name, took))
        finally:
            bus.close()
    return case


# --- an X server that resets ---------------------------------------------


class ResettingSession(xsession.XSession):
    """Xvfb as a kiosk runs it: without -noreset, so that it resets whenever
    its last client leaves."""

    def start_server(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "640x480x24",
             "-nolisten", "tcp"],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=self._log_file("xvfb.log"))
        os.close(write_fd)
        with os.fdopen(read_fd, "rb") as f:
            text = f.readline()
        check(text.strip().isdigit(), "Xvfb gave no display number: %s" % self._log("xvfb.log"))
        self.display = int(text)


SERVERS, STARTS = 8, 8


def case_resetting_server(session, program):
    """Eight starts at once on each of eight fresh servers, no client of the
    test's own among them: each display check once left its server without
    a client before Qt connected, and then a start aborted or could not
    open the display: 1 to 15 of the 64 in every run."""
    sessions = [session] + [ResettingSession("%s-%d" % (session.name, i), session.artifacts)
                            for i in range(1, SERVERS)]
    starts = []
    try:
        for s in sessions:
            s.start_server()
        starts = [(s, Start(s, program)) for s in sessions for _ in range(STARTS)]
        # No client of the test's own meanwhile: it would hold a server up.
        time.sleep(5)
        ended = [(s, st) for s, st in starts if st.proc.poll() is not None]
        check(not ended, "%d of %d starts ended by themselves, on %d of %d servers; the first"
              " with %s: %s" % (len(ended), len(starts), len({s for s, _ in ended}), SERVERS,
                                ended[0][1].proc.poll() if ended else None,
                                ended[0][1].stderr()[-300:] if ended else ""))
        for s in sessions:
            shown = 0
            for _ in deadline_loop(20, 0.2):
                shown = len(s.run(["xdotool", "search", "--onlyvisible", "--name", "^Form1$"],
                                  check=False).split())
                if shown == STARTS:
                    break
            check(shown == STARTS, "only %d of %d windows showed on :%d"
                  % (shown, STARTS, s.display))
        print("  %d starts at once on %d resetting servers: every window showed"
              % (len(starts), SERVERS))
        for _, st in starts:
            st.proc.send_signal(signal.SIGTERM)
        statuses = [st.wait(5) for _, st in starts]
        check(all(status == 0 for status in statuses), "statuses after SIGTERM: %s"
              % sorted(set(map(str, statuses))))
    finally:
        for _, st in starts:
            st.kill()
        for s in sessions[1:]:
            s.stop()


CASES = {name: (lambda n: lambda session, program: run_end(n, session, program))(name)
         for name in ENDS}
CASES["descriptors_9"] = case_descriptors_9
CASES.update({"scale_%s" % v.replace("-", "minus_"): scale_case(v)
              for v in ("0", "-1", "nan", "inf")})
CASES.update({"signal_%s" % signal.Signals(n).name[3:].lower(): signal_case(n)
              for n in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)})
CASES["resetting_server"] = case_resetting_server


if __name__ == "__main__":
    run_e2e.CASES.update(CASES)
    run_e2e.SESSIONS["resetting_server"] = ResettingSession
    sys.exit(run_e2e.main())
