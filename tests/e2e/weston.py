"""A private Wayland desktop for one test: weston runs inside its own Xvfb
with the X11 backend, its output exactly as large as the X screen, so a
screenshot of the X root is a picture of the output and xdotool's input
reaches weston, which passes it to the program, a Wayland client through
Qt's wayland platform. stop() ends the program, weston and Xvfb, in that
order. A headless session has weston's headless backend and no Xvfb, so
no input and no screenshots: the benchmarks' weston with no display.
"""

import os
import subprocess

import xsession
from xsession import Failure, deadline_loop

SOCKET = "wayland-velkor"  # inside the session's own runtime folder


class WestonSession(xsession.XSession):
    def __init__(self, name, artifacts, headless=False, shell=None):
        super().__init__(name, artifacts)
        self.headless = headless
        self.shell = shell  # another shell than weston's desktop, as "ivi-shell.so"
        self.weston = None

    def start_server(self):
        """Xvfb, then weston on it (or weston alone, headless); returns once
        weston takes clients."""
        if self.headless:
            self.start_weston(self.width, self.height, 1, lambda: True)
            return
        super().start_server()
        self.start_weston(self.width, self.height, 1, self._output_window)

    def start_weston(self, output_width, output_height, outputs, ready, ini=""):
        """Weston on the session's Xvfb (or headless, with one output), with
        that many outputs of that size, or, with no size, as the [output]
        sections in ini say (the size given on the command line overrides
        theirs); returns once its socket is there and ready() holds."""
        # The runtime folder is the session's private 0700 temporary folder,
        # which weston insists on. The pixel renderer needs no GL. Without
        # the fades the first frame shows in full at once.
        config = os.path.join(self.tmp, "weston.ini")
        with open(config, "w") as f:
            f.write("[shell]\nstartup-animation=none\nanimation=none\n"
                    "close-animation=none\nfocus-animation=none\n" + ini)
        backend = (["--backend=headless-backend.so"] if self.headless else
                   ["--backend=x11-backend.so", "--output-count=%d" % outputs])
        if self.shell:
            backend.append("--shell=" + self.shell)
        self.weston = subprocess.Popen(
            ["weston", "--config=" + config, *backend, "--use-pixman", "--socket=" + SOCKET,
             "--idle-time=0"]
            + (["--width=%d" % output_width, "--height=%d" % output_height]
               if output_width else []),
            env=self.env(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=self.log_file("weston.log"))
        socket = os.path.join(self.tmp, SOCKET)
        for _ in deadline_loop(15, 0.05):
            if os.path.exists(socket) and ready():
                return
            if self.weston.poll() is not None:
                break
        raise Failure("weston did not come up (exit %s): %s"
                      % (self.weston.poll(), self._log("weston.log")))

    def _output_window(self):
        """Whether weston's window on the X screen is mapped."""
        out = self.run(["xwininfo", "-root", "-children"], check=False)
        return "%dx%d+0+0" % (self.width, self.height) in out

    def wayland_env(self):
        env = self.env()
        env.pop("DISPLAY", None)  # no way back to X11: the program must speak Wayland
        env["WAYLAND_DISPLAY"] = SOCKET
        env["QT_QPA_PLATFORM"] = "wayland"
        return env

    def start_program(self, path, extra_env=None):
        """Starts the program on weston, with extra_env besides; returns once
        its strip reaches the output's top right corner and its banner the
        bottom left one (the pointer's image may cover either other corner)."""
        self.program = subprocess.Popen(
            [path], env={**self.wayland_env(), **(extra_env or {})}, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=self.log_file("velkor.log"))
        for _ in deadline_loop(15, 0.05):
            shot = self.shot("start")
            bottom = shot.pixel(0, self.height - 1)
            if (shot.row_is(0, (255, 128, 0), self.width // 2) and bottom != (0, 0, 0)
                    and shot.row_is(self.height - 1, bottom, 0, self.width // 2)):
                return
            if self.program.poll() is not None:
                break
        raise Failure("the program showed nothing on weston (exit %s): %s\nweston: %s"
                      % (self.program.poll(), self._log("velkor.log"),
                         self._log("weston.log")))

    def stop(self):
        self._end(self.program)
        self._end(self.weston)
        super().stop()
