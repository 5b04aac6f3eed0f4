#!/usr/bin/env python3
"""The real program started in one unfriendly environment, and how it ends:

    start_e2e.py --program build/velkor CASE

Where nothing can be shown or the start cannot finish (no compositor, no
room for a thread, too few descriptors, a small stack), the program must
leave at once with its status and one line on stderr, never hang, abort or
dump core. With standard streams closed, too few descriptors for the old
start, or an unusable scale factor it must run as usual and end with 0 when
asked to. Starts at once on X servers that reset must all show. Every run
is bounded by a timeout, so a hang fails the test.
"""

import argparse
import os
import re
import resource
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import weston  # noqa: E402
import xsession  # noqa: E402
from xsession import Failure, deadline_loop, running  # noqa: E402

USAGE = "Usage: velkor [-h | --help] [-V | --version] [--window] [Qt options]"
THREAD_LINE = "velkor: cannot start a thread (Resource temporarily unavailable)"


def status_text(status):
    return "signal %s" % signal.Signals(-status).name if status < 0 else str(status)


class Start:
    """One case: the program, a private runtime folder, and an X server when
    the case starts one."""

    def __init__(self, program, work):
        self.program = program
        self.work = work
        self.session = None
        self.err = b""
        self.limits = []  # (resource, value): soft and hard limit of the run
        self.user = None  # another user to run as
        # Qt's warning about a missing runtime folder is not what is tested
        # here; only the cases that start an X server have a display.
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                                 "QT_QPA_PLATFORM")}
        self.env["XDG_RUNTIME_DIR"] = runtime
        self.runtime = runtime

    def start_xvfb(self, width, height, depth):
        self.session = xsession.XSession("start", None, width, height, depth)
        self.session.start_server()
        self.env["DISPLAY"] = ":%d" % self.session.display

    def start_weston(self):
        """weston in an Xvfb of its own; the program is its Wayland client."""
        self.session = weston.WestonSession("start", None)
        self.session.width, self.session.height = 640, 480
        self.session.start_server()
        self.env.update(XDG_RUNTIME_DIR=self.session.tmp, WAYLAND_DISPLAY=weston.SOCKET,
                        QT_QPA_PLATFORM="wayland")

    def start_weston_shell(self, shell):
        """Weston on no display at all (its headless backend) with that
        shell, as the Wayland display of the run."""
        self.session = weston.WestonSession("start", None, headless=True, shell=shell)
        self.session.start_server()
        self.env.update(XDG_RUNTIME_DIR=self.session.tmp, WAYLAND_DISPLAY=weston.SOCKET,
                        QT_QPA_PLATFORM="wayland")

    def stop(self):
        if self.session:
            self.session.stop()

    def limit(self, which, value):
        self.limits.append((which, value))

    def as_other_user(self):
        """Runs the program as a user id that runs no process, so that the
        count of its tasks is this run's (root is exempt from the limit);
        with a copy of the program that user may read, and the runtime
        folder its own."""
        used = set()
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/status" % pid) as f:
                    used |= {int(line.split()[1]) for line in f if line.startswith("Uid:")}
            except OSError:
                continue
        self.user = next(u for u in range(61000, 62000) if u not in used)
        folder = os.path.join(self.work, "bin")
        os.mkdir(folder)
        os.chmod(self.work, 0o755)
        os.chmod(folder, 0o755)
        self.program = shutil.copy(self.program, folder)
        os.chown(self.runtime, self.user, -1)
        # LeakSanitizer, where the program is built with it, stops the other
        # threads to scan at the exit, which it cannot where no task starts.
        if "ASAN_OPTIONS" in self.env:
            self.env["ASAN_OPTIONS"] += ":detect_leaks=0"

    def argv(self, args=()):
        if self.user is None:
            return [self.program] + list(args)
        return ["setpriv", "--reuid=%d" % self.user, "--regid=%d" % self.user,
                "--clear-groups", "--inh-caps=-all", self.program] + list(args)

    def apply_limits(self):
        for which, value in self.limits:
            resource.setrlimit(which, (value, value))

    def expect_end(self, want_status, want_line, *args, stdout=subprocess.PIPE, qt_before=0):
        """Runs the program to its end and checks its status and the line it
        printed: the first on stdout when expected there ("stdout:..."), else
        the only one on stderr, or the last after at most qt_before of Qt's;
        want_line may be a pattern."""
        try:
            done = subprocess.run(self.argv(args), env=self.env, stdin=subprocess.DEVNULL,
                                  stdout=stdout, stderr=subprocess.PIPE, timeout=10,
                                  preexec_fn=self.apply_limits)
        except subprocess.TimeoutExpired as e:
            self.err = e.stderr or b""
            raise Failure("still running after 10 s")
        self.err = done.stderr
        out = (done.stdout or b"").decode(errors="replace")
        err = done.stderr.decode(errors="replace")
        if done.returncode != want_status:
            raise Failure("exit status %s, expected %d" % (status_text(done.returncode),
                                                            want_status))
        if isinstance(want_line, str) and want_line.startswith("stdout:"):
            want_line = want_line[len("stdout:"):]
            got = (out.splitlines() or [""])[0]
            if err:
                raise Failure("unexpected stderr")
        else:
            got = (err.splitlines() or [""])[-1]
            if out:
                raise Failure("unexpected stdout: %s" % "\n".join(out.splitlines()[:3]))
            # One line says why, and no word of Qt's comes first.
            lines = done.stderr.count(b"\n")
            if not 1 <= lines <= 1 + qt_before:
                raise Failure("%d lines on stderr" % lines)
        if not (want_line.fullmatch(got) if isinstance(want_line, re.Pattern)
                else got == want_line):
            raise Failure("printed '%s', expected '%s'" % (got, getattr(want_line, "pattern",
                                                                        want_line)))
        return "status %d, '%s'" % (done.returncode, got)

    def expect_run(self, end, closed=(), said=None, most_lines=None):
        """Starts the program in a session of its own with the standard
        streams in closed closed, checks that it keeps running (with a
        window, on X or weston), then ends it by end. When said is given,
        it must be a line on stderr; when most_lines is, stderr may have no
        more lines."""
        def prepare():
            self.apply_limits()
            for fd in closed:
                os.close(fd)

        err_path = os.path.join(self.work, "stderr")
        with open(err_path, "wb") as err:
            proc = subprocess.Popen(self.argv(), env=self.env, start_new_session=True,
                                    stderr=err if said or most_lines is not None else None,
                                    preexec_fn=prepare)
        try:
            if isinstance(self.session, weston.WestonSession):
                # Shown once the strip, orange, reaches weston's output.
                if not any(self.session.shot().row_is(0, (255, 128, 0), 320)
                           for _ in deadline_loop(10, 0.05) if running(proc)):
                    raise Failure("nothing showed on weston (exit %s)" % proc.poll())
                time.sleep(0.3)
            elif self.session:
                if self.session.wait_window(proc, 10) is None:
                    raise Failure("no window appeared (exit %s)" % proc.poll())
                time.sleep(0.3)
            else:
                time.sleep(1)
            if not running(proc):
                raise Failure("velkor stopped by itself (exit %s)" % status_text(proc.poll()))
            for fd in closed:
                target = os.readlink("/proc/%d/fd/%d" % (proc.pid, fd))
                if target != os.devnull:
                    raise Failure("descriptor %d, closed at the start, is %s" % (fd, target))
            if end == "esc":
                self.session.keys("Escape")
            else:
                proc.send_signal(signal.SIGTERM)
            try:
                status = proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                raise Failure("still running 5 s after %s" % end)
            if status != 0:
                raise Failure("exit status %s after %s" % (status_text(status), end))
            with open(err_path, "rb") as f:
                self.err = f.read()
            lines = self.err.decode(errors="replace").splitlines()
            if most_lines is not None:
                if len(lines) > most_lines:
                    raise Failure("%d lines on stderr" % len(lines))
                return "ran, %d lines on stderr, ended by %s" % (len(lines), end)
            if said:
                if said not in lines:
                    raise Failure("no line '%s' on stderr" % said)
                return "ran, said '%s', ended by %s with status 0" % (said, end)
            return "ran, ended by %s with status 0" % end
        finally:
            if running(proc):
                proc.kill()
                proc.wait()


def case_help(t):
    return t.expect_end(0, "stdout:" + USAGE, "--help")


def case_version(t):
    return t.expect_end(0, "stdout:velkor 1.0", "--version")


def full_case(option):
    def case(t):
        """The answer cannot be written: once status 0 all the same."""
        with open("/dev/full", "wb") as full:
            return t.expect_end(1, "velkor: cannot write to standard output"
                                " (No space left on device)", option, stdout=full)
    return case


case_help_full, case_version_full = full_case("--help"), full_case("--version")


def case_bogus(t):
    return t.expect_end(2, "velkor: unknown option '--bogus' (try --help)", "--bogus")


PLATFORMS = re.compile(r"velkor: Qt has no platform '(xbc|bogus)' \(it has ([a-z-]+, )+[a-z-]+\)")


def case_platform_option(t):
    # Qt aborted with its own five lines (134).
    t.env["DISPLAY"] = ":65000"
    line = t.expect_end(2, PLATFORMS, "-platform", "xbc")
    if not all(", %s," % p in line.replace("(it has ", ", ").replace(")", ",")
               for p in ("offscreen", "wayland", "xcb")):
        raise Failure("the platforms Qt has are not all named: %s" % line)
    return line


def case_platform_env(t):
    t.env["QT_QPA_PLATFORM"] = "bogus"
    return t.expect_end(1, PLATFORMS)


def wayland_socket_case(value):
    def case(t):
        """A handed-down connection that is no open socket: Qt aborted."""
        t.env.update(QT_QPA_PLATFORM="wayland", WAYLAND_SOCKET=value)
        return t.expect_end(1, "velkor: WAYLAND_SOCKET=%s is not an open socket" % value)
    return case


case_wayland_socket_abc, case_wayland_socket_99 = (wayland_socket_case(v) for v in ("abc", "99"))


def case_no_display(t):
    return t.expect_end(1, "velkor: no display (DISPLAY is not set)")


def case_bad_display(t):
    t.env["DISPLAY"] = ":65000"
    return t.expect_end(1, "velkor: cannot open display ':65000'")


def case_no_screen(t):
    # Under the sanitizers: the plugin's leak is suppressed by its name,
    # which only a full stack of each block shows.
    asan = t.env.get("ASAN_OPTIONS")
    t.env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "fast_unwind_on_malloc=0"
    t.env["QT_QPA_PLATFORM"] = "linuxfb:fb=/nonexistent"
    return t.expect_end(1, "velkor: no screen")


def case_depth_8(t):
    t.start_xvfb(1024, 768, 8)
    return t.expect_end(1, "velkor: the screen has 8-bit colour, at least 15 bits are needed")


def case_stderr_closed(t):
    # Qt warns about the missing folder on stderr, once the X connection exists.
    t.start_xvfb(1024, 768, 24)
    del t.env["XDG_RUNTIME_DIR"]
    return t.expect_run("esc", [2])


def case_all_closed(t):
    t.env["QT_QPA_PLATFORM"] = "offscreen"
    return t.expect_run("sigterm", [0, 1, 2])


def stale_socket(t, name):
    """A socket file left behind by a compositor that is gone."""
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.bind(os.path.join(t.runtime, name))
    s.close()


# Qt aborted with 134 and four lines.
def case_wayland_none(t):
    t.env["QT_QPA_PLATFORM"] = "wayland"
    return t.expect_end(1, "velkor: cannot connect to Wayland display 'wayland-0'")


def case_wayland_stale(t):
    stale_socket(t, "wayland-stale")
    t.env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="wayland-stale")
    return t.expect_end(1, "velkor: cannot connect to Wayland display 'wayland-stale'")


def case_wayland_session(t):
    # Qt tries Wayland and then X in a Wayland session; neither is there.
    t.env["XDG_SESSION_TYPE"] = "wayland"
    return t.expect_end(1, "velkor: cannot connect to Wayland display 'wayland-0';"
                        " no display (DISPLAY is not set)")


# Showing the window waited for good for Qt's D-Bus thread.
NEVER_SHOWN = ("velkor: the Wayland compositor did not show the window within 5 s"
               " (it may offer no xdg-shell)")


def case_wayland_fullscreen_shell(t):
    # A shell that Qt does not load: Qt's two lines saying so come as it
    # makes the window, once the start checks have passed.
    t.start_weston_shell("fullscreen-shell.so")
    return t.expect_end(1, NEVER_SHOWN, qt_before=2)


def case_wayland_ivi_shell(t):
    t.start_weston_shell("ivi-shell.so")  # shows nothing without its controller
    return t.expect_end(1, NEVER_SHOWN)


def case_tasks_1(t):
    t.start_xvfb(1024, 768, 24)
    t.as_other_user()
    t.limit(resource.RLIMIT_NPROC, 1)
    return t.expect_end(1, THREAD_LINE)


def case_tasks_2(t):
    t.start_xvfb(1024, 768, 24)
    t.as_other_user()
    t.limit(resource.RLIMIT_NPROC, 2)
    return t.expect_end(1, THREAD_LINE)


def case_address_space(t):
    t.start_xvfb(1024, 768, 24)
    t.limit(resource.RLIMIT_AS, 100 * 1000 * 1000)
    return t.expect_end(1, THREAD_LINE)


# With too few descriptors GLib stopped the process (6), the window mapped
# black and ignored Esc (7 and 8 under X11), the Wayland connection broke or
# the window ignored Esc (up to 15 under weston). 10 and 16 are the least
# with which it runs and answers Esc, with a session bus or without (under
# X11 one of them is the refresh grid's timer).
def descriptors_case(limit, wayland=False):
    def case(t):
        t.start_weston() if wayland else t.start_xvfb(1024, 768, 24)
        t.limit(resource.RLIMIT_NOFILE, limit)
        if limit >= (16 if wayland else 10):
            return t.expect_run("esc")
        return t.expect_end(1, "velkor: too few file descriptors: %s needs %d (ulimit -n is %d)"
                            % ("Wayland" if wayland else "X11", 16 if wayland else 10, limit))
    return case


case_descriptors_6, case_descriptors_9, case_descriptors_10 = (
    descriptors_case(n) for n in (6, 9, 10))
case_descriptors_wayland_15, case_descriptors_wayland_16 = (
    descriptors_case(n, wayland=True) for n in (15, 16))


def case_address_space_108(t):
    """The shared image cannot be mapped, so the window stays black; Qt
    warned at every frame, ~430 lines a second."""
    t.start_xvfb(1024, 768, 24)
    t.limit(resource.RLIMIT_AS, 108 * 1000 * 1000)
    return t.expect_run("sigterm", most_lines=12)


def scale_case(value):
    def case(t):
        """Qt 6 takes the factor and shows no window; it is dropped with a line."""
        t.start_xvfb(1024, 768, 24)
        t.env["QT_SCALE_FACTOR"] = value
        return t.expect_run("esc", said="velkor: QT_SCALE_FACTOR=%s is not a usable scale"
                            " factor; it is ignored" % value)
    return case


case_scale_0, case_scale_minus_1, case_scale_nan, case_scale_inf = (
    scale_case(v) for v in ("0", "-1", "nan", "inf"))
case_scale_1e_9, case_scale_1e300 = scale_case("1e-9"), scale_case("1e300")


def case_one_free_client(t):
    """An X server with room for one more client: the display check held it
    while Qt connected, and Qt aborted."""
    t.start_xvfb(1024, 768, 24)
    name = ":%d" % t.session.display
    held = []
    try:
        while True:
            try:
                held.append(xsession.display.Display(name))
            except (xsession.error.DisplayError, xsession.error.ConnectionClosedError, OSError):
                break
        held.pop().close()
        # No room for xdotool's client: ended by SIGTERM.
        result = t.expect_run("sigterm")
        return "%s, beside %d other clients" % (result, len(held) + 1)
    finally:
        for d in held:
            d.close()


class ResettingServer(xsession.XSession):
    """Xvfb as a kiosk runs it: without -noreset, so that it resets whenever
    its last client leaves, and with no client of the harness's own, which
    would hold it up."""

    def start_server(self):
        self.xvfb, self.display = xsession.start_xvfb(640, 480, 24,
                                                      stderr=self.log_file("xvfb.log"),
                                                      noreset=False)


def case_resetting_servers(t, servers=8, starts=8):
    """Eight starts at once on each of eight fresh servers: each display
    check once left its server without a client before Qt connected, and
    then a start aborted or could not open the display, 1 to 15 of the 64
    in every run."""
    sessions = [ResettingServer("reset-%d" % i, None) for i in range(servers)]
    procs = []
    try:
        for s in sessions:
            s.start_server()
        for s in sessions:
            env = dict(t.env, DISPLAY=":%d" % s.display)
            procs += [(s, subprocess.Popen([t.program], env=env, stdin=subprocess.DEVNULL,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE))
                      for _ in range(starts)]
        # No client of the test's own meanwhile: it would hold a server up.
        time.sleep(5)
        ended = [p for _, p in procs if not running(p)]
        if ended:
            t.err = ended[0].stderr.read()
            raise Failure("%d of %d starts ended by themselves, the first with %s"
                          % (len(ended), len(procs), status_text(ended[0].returncode)))
        for s in sessions:
            shown = 0
            for _ in xsession.deadline_loop(20, 0.2):
                shown = len(s.run(["xdotool", "search", "--onlyvisible", "--name", "^Form1$"],
                                  check=False).split())
                if shown == starts:
                    break
            if shown != starts:
                raise Failure("only %d of %d windows showed on :%d" % (shown, starts, s.display))
        for _, p in procs:
            p.send_signal(signal.SIGTERM)
        statuses = {status_text(p.wait(timeout=5)) for _, p in procs}
        if statuses != {"0"}:
            raise Failure("statuses after SIGTERM: %s" % sorted(statuses))
        return "%d starts at once on %d resetting servers: every window showed" % (
            len(procs), servers)
    finally:
        for _, p in procs:
            if running(p):
                p.kill()
                p.wait()
        for s in sessions:
            s.stop()


CASES = {name[len("case_"):].replace("_", "-"): fn
         for name, fn in globals().items() if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("case", choices=sorted(CASES))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="velkor-start-") as work:
        t = Start(args.program, work)
        try:
            print("PASS (%s): %s" % (args.case, CASES[args.case](t)))
            return 0
        except Failure as e:
            print("FAIL (%s): %s" % (args.case, e))
            for line in t.err.decode(errors="replace").splitlines()[:20]:
                print("  stderr: %s" % line)
            return 1
        finally:
            t.stop()


if __name__ == "__main__":
    sys.exit(main())
