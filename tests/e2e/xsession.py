"""A private X server for one test: Xvfb on a free display, optionally a window
manager, the program under test, real input through xdotool, and the
harness's own X connection (python3-xlib) for screenshots, the pointer's
image and the program's windows. Every wait has a deadline, and stop() ends
everything that was started here, by process id, whatever state the test
left it in.

start_xvfb() is the one starter of an X server for the tests and the
benchmarks; run as a program, this file runs a command on one.
"""

import argparse
import os
import pwd
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display, error
from Xlib.protocol import event

import shot as shots
import xcursor

WIDTH, HEIGHT = 1920, 1080


class Failure(Exception):
    """What the test saw that it did not expect."""


class Skip(Exception):
    """What this machine lacks for a test that then does not run."""


def deadline_loop(seconds, step=0.02):
    """Yields until the time is up, sleeping a little between rounds."""
    end = time.monotonic() + seconds
    first = True
    while first or time.monotonic() < end:
        if not first:
            time.sleep(step)
        first = False
        yield


def running(proc):
    """Whether a process started here still runs; one that ended is reaped."""
    return proc is not None and proc.poll() is None


def start_xvfb(width=WIDTH, height=HEIGHT, depth=24, stderr=subprocess.DEVNULL,
               noreset=True):
    """Starts a private Xvfb on a display number that it picks itself; returns
    the process and that number once the server takes clients. The tests and
    the benchmarks start every X server of theirs here.

    Without -noreset the server resets whenever its last client leaves, and
    drops whoever connects meanwhile: a program that checks the display by
    connecting and leaving would make the next connection, its own or the
    harness's, fail now and then."""
    return start_x_server(["Xvfb", "-screen", "0", "%dx%dx%d" % (width, height, depth),
                           "-nolisten", "tcp"] + (["-noreset"] if noreset else []), stderr)


def start_x_server(command, stderr=subprocess.DEVNULL):
    """Starts the X server of command (Xvfb, or Xorg for the benchmarks' refresh
    rates) on a display number that it picks itself (-displayfd); returns the
    process and that number once the server takes clients."""
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(
        command[:1] + ["-displayfd", str(write_fd)] + command[1:],
        pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=stderr)
    os.close(write_fd)
    text = b""
    end = time.monotonic() + 15
    try:
        while not text.endswith(b"\n"):
            left = end - time.monotonic()
            if left <= 0 or server.poll() is not None:
                break
            ready, _, _ = select.select([read_fd], [], [], left)
            if ready:
                part = os.read(read_fd, 64)
                if not part:
                    break
                text += part
    finally:
        os.close(read_fd)
    if not text.strip().isdigit():
        server.kill()
        raise Failure("%s gave no display number (exit %s)" % (command[0], server.wait()))
    return server, int(text)


class XSession:
    def __init__(self, name, artifacts, width=WIDTH, height=HEIGHT, depth=24):
        self.name = name
        self.artifacts = artifacts
        self.width, self.height, self.depth = width, height, depth
        self.display = None
        self.x = None  # the harness's own connection
        self.xvfb = None
        self.wm = None
        self.program = None
        self.window = None
        self.user = None  # (uid, gid) that the session's programs run as, or None: ours
        self.tmp = tempfile.mkdtemp(prefix="velkor-e2e-")
        self.logs = []
        self.shots = []  # (label, Shot), kept for the report of a failure

    # --- processes -------------------------------------------------------

    def start_server(self):
        """Starts Xvfb and returns once the harness's own client is connected;
        the connection is held open, so that no test sees the server reset."""
        try:
            self.xvfb, self.display = start_xvfb(self.width, self.height, self.depth,
                                                 stderr=self.log_file("xvfb.log"))
        except Failure as e:
            raise Failure("%s: %s" % (e, self._log("xvfb.log")))
        last = None
        for _ in deadline_loop(15, 0.05):
            try:
                self.x = display.Display(":%d" % self.display)
                return
            except (error.DisplayError, error.ConnectionClosedError, OSError) as e:
                last = e
            if self.xvfb.poll() is not None:
                break
        raise Failure("Xvfb on :%d took no client (exit %s): %s; %s"
                      % (self.display, self.xvfb.poll(), last, self._log("xvfb.log")))

    def env(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("QT_") and k not in ("WAYLAND_DISPLAY", "XAUTHORITY")}
        if self.display is not None:  # none in a session with no X server
            env["DISPLAY"] = ":%d" % self.display
        env["XDG_RUNTIME_DIR"] = self.tmp
        return env

    def start_window_manager(self):
        """Starts openbox and returns once it shows the windows that are mapped.

        Openbox announces itself on the root window before it handles
        requests to map a window, and one that is mapped in between is never
        shown: a program started then keeps an unmapped window for good. So
        a window of the harness's own is mapped, again until openbox shows
        it, and destroyed once it does."""
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(),
                                   stdout=subprocess.DEVNULL,
                                   stderr=self.log_file("openbox.log"))
        root = self.x.screen().root
        probe = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        probe.set_wm_name("harness probe")
        try:
            for _ in deadline_loop(10, 0.1):
                if self._managed(probe) and probe.get_attributes().map_state == X.IsViewable:
                    break
                if self.wm.poll() is not None:
                    raise Failure("openbox ended (exit %s): %s"
                                  % (self.wm.poll(), self._log("openbox.log")))
                probe.map()
                self.x.sync()
            else:
                raise Failure("openbox did not show a window in 10 s: %s"
                              % self._log("openbox.log"))
        finally:
            probe.destroy()
            self.x.sync()
        for _ in deadline_loop(10, 0.05):
            if not self._managed(probe):
                return
        raise Failure("openbox still lists a destroyed window: %s" % self._log("openbox.log"))

    def wait_window_manager_announced(self, name):
        """Waits until the window manager started as self.wm sets
        _NET_SUPPORTING_WM_CHECK on the root window."""
        for _ in deadline_loop(10, 0.05):
            out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
            if "window id" in out:
                return
            if self.wm.poll() is not None:
                break
        raise Failure("%s did not come up: %s" % (name, self._log(name + ".log")))

    def _managed(self, window):
        """Whether the window manager lists the window among its clients."""
        clients = self.x.screen().root.get_full_property(
            self.x.intern_atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
        return clients is not None and window.id in clients.value

    def as_plain_user(self, refuser):
        """For a program that refuses root (refuser: sway, XScreenSaver): when
        the harness is root, the session's programs run as nobody, whose
        folder the session's own becomes."""
        if os.geteuid() != 0:
            return
        try:
            nobody = pwd.getpwnam("nobody")
        except KeyError:
            raise Skip("running as root, and there is no user nobody to run %s as" % refuser)
        self.user = (nobody.pw_uid, nobody.pw_gid)
        os.chown(self.tmp, *self.user)

    def user_program(self, path):
        """The program as the session's user may run it wherever the build
        lies: a copy in the session's folder."""
        if self.user is None:
            return path
        path = shutil.copy(path, os.path.join(self.tmp, "velkor"))
        os.chmod(path, 0o755)
        return path

    def _as_user(self):
        """Popen's arguments for a process of the session's user."""
        args = {"env": self.env(), "cwd": self.tmp}
        if self.user is not None:
            args.update(user=self.user[0], group=self.user[1], extra_groups=[])
        return args

    def spawn(self, argv, log):
        """Starts a process of the session's user, its output in the log."""
        return subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=self.log_file(log), **self._as_user())

    def start_program(self, path, *args):
        """Starts the program; returns its window, Form1, as soon as it is mapped."""
        self.program = subprocess.Popen(
            [path, *args], env=self.env(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=self.log_file("velkor.log"))
        self.window = self.wait_window(self.program, 15, "Form1")
        if self.window is None:
            raise Failure("no window of the program appeared (exit %s): %s"
                          % (self.program.poll(), self._log("velkor.log")))
        return self.window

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
        self._end(self.program)
        self._end(self.wm)
        if self.x is not None:
            try:
                self.x.close()
            except (error.ConnectionClosedError, OSError):
                pass
            self.x = None
        self._end(self.xvfb)
        for f in self.logs:
            f.close()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def log_file(self, name):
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

    # --- the program's windows -------------------------------------------

    def windows_of(self, pid):
        """Every window on the display whose _NET_WM_PID is pid."""
        pid_atom = self.x.intern_atom("_NET_WM_PID")
        found, todo = [], [self.x.screen().root]
        while todo:
            parent = todo.pop()
            try:
                children = parent.query_tree().children
            except error.BadWindow:
                continue  # gone meanwhile
            for w in children:
                try:
                    prop = w.get_full_property(pid_atom, Xatom.CARDINAL)
                except error.BadWindow:
                    continue
                if prop is not None and list(prop.value) == [pid]:
                    found.append(w)
                todo.append(w)
        return found

    def viewable_windows_of(self, pid):
        shown = []
        for w in self.windows_of(pid):
            try:
                if w.get_attributes().map_state == X.IsViewable:
                    shown.append(w)
            except error.BadWindow:
                pass
        return shown

    def _name(self, w):
        prop = w.get_full_property(self.x.intern_atom("_NET_WM_NAME"),
                                   self.x.intern_atom("UTF8_STRING"))
        if prop is None:
            prop = w.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
        value = prop.value if prop is not None else b""
        return value.decode(errors="replace") if isinstance(value, bytes) else str(value)

    def wait_window(self, proc, seconds, name=None):
        """The id of a viewable window of the process (with that name, if one
        is given), once there is one, or None when the process ends first or
        the time is up."""
        for _ in deadline_loop(seconds, 0.02):
            for w in self.viewable_windows_of(proc.pid):
                try:
                    if name is None or self._name(w) == name:
                        return w.id
                except error.BadWindow:
                    pass
            if proc.poll() is not None:
                break
        return None

    def close_windows(self, pid):
        """Asks each viewable window of pid to close, as a window manager does:
        a WM_DELETE_WINDOW message of WM_PROTOCOLS. Returns how many were asked."""
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        errors = []
        windows = self.viewable_windows_of(pid)
        for w in windows:
            message = event.ClientMessage(window=w, client_type=protocols,
                                          data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            w.send_event(message, event_mask=X.NoEventMask,
                         onerror=lambda e, *_: errors.append(e))
        # The round trip makes sure that the server has the messages, or has
        # told of an error, before the clock starts.
        self.x.sync()
        if errors:
            raise Failure("sending WM_DELETE_WINDOW failed: %s" % errors)
        return len(windows)

    # --- X tools ---------------------------------------------------------

    def open_xlogo(self):
        """Starts xlogo, another window beside the program's; returns its
        process and window once it shows."""
        proc = subprocess.Popen(["xlogo"], env=self.env(), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        # By its class: mutter 48 draws each frame in a client of its own,
        # mutter-x11-frames, and names the frame as the window it frames.
        for _ in deadline_loop(10, 0.05):
            found = self.run(["xdotool", "search", "--onlyvisible", "--classname", "^xlogo$"],
                             check=False).split()
            if found:
                return proc, int(found[0])
        proc.kill()
        raise Failure("xlogo's window did not appear")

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
        screen = self.x.screen()
        # The root's size now, which xrandr may have changed since the connection began.
        geometry = screen.root.get_geometry()
        width, height = geometry.width, geometry.height
        reply = screen.root.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
        visual = next(v for d in screen.allowed_depths for v in d.visuals
                      if v.visual_id == screen.root_visual)
        s = shots.from_x_image(reply, width, height,
                               self.x.display.info.image_byte_order == X.LSBFirst,
                               (visual.red_mask, visual.green_mask, visual.blue_mask))
        return self.keep_shot(label, s)

    def keep_shot(self, label, s):
        """Keeps the latest shot of each label, eight at most, for the report
        of a failure; returns the shot."""
        if label:
            self.shots = [(l, x) for l, x in self.shots if l != label][-7:] + [(label, s)]
        return s

    def cursor(self):
        return xcursor.current_cursor(self.x)

    def focused(self):
        """The window with the input focus, 0 while the focus is on no window (xdotool
        fails then: the focus is PointerRoot for a moment while a window manager passes
        it on)."""
        out = self.run(["xdotool", "getwindowfocus"], check=False).split()
        return int(out[0]) if out and out[0].isdigit() else 0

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


def main(argv):
    """xsession.py [--screen WIDTHxHEIGHTxDEPTH] -- COMMAND...

    Runs COMMAND on a private Xvfb, as the tests give it to the program
    (DISPLAY set, no Qt or Wayland settings), and ends the server after it;
    exits with COMMAND's status. The benchmarks' shell scripts run here."""
    parser = argparse.ArgumentParser(description="Runs a command on a private Xvfb.")
    parser.add_argument("--screen", default="%dx%dx24" % (WIDTH, HEIGHT))
    parser.add_argument("command", nargs="+")
    args = parser.parse_args(argv)
    width, height, depth = (int(v) for v in args.screen.split("x"))
    with XSession("run", None, width, height, depth) as s:
        s.start_server()
        return subprocess.call(args.command, env=s.env())


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
