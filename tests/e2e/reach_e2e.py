#!/usr/bin/env python3
"""End-to-end cases of a window that must stay within the user's reach: it
starts on the monitor with the pointer (X11 split into two monitors, weston
with two outputs), a minimised one comes back through Alt+Tab and the
taskbar under xfwm4, and a window manager that starts after it gives it the
keyboard, under weston a window that loses its output covers another, and
under weston and sway one on an output of another scale than the first one
is clean, and under sway also after a move to the other output and back;
under mutter on Wayland, a window that goes with its workspace and comes
back stays on its monitor.

    reach_e2e.py --program build/velkor --artifacts DIR CASE

The cases run through run_e2e.py's driver; they need xrandr, openbox, xfwm4
with dbus-daemon, xlogo, weston and mutter; the sway cases sway, grim and
wtype, and are skipped without them.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import run_e2e  # noqa: E402
import screen_e2e  # noqa: E402
import sway  # noqa: E402
import weston  # noqa: E402
import xsession  # noqa: E402
from Xlib import X  # noqa: E402
from Xlib.protocol import event as xevent  # noqa: E402
from run_e2e import (GREY, LABEL_ROWS, ORANGE, WHITE, check, quit_with_escape,  # noqa: E402
                     wait_ready)
from xsession import Failure, deadline_loop  # noqa: E402

# Two monitors side by side, each 1280x1024.
MONITOR_W, MONITOR_H = 1280, 1024


def net_wm_state(session):
    return session.run(["xprop", "-id", str(session.window), "_NET_WM_STATE"])


def wm_state(session):
    """The window's ICCCM state, as its window manager set it: Normal or Iconic."""
    out = session.run(["xprop", "-id", str(session.window), "WM_STATE"], check=False)
    for line in out.splitlines():
        if "window state:" in line:
            return line.split(":")[1].strip()
    return None


def wait_until(what, test, seconds=5):
    for _ in deadline_loop(seconds, 0.05):
        if test():
            return
    raise Failure("timed out after %d s waiting for %s" % (seconds, what))


def wait_keyboard(session, what):
    """Waits until the program's window has the input focus."""
    wait_until("the keyboard on the window after %s (it is on %#x)" % (what, session.focused()),
               lambda: session.focused() == session.window)


def space_reaches(session, expected, what):
    """Space, typed to whatever has the focus, shows or hides the data line."""
    session.keys("space")
    session.wait_for("the data line %s after %s" % (expected, what),
                     lambda s: run_e2e.strip_state(s) == expected, 5, what.replace(" ", "-"))
    print("  %s: Space reached the window" % what)


# --- minimised under xfwm4 -------------------------------------------------


class XfwmSession(xsession.XSession):
    """Xvfb with xfwm4, Xfce's window manager, which reads its settings from
    xfconf, a D-Bus service: it runs on a session bus of its own."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.bus = None

    def start_bus(self):
        """Starts the session bus; returns its address."""
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                    env=self.env(), stdout=subprocess.PIPE,
                                    stderr=self.log_file("dbus.log"))
        address = self.bus.stdout.readline().decode().strip()
        check(address, "dbus-daemon gave no address: %s" % self._log("dbus.log"))
        return address

    def start_window_manager(self):
        env = self.env()
        env["DBUS_SESSION_BUS_ADDRESS"] = self.start_bus()
        self.wm = subprocess.Popen(["xfwm4", "--compositor=off", "--sm-client-disable"], env=env,
                                   stdout=subprocess.DEVNULL, stderr=self.log_file("xfwm4.log"))
        self.wait_window_manager_announced("xfwm4")

    def stop(self):
        super().stop()
        self._end(self.bus)


def minimise(session):
    """As a window manager's button or key does it: the ICCCM request."""
    session.run(["xdotool", "windowminimize", str(session.window)])
    wait_until("the window minimised", lambda: wm_state(session) == "Iconic")
    check("_NET_WM_STATE_SKIP_TASKBAR" not in net_wm_state(session),
          "minimised, the window is out of the taskbar and Alt+Tab")
    print("  minimised: in the taskbar and Alt+Tab")


def expect_restored(session, what):
    wait_until("the window restored after %s" % what, lambda: wm_state(session) == "Normal")
    wait_keyboard(session, what)
    print("  %s restored it, full screen" % what)
    check("_NET_WM_STATE_FULLSCREEN" in net_wm_state(session), "no longer full screen")


def case_minimise_xfwm4(session, program):
    screen_e2e.need("xfwm4", "dbus-daemon", "xlogo")
    s = session
    s.start_server()
    s.start_window_manager()
    # Alt+Tab cycles from the window with the focus to the next.
    other, _ = s.open_xlogo()
    try:
        s.start_program(program)
        wait_ready(s)
        wait_keyboard(s, "the start")
        # Xfwm4 offers no minimising to a window that skips the taskbar (its
        # _NET_WM_ALLOWED_ACTIONS lack it), so the window keeps its entry.
        wait_until("the window in the taskbar, so that xfwm4 minimises it",
                   lambda: "_NET_WM_STATE_SKIP_TASKBAR" not in net_wm_state(s))

        minimise(s)
        wait_until("the keyboard on xlogo", lambda: s.focused() != s.window)
        for attempt in range(1, 4):
            screen_e2e.press_alt_tab(s)
            try:
                wait_until("Alt+Tab", lambda: wm_state(s) == "Normal", 2)
                break
            except Failure:
                if attempt == 3:
                    raise
        expect_restored(s, "Alt+Tab")
        space_reaches(s, "shown", "Alt+Tab")

        # A taskbar's button activates the window as a pager does.
        minimise(s)
        s.run(["xdotool", "windowactivate", str(s.window)])
        expect_restored(s, "the taskbar")
        space_reaches(s, "hidden", "the taskbar")
    finally:
        screen_e2e.close(other)
    quit_with_escape(s)


# --- a window manager that starts later -----------------------------------


def case_wm_after(session, program):
    screen_e2e.need("openbox")
    s = session
    s.start_server()
    s.start_program(program)
    wait_ready(s)
    s.start_window_manager()
    wait_until("openbox to manage the window", lambda: wm_state(s) == "Normal")
    space_reaches(s, "shown", "openbox started")
    quit_with_escape(s)


# --- two monitors -----------------------------------------------------------


def on_monitor(shot, x0):
    """What is wrong with the window as seen on the monitor at x0: the strip,
    the surface and the banner there, none of the strip on the other one."""
    other = MONITOR_W - x0
    problems = []
    if not all(shot.row_is(y, ORANGE, x0, x0 + MONITOR_W) for y in range(LABEL_ROWS)):
        problems.append("the strip does not span the monitor at x=%d" % x0)
    if ORANGE in set(shot.row(0, other, other + MONITOR_W)):
        problems.append("orange on the other monitor, at x=%d" % other)
    if shot.pixel(x0 + 2, LABEL_ROWS + 2) != GREY:
        problems.append("no drawing area at the monitor's top left")
    face = shot.pixel(x0, MONITOR_H - 1)
    if face in (ORANGE, GREY) or shot.pixel(x0 + MONITOR_W - 1, MONITOR_H - 1) != face:
        problems.append("no banner along the monitor's bottom row")
    return problems


def expect_on_monitor(session, x0, what):
    last = []

    def fits(shot):
        last[:] = on_monitor(shot, x0)
        return not last

    try:
        session.wait_for("the window on the monitor at x=%d" % x0, fits, 10, what)
    except Failure:
        raise Failure("%s: %s" % (what, "; ".join(last)))
    print("  %s: the window covers the monitor at x=%d, and only it" % (what, x0))


class MonitorSession(xsession.XSession):
    """One X screen of two monitors side by side, as RandR reports them."""

    def __init__(self, name, artifacts):
        super().__init__(name, artifacts, 2 * MONITOR_W, MONITOR_H)

    def start_server(self):
        super().start_server()
        geometry = "%d/338x%d/270+%%d+0" % (MONITOR_W, MONITOR_H)
        self.run(["xrandr", "--setmonitor", "left", geometry % 0, "screen"])
        self.run(["xrandr", "--setmonitor", "right", geometry % MONITOR_W, "none"])


def monitor_case(pointer_x, x0, wm):
    def case(session, program):
        screen_e2e.need("xrandr", *(["openbox"] if wm else []))
        session.start_server()
        if wm:
            session.start_window_manager()
        session.move(pointer_x, MONITOR_H // 2)
        session.start_program(program)
        expect_on_monitor(session, x0, "pointer at x=%d%s" % (pointer_x, ", openbox" if wm else ""))
        quit_with_escape(session)
    return case


class TwoOutputsSession(weston.WestonSession):
    """Weston with two outputs side by side, each an X window of the X11
    backend; the X pointer over one of them is weston's pointer on it."""

    def __init__(self, name, artifacts):
        super().__init__(name, artifacts)
        self.width, self.height = 2 * MONITOR_W, MONITOR_H

    def start_server(self):
        xsession.XSession.start_server(self)
        self.start_weston(MONITOR_W, MONITOR_H, 2, lambda: len(self._outputs()) == 2)
        # Both open at 0,0; with no window manager a move is a move.
        self.run(["xdotool", "windowmove", str(self._outputs()["screen1"]), str(MONITOR_W), "0"])

    def _outputs(self):
        """Weston's output windows by output name (they carry only a
        _NET_WM_NAME, which xwininfo shows)."""
        found = {}
        for line in self.run(["xwininfo", "-root", "-children"], check=False).splitlines():
            for name in ("screen0", "screen1"):
                if '"Weston Compositor - %s"' % name in line:
                    found[name] = int(line.split()[0], 16)
        return found

    def start_program(self, path):
        self.program = subprocess.Popen(
            [path], env=self.wayland_env(), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=self.log_file("velkor.log"))


def desktop_on_both(shot):
    """Whether weston's shell has drawn its background on both outputs."""
    return all(shot.pixel(x, MONITOR_H // 2) != (0, 0, 0) for x in (5, MONITOR_W + 5))


def output_case(pointer_x, x0):
    def case(session, program):
        screen_e2e.need("weston")
        session.start_server()
        session.wait_for("weston's desktop on both outputs", desktop_on_both, 10, "desktop")
        # Weston sends a new full-screen window to the output of the view
        # under its pointer, so the pointer moves once the desktop is there.
        for dx in (0, 10, 0):
            session.move(pointer_x + dx, MONITOR_H // 2)
        session.start_program(program)
        expect_on_monitor(session, x0, "weston, pointer at x=%d" % pointer_x)
        quit_with_escape(session, within=3.0)
    return case


class MixedScalesSession(TwoOutputsSession):
    """Weston with two outputs of 1280x1024 pixels side by side, one at
    scale 1 and one at scale 2 (640x512 logical), in the order given."""

    def __init__(self, name, artifacts, scales):
        super().__init__(name, artifacts)
        self.scales = scales

    def start_server(self):
        xsession.XSession.start_server(self)
        ini = "".join("[output]\nname=X%d\nmode=%dx%d\nscale=%d\n"
                      % (i + 1, MONITOR_W // s, MONITOR_H // s, s)
                      for i, s in enumerate(self.scales))
        self.start_weston(None, None, 2, lambda: len(self._outputs()) == 2, ini)
        self.run(["xdotool", "windowmove", str(self._outputs()["X2"]), str(MONITOR_W), "0"])

    def _outputs(self):
        found = {}
        for line in self.run(["xwininfo", "-root", "-children"], check=False).splitlines():
            for name in ("X1", "X2"):
                if '"Weston Compositor - %s"' % name in line:
                    found[name] = int(line.split()[0], 16)
        return found


SHADE = (159, 159, 159)  # the sunken border's upper and left side


def scaled_problems(shot, x0, scale, pointer_y=None, data_line=False,
                    size=(MONITOR_W, MONITOR_H)):
    """What is wrong with the window on the monitor at x0 of that size in
    pixels at that scale: the strip (or the data line), the border and the
    banner as tall or wide as the scale makes them, and inside the border
    only the surface and the figure's white, nothing left over from a
    picture at another scale (away from the rows of the pointer's image)."""
    rows = LABEL_ROWS * scale
    width, height = size
    x1, bottom = x0 + width, height - rows  # the banner's first row
    problems = []
    banner = shot.pixel(x0, height - 1)
    if data_line:
        # A label as the banner is, with no text on its first and last rows.
        if not (shot.row_is(0, banner, x0, x1) and shot.row_is(rows - 1, banner, x0, x1)):
            problems.append("the data line is not %d rows of the banner's background" % rows)
    elif not all(shot.row_is(y, ORANGE, x0, x1) for y in range(rows)):
        problems.append("the strip is not %d full rows of orange" % rows)
    if ORANGE in set(shot.row(rows, x0, x1)):
        problems.append("orange in row %d, below the strip" % rows)
    y = rows + 40
    left = [shot.pixel(x, y) for x in range(x0, x0 + scale + 1)]
    if left != [SHADE] * scale + [GREY]:
        problems.append("the left border at row %d is %s, not %d pixels of shade"
                        % (y, left, scale))
    if shot.pixel(x0, bottom) != banner or shot.pixel(x0, bottom - 1) == banner:
        problems.append("the banner is not the last %d rows" % rows)
    top, end = rows + scale, bottom - scale
    # The pointer's image grows with the scale: at scale 2 it reaches 45 rows
    # below its hot spot under Qt 6.8, 37 under 6.4.
    reach = 40 * scale
    spans = ([(top, end)] if pointer_y is None
             else [(top, max(top, pointer_y - reach)), (min(end, pointer_y + reach), end)])
    for y0, y1 in spans:
        box = shot.image.crop((x0 + scale, y0, x1 - scale, y1))
        stray = {c for _, c in box.getcolors(1 << 24)} - {GREY, WHITE}
        if stray:
            problems.append("rows %d to %d of the surface hold %s" % (y0, y1, sorted(stray)[:3]))
    return problems


def mixed_scales_case(scales, on):
    """The window on the output `on` (0 left, 1 right) of outputs at these scales."""
    def case(session, program):
        screen_e2e.need("weston")
        s = session
        s.start_server()
        s.wait_for("weston's desktop on both outputs", desktop_on_both, 10, "desktop")
        x0, scale = on * MONITOR_W, s.scales[on]
        pointer = (x0 + 600, MONITOR_H // 2)
        for dx in (0, 10, 0):
            s.move(pointer[0] + dx, pointer[1])
        s.start_program(program)
        last = []

        def clean(shot):
            last[:] = scaled_problems(shot, x0, scale, pointer[1])
            return not last

        for what in ("the start", "Space"):
            try:
                s.wait_for("a clean picture at scale %d" % scale, clean, 10, what)
            except Failure:
                raise Failure("scale %d, after %s: %s" % (scale, what, "; ".join(last)))
            print("  scale %d, after %s: strip, border and banner at that scale, no stray pixels"
                  % (scale, what))
            if what == "the start":
                s.keys("space")
                s.wait_for("the data line",
                           lambda x: ORANGE not in set(x.row(0, x0, x0 + MONITOR_W)), 5,
                           "data-line")
                s.keys("space")
        quit_with_escape(s, within=3.0)
    return case


def sway_case(outputs):
    """Sway with these outputs, (width, height, scale), and the second one
    focused: the window, made for the first output and shown on the second,
    is clean at the second's scale at the start, with the data line (Space)
    and with the strip again (Space), and its banner says which."""
    def case(s, program):
        s.start_server()
        s.focus_output("HEADLESS-2")
        s.start_program(program)
        width, height, scale = outputs[1]
        last, banners = [], []
        for what, data_line in (("the start", False), ("Space", True), ("Space again", False)):
            if what != "the start":
                s.keys("space")

            def clean(shot):
                last[:] = scaled_problems(shot, 0, scale, data_line=data_line,
                                          size=(width, height))
                return not last

            try:
                shot = s.wait_for("a clean picture at scale %d" % scale, clean, 10, what)
            except Failure:
                raise Failure("scale %d, after %s: %s" % (scale, what, "; ".join(last)))
            rows = LABEL_ROWS * scale
            banners.append(shot.region_bytes(0, height - rows, width, height))
            print("  scale %d, after %s: %s, border and banner at that scale, no stray pixels"
                  % (scale, what, "data line" if data_line else "strip"))
        check(banners[1] != banners[0], "the banner is the same with the data line shown")
        check(banners[2] == banners[0], "the banner is not the start's again with it hidden")
        quit_with_escape(s, within=3.0)
    return case


def sway_round_trip(s, program):
    """Sway with outputs alike but for their scales, 1 and 2: the window
    starts on the first, is moved to the second and back, and is clean at
    each one's scale after each move."""
    s.start_server()
    s.focus_output("HEADLESS-1")
    s.start_program(program)
    width, height = SWAY_1_TO_2[0][:2]
    for what, output in (("the start", "HEADLESS-1"), ("a move to scale 2", "HEADLESS-2"),
                         ("a move back to scale 1", "HEADLESS-1")):
        if what != "the start":
            s.run(["swaymsg", "[pid=%d] move container to output %s" % (s.program.pid, output)])
        scale = SWAY_1_TO_2[int(output[-1]) - 1][2]
        last = []

        def clean(shot):
            last[:] = scaled_problems(shot, 0, scale, size=(width, height))
            return not last

        for _ in deadline_loop(10, 0.1):
            if clean(s.shot(what.replace(" ", "-"), output)):
                break
        else:
            raise Failure("after %s, on %s at scale %d: %s"
                          % (what, output, scale, "; ".join(last)))
        print("  %s: clean on %s at scale %d" % (what, output, scale))
    quit_with_escape(s, within=3.0)


class MutterWaylandSession(XfwmSession):
    """Mutter as a Wayland compositor nested in Xvfb, on a session bus of its
    own, with two dummy monitors of 800x600 points side by side, at scales 1
    and 2; the nested window shows the first 800 pixels of each. Its
    workspaces are on the first monitor only, as GNOME's are."""

    SOCKET = "wayland-mutter"

    def __init__(self, name, artifacts):
        super().__init__(name, artifacts)
        self.width, self.height = 2 * 800, 600

    def start_window_manager(self):
        env = self.env()
        env.update(DBUS_SESSION_BUS_ADDRESS=self.start_bus(), MUTTER_DEBUG_NUM_DUMMY_MONITORS="2",
                   MUTTER_DEBUG_DUMMY_MONITOR_SCALES="1,2")
        self.wm = subprocess.Popen(["mutter", "--nested", "--wayland", "--no-x11",
                                    "--wayland-display", self.SOCKET], env=env,
                                   stdout=subprocess.DEVNULL, stderr=self.log_file("mutter.log"))
        socket = os.path.join(self.tmp, self.SOCKET)
        for _ in deadline_loop(15, 0.05):
            if os.path.exists(socket) and "mutter" in self.run(["xwininfo", "-root", "-children"]):
                return
            if self.wm.poll() is not None:
                break
        raise Failure("mutter did not come up: %s" % self._log("mutter.log"))

    def start_program(self, path):
        env = self.env()
        env.pop("DISPLAY")
        env.update(WAYLAND_DISPLAY=self.SOCKET, QT_QPA_PLATFORM="wayland")
        self.program = subprocess.Popen([path], env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL,
                                        stderr=self.log_file("velkor.log"))


def case_mutter_workspaces(session, program):
    """Mutter on Wayland, two monitors at scales 1 and 2: the window on the
    first one's workspace leaves with it for the next workspace and comes
    back with it, on the first monitor still."""
    screen_e2e.need("mutter", "dbus-daemon")
    s = session
    s.start_server()
    s.start_window_manager()
    s.move(400, 300)  # the keys go where the pointer is, with no X window manager
    s.start_program(program)

    def strip_on(shot, x0):
        return shot.row_is(0, ORANGE, x0 + 50, x0 + 750)

    s.wait_for("the window on the first monitor", lambda x: strip_on(x, 0), 15, "start")
    s.keys("super+Next")
    s.wait_for("the next workspace", lambda x: not strip_on(x, 0), 5, "away")
    s.keys("super+Prior")
    s.wait_for("the first workspace again", lambda x: strip_on(x, 0), 5, "back")
    # A window made anew after the move would take a moment to show.
    for _ in deadline_loop(2, 0.1):
        shot = s.shot("back-after")
        check(strip_on(shot, 0) and not strip_on(shot, 800),
              "back on the first workspace, the window left the first monitor%s"
              % (" for the second" if strip_on(shot, 800) else ""))
    print("  the window went with its workspace and came back with it, on the first monitor")
    quit_with_escape(s, within=3.0)


def case_output_removed(session, program):
    """The output with the window goes away (weston's X11 backend removes an
    output whose window is closed): the window covers the one that remains."""
    screen_e2e.need("weston")
    s = session
    s.start_server()
    s.wait_for("weston's desktop on both outputs", desktop_on_both, 10, "desktop")
    for dx in (0, 10, 0):
        s.move(MONITOR_W + 600 + dx, MONITOR_H // 2)
    s.start_program(program)
    expect_on_monitor(s, MONITOR_W, "weston, pointer on the right")
    right = s.x.create_resource_object("window", s._outputs()["screen1"])
    protocols = s.x.intern_atom("WM_PROTOCOLS")
    right.send_event(xevent.ClientMessage(window=right, client_type=protocols,
                                          data=(32, [s.x.intern_atom("WM_DELETE_WINDOW"),
                                                     X.CurrentTime, 0, 0, 0])))
    s.x.sync()
    wait_until("the right output gone", lambda: "screen1" not in s._outputs())
    # With no X window manager the keys go to the X window under the pointer.
    s.move(300, MONITOR_H // 2)
    expect_on_monitor(s, 0, "the right output removed")
    quit_with_escape(s, within=3.0)


def mixed(scales):
    return lambda name, artifacts: MixedScalesSession(name, artifacts, scales)


# Sway's outputs, (width, height, scale): two alike but for the scale, and a
# 4K one at scale 2 beside one of 2560x1440 at scale 1, where a plain window
# on the first (two thirds of 1920x1080 at scale 2) has as many pixels as the
# second.
SWAY_1_TO_2 = ((1280, 1024, 1), (1280, 1024, 2))
SWAY_2_TO_1 = ((3840, 2160, 2), (2560, 1440, 1))


def sway_outputs(outputs):
    return lambda name, artifacts: sway.SwaySession(name, artifacts, outputs)


CASES = {
    "scale_1_to_2": (mixed((1, 2)), mixed_scales_case((1, 2), 1)),
    "scale_2_to_1": (mixed((2, 1)), mixed_scales_case((2, 1), 1)),
    "sway_scale_1_to_2": (sway_outputs(SWAY_1_TO_2), sway_case(SWAY_1_TO_2)),
    "sway_scale_2_to_1": (sway_outputs(SWAY_2_TO_1), sway_case(SWAY_2_TO_1)),
    "sway_scale_round_trip": (sway_outputs(SWAY_1_TO_2), sway_round_trip),
    "output_removed": (TwoOutputsSession, case_output_removed),
    "mutter_workspaces": (MutterWaylandSession, case_mutter_workspaces),
    "minimise_xfwm4": (XfwmSession, case_minimise_xfwm4),
    "wm_after": (xsession.XSession, case_wm_after),
    "monitor_right": (MonitorSession, monitor_case(MONITOR_W + 600, MONITOR_W, False)),
    "monitor_left": (MonitorSession, monitor_case(600, 0, False)),
    "monitor_right_wm": (MonitorSession, monitor_case(MONITOR_W + 600, MONITOR_W, True)),
    "output_right": (TwoOutputsSession, output_case(MONITOR_W + 600, MONITOR_W)),
    "output_left": (TwoOutputsSession, output_case(600, 0)),
}


if __name__ == "__main__":
    run_e2e.CASES.update({name: case for name, (_, case) in CASES.items()})
    run_e2e.SESSIONS.update({name: kind for name, (kind, _) in CASES.items()})
    sys.exit(run_e2e.main())
