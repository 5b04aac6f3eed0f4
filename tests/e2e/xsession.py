"""A private X server for one test: Xvfb on a free display, optionally a window
manager, the program under test, real input through xdotool and screenshots
through xwd. Every wait has a deadline, and stop() ends everything that was
started here, by process id, whatever state the test left it in.
"""

import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

import xcursor
import xwd

WIDTH, HEIGHT = 1920, 1080


class Failure(Exception):
    """What the test saw that it did not expect."""


def deadline_loop(seconds, step=0.02):
    """Yields until the time is up, sleeping a little between rounds."""
    end = time.monotonic() + seconds
    first = True
    while first or time.monotonic() < end:
        if not first:
            time.sleep(step)
        first = False
        yield


class XSession:
    def __init__(self, name, artifacts, width=WIDTH, height=HEIGHT):
        self.name = name
        self.artifacts = artifacts
        self.width, self.height = width, height
        self.display = None
        self.xvfb = None
        self.wm = None
        self.program = None
        self.window = None
        self.tmp = tempfile.mkdtemp(prefix="velkor-e2e-")
        self.logs = []
        self.shots = []  # (label, Shot), kept for the report of a failure

    # --- processes -------------------------------------------------------

    def start_server(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL,
            stderr=self._log_file("xvfb.log"))
        os.close(write_fd)
        text = b""
        end = time.monotonic() + 15
        while not text.endswith(b"\n"):
            left = end - time.monotonic()
            if left <= 0 or self.xvfb.poll() is not None:
                os.close(read_fd)
                raise Failure("Xvfb gave no display number (exit %s): %s"
                              % (self.xvfb.poll(), self._log("xvfb.log")))
            ready, _, _ = select.select([read_fd], [], [], left)
            if ready:
                part = os.read(read_fd, 64)
                if not part:
                    break
                text += part
        os.close(read_fd)
        self.display = int(text.strip())

    def env(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("QT_") and k not in ("WAYLAND_DISPLAY", "XAUTHORITY")}
        env["DISPLAY"] = ":%d" % self.display
        env["XDG_RUNTIME_DIR"] = self.tmp
        return env

    def start_window_manager(self):
        """Starts openbox and waits until it has announced itself on the root window."""
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(),
                                   stdout=subprocess.DEVNULL,
                                   stderr=self._log_file("openbox.log"))
        for _ in deadline_loop(10, 0.05):
            out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
            if "window id" in out:
                return
            if self.wm.poll() is not None:
                break
        raise Failure("openbox did not come up: %s" % self._log("openbox.log"))

    def start_program(self, path):
        """Starts the program; returns as soon as its window is mapped."""
        self.program = subprocess.Popen(
            [path], env=self.env(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=self._log_file("velkor.log"))
        for _ in deadline_loop(15):
            out = self.run(["xdotool", "search", "--onlyvisible", "--name", "^Form1$"],
                           check=False).split()
            if out:
                self.window = int(out[0])
                return self.window
            if self.program.poll() is not None:
                break
        raise Failure("no window of the program appeared (exit %s): %s"
                      % (self.program.poll(), self._log("velkor.log")))

    def wait_exit(self, seconds):
        """The program's exit status, or None if it is still running after the time."""
        try:
            return self.program.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    @staticmethod
    def _end(proc):
        if proc is None or proc.poll() is not None:
            return
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=3)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(timeout=3)

    def stop_program(self):
        self._end(self.program)
        self.program = self.window = None

    def stop(self):
        for proc in (self.program, self.wm, self.xvfb):
            self._end(proc)
        for f in self.logs:
            f.close()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def _log_file(self, name):
        f = open(os.path.join(self.tmp, name), "ab")
        self.logs.append(f)
        return f

    def _log(self, name):
        try:
            with open(os.path.join(self.tmp, name), "rb") as f:
                return f.read()[-2000:].decode(errors="replace").strip() or "(empty log)"
        except OSError:
            return "(no log)"

    def program_log(self):
        return self._log("velkor.log")

    # --- X tools ---------------------------------------------------------

    def run(self, argv, check=True, timeout=10):
        try:
            done = subprocess.run(argv, env=self.env(), capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("%s took more than %d s" % (" ".join(argv), timeout))
        if check and done.returncode != 0:
            raise Failure("%s failed (%d): %s" % (" ".join(argv), done.returncode,
                                                  done.stderr.decode(errors="replace")))
        return done.stdout.decode(errors="replace")

    def keys(self, *names, delay_ms=15):
        self.run(["xdotool", "key", "--delay", str(delay_ms)] + list(names))

    def move(self, x, y):
        self.run(["xdotool", "mousemove", str(x), str(y)])

    def press(self, button):
        self.run(["xdotool", "mousedown", str(button)])

    def release(self, button):
        self.run(["xdotool", "mouseup", str(button)])

    def click(self, button=1, repeat=1):
        self.run(["xdotool", "click", "--repeat", str(repeat), "--delay", "60", str(button)])

    def shot(self, label=None):
        data = subprocess.run(["xwd", "-root", "-silent"], env=self.env(),
                              capture_output=True, timeout=10)
        if data.returncode != 0:
            raise Failure("xwd failed: %s" % data.stderr.decode(errors="replace"))
        s = xwd.parse(data.stdout)
        if label:
            self.shots = [(l, x) for l, x in self.shots if l != label][-7:] + [(label, s)]
        return s

    def cursor(self):
        return xcursor.current_cursor(self.display)

    def wait_for(self, what, test, seconds=5.0, label=None):
        """Screenshots until test(shot) is true; the last shot on time-out."""
        last = None
        for _ in deadline_loop(seconds, 0.05):
            last = self.shot(label)
            if test(last):
                return last
        raise Failure("timed out after %.1f s waiting for %s" % (seconds, what))

    def save_shots(self):
        """Writes the kept screenshots as PNG files; returns their paths."""
        os.makedirs(self.artifacts, exist_ok=True)
        paths = []
        for i, (label, s) in enumerate(self.shots):
            path = os.path.join(self.artifacts, "%s-%d-%s.png" % (self.name, i, label))
            s.save_png(path)
            paths.append(path)
        return paths
