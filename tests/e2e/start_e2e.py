#!/usr/bin/env python3
"""The real program started in one unfriendly environment, and how it ends:

    start_e2e.py --program build/velkor CASE

Where nothing can be shown, the program must leave at once with its status
and one line on stderr, never hang, abort or dump core. With standard
streams closed it must run as usual and end with 0 when asked to. Every run
is bounded by a timeout, so a hang fails the test.
"""

import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import xsession  # noqa: E402
from xsession import Failure, running  # noqa: E402

USAGE = "Usage: velkor [-h | --help] [-V | --version] [Qt options]"


def status_text(status):
    return "signal %s" % signal.Signals(-status).name if status < 0 else str(status)


class Start:
    """One case: the program, a private runtime folder, and an X server when
    the case starts one."""

    def __init__(self, program, work):
        self.program = program
        self.session = None
        self.err = b""
        # Qt's warning about a missing runtime folder is not what is tested
        # here; only the cases that start an X server have a display.
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                                 "QT_QPA_PLATFORM")}
        self.env["XDG_RUNTIME_DIR"] = runtime

    def start_xvfb(self, width, height, depth):
        self.session = xsession.XSession("start", None, width, height, depth)
        self.session.start_server()
        self.env["DISPLAY"] = ":%d" % self.session.display

    def stop(self):
        if self.session:
            self.session.stop()

    def expect_end(self, want_status, want_line, *args):
        """Runs the program to its end and checks its status and the line it
        printed: the first on stdout when expected there ("stdout:..."), else
        the last on stderr."""
        try:
            done = subprocess.run([self.program] + list(args), env=self.env,
                                  stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
        except subprocess.TimeoutExpired as e:
            self.err = e.stderr or b""
            raise Failure("still running after 10 s")
        self.err = done.stderr
        out = done.stdout.decode(errors="replace")
        err = done.stderr.decode(errors="replace")
        if done.returncode != want_status:
            raise Failure("exit status %s, expected %d" % (status_text(done.returncode),
                                                            want_status))
        if want_line.startswith("stdout:"):
            want_line = want_line[len("stdout:"):]
            got = (out.splitlines() or [""])[0]
            if err:
                raise Failure("unexpected stderr")
        else:
            got = (err.splitlines() or [""])[-1]
            if out:
                raise Failure("unexpected stdout: %s" % "\n".join(out.splitlines()[:3]))
        if got != want_line:
            raise Failure("printed '%s', expected '%s'" % (got, want_line))
        # Qt may say a word of its own first, but nothing like a flood.
        lines = done.stderr.count(b"\n")
        if lines > 4:
            raise Failure("%d lines on stderr" % lines)
        return "status %d, '%s'" % (done.returncode, got)

    def expect_run(self, end, closed):
        """Starts the program in a session of its own with the standard
        streams in closed closed, checks that it keeps running (with a
        window, on X), then ends it by end."""
        proc = subprocess.Popen([self.program], env=self.env, start_new_session=True,
                                preexec_fn=lambda: [os.close(fd) for fd in closed])
        try:
            if self.session:
                if self.session.wait_window(proc, 10) is None:
                    raise Failure("no window appeared (exit %s)" % proc.poll())
                time.sleep(0.3)
            else:
                time.sleep(1)
            if not running(proc):
                raise Failure("velkor stopped by itself (exit %s)" % status_text(proc.poll()))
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
            return "ran, ended by %s with status 0" % end
        finally:
            if running(proc):
                proc.kill()
                proc.wait()


def case_help(t):
    return t.expect_end(0, "stdout:" + USAGE, "--help")


def case_version(t):
    return t.expect_end(0, "stdout:velkor 1.0", "--version")


def case_bogus(t):
    return t.expect_end(2, "velkor: unknown option '--bogus' (try --help)", "--bogus")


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
