#!/usr/bin/env python3
"""End-to-end cases of the window and its screen: the layout follows a screen
that changes size, and under openbox the keyboard always comes back.

    screen_e2e.py --program build/velkor --artifacts DIR CASE

The cases run through run_e2e.py's driver; they need xrandr, and openbox and
xlogo where a window manager or a second window takes part.

Resizing Xvfb (Debian 12, xserver 21.1): the server offers RandR with one
output, "screen", whose only mode is the size given with -screen, and that
size is also the largest the framebuffer may take. `xrandr -s WxH` thus needs
a mode made first with `xrandr --newmode` and `--addmode screen`; any timings
do. Sizes up to the start size work; `xrandr --fb` alone is refused, since
the output's mode would no longer fit.
"""

import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import run_e2e  # noqa: E402
from run_e2e import BANNER, GREY, LABEL_ROWS, ORANGE, WHITE, check, wait_ready  # noqa: E402
from xsession import Failure, deadline_loop  # noqa: E402


def need(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        raise Failure("%s not found; scripts/install-deps.sh installs them" % ", ".join(missing))


# --- the screen's size ---------------------------------------------------


def resize_screen(session, width, height):
    """Switches the X screen to width x height, making the mode if need be."""
    out = session.run(["xrandr"])
    output = next(line.split()[0] for line in out.splitlines() if " connected" in line)
    name = "%dx%d" % (width, height)
    if not any(line.split()[0] == name for line in out.splitlines() if line.startswith("   ")):
        timings = [str(v) for v in (width, width + 8, width + 16, width + 24,
                                    height, height + 1, height + 2, height + 3)]
        session.run(["xrandr", "--newmode", name, "60"] + timings)
        session.run(["xrandr", "--addmode", output, name])
    session.run(["xrandr", "-s", name])


def orange_in_rows(shot, y0, y1):
    """The first orange pixel in rows [y0, y1), or None."""
    w = shot.width
    for y in range(y0, y1):
        red = shot.red[y * w:(y + 1) * w]
        x = red.find(255)
        while x != -1:
            if shot.pixel(x, y) == ORANGE:
                return (x, y)
            x = red.find(255, x + 1)
    return None


def layout_problems(shot, width, height, edge=50):
    """What is wrong with the window's layout on a screen width x height,
    at 15 twips a pixel: the orange strip in rows 0 to 16, Cuadro with its
    border from row 17 to 17 rows above the bottom, the banner in the last
    17 rows, all three the full width. The banner's text leaves its first
    and last edge pixels of each row bare."""
    if (shot.width, shot.height) != (width, height):
        return ["the screen is %dx%d" % (shot.width, shot.height)]
    problems = []
    top, bottom = LABEL_ROWS, height - LABEL_ROWS  # Cuadro's rows: [top, bottom)
    for y in range(0, top):
        if not shot.row_is(y, ORANGE):
            problems.append("strip row %d is not all orange" % y)
            break
    stray = orange_in_rows(shot, top, height)
    if stray:
        problems.append("orange at %s, below the strip" % (stray,))
    ring = ([(x, top) for x in range(width)] + [(x, bottom - 1) for x in range(width)]
            + [(0, y) for y in range(top, bottom)] + [(width - 1, y) for y in range(top, bottom)])
    bad = [p for p in ring if shot.pixel(*p) in (ORANGE, GREY)]
    if bad:
        problems.append("Cuadro's border is missing at %s" % bad[:3])
    inside = [shot.pixel(1, top + 1), shot.pixel(width - 2, bottom - 2)]
    if any(c != GREY for c in inside):
        problems.append("the drawing area's corners are %s, not grey" % inside)
    face = shot.pixel(0, bottom)
    if face in (ORANGE, GREY, WHITE):
        problems.append("row %d is %s, not the banner" % (bottom, face))
    for y in range(bottom, height):
        row = shot.row(y)
        if set(row[:edge] + row[-edge:]) != {face}:
            problems.append("banner row %d does not span the width" % y)
            break
    if not shot.white_pixels(1, top + 1, width - 1, bottom - 1):
        problems.append("no figure in the drawing area")
    return problems


def expect_layout(session, width, height, what):
    last = []

    def fits(shot):
        last[:] = layout_problems(shot, width, height)
        return not last

    try:
        shot = session.wait_for("the layout of %dx%d" % (width, height), fits, 10,
                                what.replace(" ", "-"))
    except Failure:
        raise Failure("after %s the window does not fit the %dx%d screen: %s"
                      % (what, width, height, "; ".join(last)))
    # Still turning: the clock went on across the change.
    top, bottom = LABEL_ROWS, height - LABEL_ROWS
    area = shot.region_bytes(1, top + 1, width - 1, bottom - 1)
    session.wait_for("the figure to turn after %s" % what,
                     lambda s: s.region_bytes(1, top + 1, width - 1, bottom - 1) != area,
                     5, "turning")
    print("  %s: strip rows 0-%d, Cuadro rows %d-%d, banner rows %d-%d, all %d wide;"
          " the figure turns" % (what, top - 1, top, bottom - 1, bottom, height - 1, width))


def resize_while_turning(session, program):
    session.start_program(program)
    wait_ready(session)
    expect_layout(session, run_e2e.W, run_e2e.H, "the start")
    for width, height in ((1280, 720), (1600, 900)):
        resize_screen(session, width, height)
        expect_layout(session, width, height, "xrandr -s %dx%d" % (width, height))
        if session.wm:
            state = session.run(["xprop", "-id", str(session.window), "_NET_WM_STATE"])
            check("_NET_WM_STATE_FULLSCREEN" in state, "no longer full screen: %s" % state)
    run_e2e.quit_with_escape(session)


def case_screen_resize(session, program):
    need("xrandr")
    session.start_server()
    resize_while_turning(session, program)


def case_screen_resize_wm(session, program):
    need("xrandr", "openbox")
    session.start_server()
    session.start_window_manager()
    resize_while_turning(session, program)


# --- the keyboard under openbox ------------------------------------------


def active(session):
    """The window that the window manager counts as active."""
    out = session.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], check=False)
    try:
        return int(out.split()[-1], 16)
    except (IndexError, ValueError):
        return 0


def wait_focus(session, window, what, seconds=5):
    """Waits until the window has the input focus and openbox knows it, so
    that its focus order, which Alt+Tab walks, has caught up."""
    for _ in deadline_loop(seconds, 0.05):
        if session.focused() == window and active(session) == window:
            return
    raise Failure("%s: the focus is on %#x (active: %#x), not on %#x"
                  % (what, session.focused(), active(session), window))


def open_other_window(session):
    """Starts xlogo and waits until it has the focus; returns its process and window."""
    proc, window = session.open_xlogo()
    wait_focus(session, window, "xlogo opened")
    return proc, window


def close(proc):
    proc.terminate()
    proc.wait(timeout=5)


def press_alt_tab(session):
    """Alt+Tab, as a hand does it: Alt held while the window manager takes
    the keyboard for its cycle."""
    session.run(["xdotool", "keydown", "alt", "key", "Tab"])
    time.sleep(0.2)
    session.run(["xdotool", "keyup", "alt"])


def alt_tab(session, attempts=3):
    """Alt+Tab back to the window. Under load openbox now and then drops the
    first one it is sent, so it is sent again while the focus has not moved."""
    for attempt in range(1, attempts + 1):
        press_alt_tab(session)
        try:
            wait_focus(session, session.window, "Alt+Tab", 2)
            print("  Alt+Tab brought the focus back (attempt %d)" % attempt)
            return
        except Failure:
            if attempt == attempts:
                raise


def toggle_data_line(session, expected, what):
    session.keys("space")  # to whichever window has the focus
    session.wait_for("the data line %s after %s" % (expected, what),
                     lambda s: run_e2e.strip_state(s) == expected, 5, what.replace(" ", "-"))
    print("  %s: Space reached the window" % what)


def case_focus_return(session, program):
    need("openbox", "xlogo")
    s = session
    s.start_server()
    s.start_window_manager()
    s.start_program(program)
    wait_ready(s)
    wait_focus(s, s.window, "at the start")
    state = s.run(["xprop", "-id", str(s.window), "_NET_WM_STATE"])
    check("_NET_WM_STATE_SKIP_TASKBAR" in state, "no taskbar hint: %s" % state.strip())

    other, other_window = open_other_window(s)
    try:
        alt_tab(s)
        toggle_data_line(s, "shown", "Alt+Tab")
        s.run(["xdotool", "windowactivate", str(other_window)])
        wait_focus(s, other_window, "xlogo activated")
    finally:
        close(other)
    wait_focus(s, s.window, "xlogo closed")
    toggle_data_line(s, "hidden", "xlogo closed")

    other, other_window = open_other_window(s)
    try:
        # A click on the surface, away from xlogo's window.
        geometry = s.run(["xdotool", "getwindowgeometry", str(other_window)])
        print("  xlogo: %s" % " ".join(geometry.split()[3:]))
        x, y = run_e2e.W * 3 // 4, (BANNER.start + LABEL_ROWS) * 3 // 4
        s.move(x, y)
        s.click(1)
        wait_focus(s, s.window, "a click on the surface")
        toggle_data_line(s, "shown", "a click on the surface")
    finally:
        close(other)
    run_e2e.quit_with_escape(s)


if __name__ == "__main__":
    run_e2e.CASES.update({name[len("case_"):]: fn for name, fn in list(globals().items())
                          if name.startswith("case_")})
    sys.exit(run_e2e.main())
