#!/usr/bin/env python3
"""End-to-end cases of the program in a plain window: started with Qt's
-qwindowgeometry under openbox and xfwm4 or with --window, switched to full
screen and back with F11 there and under fluxbox, weston and sway (with
sway's title bar alone), in bursts of F11 under openbox, jwm, xfwm4 and no
window manager, and left as a window when i3 ends full screen by itself
(Mod+f). In each the controls must lie within the window as laid out for its
size.

    window_e2e.py --program build/velkor --artifacts DIR CASE

The cases run through run_e2e.py's driver; they need openbox, xfwm4 with
dbus-daemon, fluxbox, jwm, i3 and weston; the sway case sway, grim and wtype
(skipped without them).
"""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import run_e2e  # noqa: E402
import reach_e2e  # noqa: E402
import screen_e2e  # noqa: E402
import shot as shots  # noqa: E402
import sway  # noqa: E402
import weston  # noqa: E402
import wm_e2e  # noqa: E402
import xsession  # noqa: E402
from reach_e2e import net_wm_state  # noqa: E402
from run_e2e import H, ORANGE, W, check, quit_with_escape, wait_ready  # noqa: E402
from xsession import Failure  # noqa: E402


def client_rect(session):
    """The window's inside on the screen: x, y, width, height."""
    info = session.run(["xwininfo", "-id", str(session.window)])
    fields = {k.strip(): v.strip() for k, v in
              (line.split(":", 1) for line in info.splitlines() if ":" in line)}
    return tuple(int(fields[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                          "Width", "Height"))


def frame(session):
    """The frame that the window manager put around the window: left, right, top, bottom."""
    out = session.run(["xprop", "-id", str(session.window), "_NET_FRAME_EXTENTS"])
    values = out.split("=")[-1].replace(",", " ").split()
    return tuple(int(v) for v in values) if "=" in out else ()


def expect_window(session, what, fits, seconds=10):
    """Waits until the window's place passes fits(x, y, width, height) and the
    screen shows the controls laid out within it for its size, and the figure
    turns; returns the place."""
    last = []

    def laid_out(shot):
        x, y, w, h = place = client_rect(session)
        last[:] = [place]
        if not fits(*place):
            return False
        if x < 0 or y < 0 or x + w > shot.width or y + h > shot.height:
            last.append("partly off the screen")
            return False
        inside = shots.Shot(shot.image.crop((x, y, x + w, y + h)))
        # The banner's text comes within some 20 pixels of the edges of a
        # window 640 pixels wide.
        last.extend(screen_e2e.layout_problems(inside, w, h, edge=5))
        return len(last) == 1

    try:
        shot = session.wait_for("the window laid out after %s" % what, laid_out, seconds,
                                what.replace(" ", "-"))
    except Failure:
        raise Failure("after %s the window is not laid out within itself: %s"
                      % (what, "; ".join(str(p) for p in last)))
    x, y, w, h = last[0]
    area = (x + 1, y + run_e2e.LABEL_ROWS + 1, x + w - 1, y + h - run_e2e.LABEL_ROWS - 1)
    before = shot.region_bytes(*area)
    session.wait_for("the figure to turn after %s" % what,
                     lambda s: s.region_bytes(*area) != before, 5, "turning")
    print("  %s: %dx%d at %d,%d, strip, Cuadro and banner within it; the figure turns"
          % (what, w, h, x, y))
    return last[0]


def expect_full_screen(session, what):
    expect_window(session, what, lambda *place: place == (0, 0, W, H))
    state = net_wm_state(session)
    check("_NET_WM_STATE_FULLSCREEN" in state, "not full screen after %s: %s" % (what, state))


def near(a, b, slack):
    return abs(a - b) <= slack


def plain_and_centred(x, y, w, h):
    """Two thirds of the screen each way, centred but for the frame."""
    return ((w, h) == (W * 2 // 3, H * 2 // 3) and near(x + w / 2, W / 2, 10)
            and near(y + h / 2, H / 2, 20))


# --- a window under openbox --------------------------------------------------


def case_window_geometry(session, program):
    """-qwindowgeometry gives a window of that size, decorated; F11 makes it
    full screen and again a window, two thirds of the screen, centred."""
    screen_e2e.need("openbox")
    window_geometry_f11(session, program)


def case_window_geometry_xfwm4(session, program):
    """The same under xfwm4, Xfce's window manager."""
    screen_e2e.need("xfwm4", "dbus-daemon")
    window_geometry_f11(session, program)


def window_geometry_f11(session, program):
    s = session
    s.start_server()
    s.start_window_manager()
    s.start_program(program, "-qwindowgeometry", "640x480+100+100")
    # The position is the frame's, which openbox draws around the window.
    expect_window(s, "the start with -qwindowgeometry 640x480+100+100",
                  lambda x, y, w, h: (w, h) == (640, 480) and 100 <= x <= 130 and 100 <= y <= 130)
    check(any(frame(s)), "no frame around the window: %s" % (frame(s),))
    check("_NET_WM_STATE_FULLSCREEN" not in net_wm_state(s), "full screen at the start")

    s.keys("F11")
    expect_full_screen(s, "F11")
    s.keys("F11")
    expect_window(s, "F11 again", plain_and_centred)
    check(any(frame(s)), "no frame around the window after F11: %s" % (frame(s),))
    quit_with_escape(s)


def case_window_option(session, program):
    """--window starts in a plain window, two thirds of the screen, centred."""
    screen_e2e.need("openbox")
    s = session
    s.start_server()
    s.start_window_manager()
    s.start_program(program, "--window")
    expect_window(s, "the start with --window", plain_and_centred)
    check(any(frame(s)), "no frame around the window: %s" % (frame(s),))
    quit_with_escape(s)


# --- F11 under window managers that answer in their own time -----------------


class FluxboxSession(xsession.XSession):
    """Xvfb with fluxbox, which decorates a plain window with a title bar."""

    def start_window_manager(self):
        self.wm = subprocess.Popen(["fluxbox"], env=self.env(), stdout=subprocess.DEVNULL,
                                   stderr=self.log_file("fluxbox.log"))
        self.wait_window_manager_announced("fluxbox")


def case_fluxbox_f11(session, program):
    """F11 to a window and F11 back: full screen at 0,0 again, banner at the
    bottom, as fluxbox puts any window it makes full screen."""
    screen_e2e.need("fluxbox")
    s = session
    s.start_server()
    s.start_window_manager()
    s.start_program(program)
    wait_ready(s)
    expect_full_screen(s, "the start under fluxbox")
    s.keys("F11")
    expect_window(s, "F11", lambda x, y, w, h: (w, h) != (W, H))
    s.keys("F11")
    expect_full_screen(s, "F11 again")
    quit_with_escape(s)


def full_screen_now(session):
    return ("_NET_WM_STATE_FULLSCREEN" in net_wm_state(session)
            and client_rect(session) == (0, 0, W, H))


def settles(session, full, what, seconds=5, still=1.0):
    """Waits until the window is full screen (or a plain window) and stays so
    for a second, within seconds of now."""
    t0 = time.monotonic()
    since = None
    for _ in xsession.deadline_loop(seconds + still, 0.05):
        if full_screen_now(session) == full:
            since = since or time.monotonic()
            if time.monotonic() - since >= still:
                print("  %s: %s, still so 1 s later (settled %.1f s after the keys)"
                      % (what, "full screen" if full else "a window", since - t0))
                return
        else:
            since = None
    raise Failure("%d s after %s the window is not lastingly %s (now %s, %s)"
                  % (seconds, what, "full screen" if full else "a window",
                     client_rect(session), net_wm_state(session).strip()))


def f11_bursts(session, program, manager=True):
    """F11 presses sent at once: an even count ends full screen, an odd one
    in a window, in a moment; Esc after thousands of them ends the program
    at once."""
    s = session
    s.start_server()
    if manager:
        s.start_window_manager()
    s.start_program(program)
    wait_ready(s)
    # A manager's answers come late or early by chance: a few rounds.
    for count, full in ((10, True), (11, False), (10, False), (11, True)) * 3 + ((2000, True),):
        s.run(["xdotool", "key", "--delay", "0"] + ["F11"] * count, timeout=30)
        settles(s, full, "%d F11 presses at once" % count)
    s.run(["xdotool", "key", "--delay", "0"] + ["F11"] * 2000 + ["Escape"], timeout=30)
    t0 = time.monotonic()
    status = s.wait_exit(10)
    check(status == 0, "the program still runs (or failed: %s) 10 s after Esc that came after"
          " 2000 F11 presses" % status)
    took = time.monotonic() - t0
    print("  2000 F11 presses, then Esc: ended %.1f s after the keys" % took)
    check(took < 3, "the program ended only %.1f s after Esc behind 2000 F11 presses" % took)


def case_f11_bursts_openbox(session, program):
    screen_e2e.need("openbox")
    f11_bursts(session, program)


def case_f11_bursts_xfwm4(session, program):
    screen_e2e.need("xfwm4", "dbus-daemon")
    f11_bursts(session, program)


def case_f11_bursts_no_wm(session, program):
    f11_bursts(session, program, manager=False)


def case_f11_bursts_jwm(session, program):
    screen_e2e.need("jwm")
    f11_bursts(session, program)


# --- i3 ends full screen -----------------------------------------------------


class I3Session(xsession.XSession):
    """Xvfb with i3, whose Alt+f switches full screen, and no bar."""

    def start_window_manager(self):
        config = os.path.join(self.tmp, "i3.config")
        with open(config, "w") as f:
            f.write("bindsym Mod1+f fullscreen toggle\n")
        self.wm = subprocess.Popen(["i3", "-c", config], env=self.env(),
                                   stdout=subprocess.DEVNULL, stderr=self.log_file("i3.log"))
        self.wait_window_manager_announced("i3")


def case_i3_fullscreen_off(session, program):
    screen_e2e.need("i3")
    s = session
    s.start_server()
    s.start_window_manager()
    s.start_program(program)
    wait_ready(s)
    expect_full_screen(s, "the start under i3")
    s.keys("alt+f")
    expect_window(s, "Alt+f, full screen off",
                  lambda x, y, w, h: (w, h) != (W, H) and x >= 0 and y >= 0)
    check("_NET_WM_STATE_FULLSCREEN" not in net_wm_state(s), "still full screen after Alt+f")
    s.keys("alt+f")
    expect_full_screen(s, "Alt+f again")
    quit_with_escape(s)


# --- weston ------------------------------------------------------------------


def strip_box(shot):
    """Where the orange strip's top row lies: x, y and width, or None."""
    for y in range(shot.height):
        row = shot.row(y)
        if ORANGE in row:
            x0 = row.index(ORANGE)
            x1 = len(row) - row[::-1].index(ORANGE)
            return x0, y, x1 - x0
    return None


def case_wayland_f11(session, program):
    """Under weston, F11 makes a plain window, about two thirds of the output
    each way, laid out within itself; the compositor chooses its place. F11
    again makes it full screen."""
    s = session
    s.start_server()
    # Weston's pointer image inside the drawing area, away from the edges that
    # are read. Weston moves its pointer by how far the X pointer moved, so it
    # is pushed into the corner first.
    for x, y in ((W - 1, H - 1), (0, 0), (W // 2, H * 5 // 9)):
        s.move(x, y)
    s.start_program(program)
    width, height = W * 2 // 3, H * 2 // 3
    for what, full in (("F11", False), ("F11 again", True), ("F11 once more", False)):
        s.keys("F11")
        last = []

        def laid_out(shot):
            box = strip_box(shot)
            last[:] = [box]
            if full:
                last.extend(screen_e2e.layout_problems(shot, W, H, edge=5))
                return box == (0, 0, W) and len(last) == 1
            # Qt's own decorations take a few pixels of the size asked for.
            if box is None or not near(box[2], width, 12):
                return False
            x, y, w = box
            for h in range(height - 40, min(height + 12, H - y) + 1):
                inside = shots.Shot(shot.image.crop((x, y, x + w, y + h)))
                if not screen_e2e.layout_problems(inside, w, h, edge=5):
                    last[:] = [(x, y, w, h)]
                    return True
            last.append("no height fits")
            return False

        try:
            s.wait_for("the window after %s" % what, laid_out, 10, what.replace(" ", "-"))
        except Failure:
            raise Failure("after %s under weston the window is not laid out as %s: %s"
                          % (what, "full screen" if full else "a %dx%d window" % (width, height),
                             "; ".join(str(p) for p in last)))
        print("  %s: %s at %s, laid out within it"
              % (what, "full screen" if full else "%dx%d" % last[0][2:], last[0][:2]))
    quit_with_escape(s, within=3.0)


# --- sway ----------------------------------------------------------------------

SWAY_OUTPUT = (1280, 1024, 1)


def light_rows_above(shot, box, rows=40):
    """How many of the rows just above the strip are mostly light grey, as a
    title bar that Qt draws itself is (sway's own is dark blue)."""
    x, y, w = box
    count = 0
    for row in range(max(0, y - rows), y):
        light = sum(min(shot.pixel(px, row)) > 180 for px in range(x, x + w, 4))
        count += light * 4 > w // 2
    return count


def case_sway_f11(session, program):
    """Under sway, whose default configuration gives each window a title bar
    of its own, F11 makes a plain window with sway's title bar and none of
    Qt's beneath it, and full screen again with none."""
    s = session
    s.start_server()
    s.focus_output("HEADLESS-2")  # the one its screenshots show
    s.start_program(program)
    width, height = SWAY_OUTPUT[:2]
    for what, full in (("the start", True), ("F11", False), ("F11 again", True)):
        if what != "the start":
            s.keys("F11")
        last = []

        def laid_out(shot):
            box = strip_box(shot)
            last[:] = [box]
            if box is None:
                return False
            if full:
                last.extend(screen_e2e.layout_problems(shot, width, height, edge=5))
                return box == (0, 0, width) and len(last) == 1
            light = light_rows_above(shot, box)
            last.append("%d light rows above the strip" % light)
            return box[1] > 0 and box[2] < width and light == 0

        try:
            s.wait_for("the window after %s" % what, laid_out, 10, what.replace(" ", "-"))
        except Failure:
            raise Failure("after %s under sway: %s" % (what, "; ".join(str(p) for p in last)))
        print("  %s: %s, strip at %s" % (what, "full screen" if full else
                                         "a window with sway's title bar alone", last[0]))
    quit_with_escape(s, within=3.0)


if __name__ == "__main__":
    run_e2e.CASES.update({name[len("case_"):]: fn for name, fn in list(globals().items())
                          if name.startswith("case_")})
    run_e2e.SESSIONS["i3_fullscreen_off"] = I3Session
    run_e2e.SESSIONS["window_geometry_xfwm4"] = reach_e2e.XfwmSession
    run_e2e.SESSIONS["wayland_f11"] = weston.WestonSession
    run_e2e.SESSIONS["fluxbox_f11"] = FluxboxSession
    run_e2e.SESSIONS["sway_f11"] = lambda name, artifacts: sway.SwaySession(
        name, artifacts, (SWAY_OUTPUT, SWAY_OUTPUT))
    run_e2e.SESSIONS["f11_bursts_jwm"] = wm_e2e.JwmSession
    run_e2e.SESSIONS["f11_bursts_xfwm4"] = reach_e2e.XfwmSession
    sys.exit(run_e2e.main())
