"""A private sway for one test: its headless backend with outputs side by
side at the sizes in pixels and the scales given, at the refresh rate given
(in Hz as sway's modes write it, "62.5"; sway's own when none), no input
devices but wtype's virtual keyboard, and grim's screenshots of one output.
Sway refuses root, so when the harness is root, sway, its tools and the
program run as nobody, with the session's folder as their home and runtime
folder and a copy of the program in it. stop() ends the program and sway.
"""

import glob
import io
import json
import os
import shutil
import subprocess

from PIL import Image

import shot as shots
import xsession
from xsession import Failure, Skip, deadline_loop


class SwaySession(xsession.XSession):
    def __init__(self, name, artifacts, outputs, hz=None):
        super().__init__(name, artifacts)
        self.outputs = outputs  # (width, height, scale) of each
        self.hz = hz
        self.sway = None

    def start_server(self):
        """Sway with both outputs configured; returns once its IPC answers
        with both outputs at their scales."""
        missing = [t for t in ("sway", "swaymsg", "grim", "wtype") if shutil.which(t) is None]
        if missing:
            raise Skip("%s not found; scripts/install-deps.sh --tests installs them"
                       % ", ".join(missing))
        self.as_plain_user("sway")
        config = os.path.join(self.tmp, "sway.config")
        with open(config, "w") as f:
            f.write("xwayland disable\n")
            x = 0
            rate = "@%sHz" % self.hz if self.hz else ""
            for i, (width, height, scale) in enumerate(self.outputs):
                f.write("output HEADLESS-%d mode %dx%d%s position %d 0 scale %d\n"
                        % (i + 1, width, height, rate, x, scale))
                x += width // scale
        self.sway = self.spawn(["sway", "--config", config], "sway.log")
        for _ in deadline_loop(15, 0.05):
            if self.sway.poll() is not None:
                break
            if "SWAYSOCK" in self.env():
                out = self.run(["swaymsg", "--raw", "-t", "get_outputs"], check=False)
                # By name: sway 1.7 lists the outputs in order, 1.10 the other way round.
                try:
                    scales = {o["name"]: o["scale"] for o in json.loads(out)}
                except ValueError:
                    continue
                if scales == {"HEADLESS-%d" % (i + 1): scale
                              for i, (_, _, scale) in enumerate(self.outputs)}:
                    return
        raise Failure("sway did not come up (exit %s): %s"
                      % (self.sway.poll(), self._log("sway.log")))

    def env(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "WLR_", "SWAY")) and k not in
               ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY")}
        env.update(XDG_RUNTIME_DIR=self.tmp, HOME=self.tmp,
                   WLR_BACKENDS="headless", WLR_HEADLESS_OUTPUTS=str(len(self.outputs)),
                   WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman",
                   QT_QPA_PLATFORM="wayland")
        # Sway's sockets, once it has made them, for its tools and clients.
        for name, pattern in (("SWAYSOCK", "sway-ipc.*.sock"), ("WAYLAND_DISPLAY", "wayland-?")):
            found = glob.glob(os.path.join(self.tmp, pattern))
            if found:
                env[name] = found[0]
        return env

    def run(self, argv, check=True, timeout=10):
        return self._output(argv, check, timeout).decode(errors="replace")

    def _output(self, argv, check=True, timeout=10):
        try:
            done = subprocess.run(argv, capture_output=True, timeout=timeout,
                                  **self._as_user())
        except subprocess.TimeoutExpired:
            raise Failure("%s took more than %d s" % (" ".join(argv), timeout))
        if check and done.returncode != 0:
            raise Failure("%s failed (%d): %s" % (" ".join(argv), done.returncode,
                                                  done.stderr.decode(errors="replace")))
        return done.stdout

    def start_program(self, path):
        """Starts the program on the output that sway has focused."""
        self.program = self.spawn([self.user_program(path)], "velkor.log")

    def focus_output(self, name):
        self.run(["swaymsg", "focus", "output", name])

    def keys(self, *names):
        """Each key pressed and released on a virtual keyboard that wtype
        makes anew each time: the pause lets the program take it up first."""
        argv = ["wtype", "-s", "300"]
        for n in names:
            argv += ["-k", n, "-s", "50"]
        self.run(argv)

    def shot(self, label=None, output="HEADLESS-2"):
        """One output's pixels, from grim."""
        png = self._output(["grim", "-o", output, "-"])
        return self.keep_shot(label, shots.Shot(Image.open(io.BytesIO(png))))

    def stop(self):
        self._end(self.program)
        self._end(self.sway)
        super().stop()
