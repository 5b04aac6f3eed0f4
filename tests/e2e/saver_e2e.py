#!/usr/bin/env python3
"""End-to-end cases of the program as a picture in another program's window:
the real XScreenSaver daemon with Velkor as its one display mode, activated
and deactivated; a window of the test's own given with --window-id, resized
and destroyed; and the root window with --root. In each the drawing surface
alone fills the window (no strip, no banner, no border), the cube is where
the start view turned by R1 alone puts it, and nothing of the other window's
is taken: not its place in the stack, not its pointer, not its keyboard.

    saver_e2e.py --program build/velkor --artifacts DIR CASE

XScreenSaver refuses root: when the harness is root, the daemon and so the
program run as nobody, the program a copy in the session's folder.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import cube  # noqa: E402
import run_e2e  # noqa: E402
import screen_e2e  # noqa: E402
import xsession  # noqa: E402
from run_e2e import GREY, WHITE, W, H, check  # noqa: E402
from xsession import Failure, deadline_loop  # noqa: E402
from Xlib import X, Xatom  # noqa: E402

BLACK = (0, 0, 0)
# Within this time of the start only R1 has turned: the axis is first chosen
# at 1.5 s.
R1_ALONE = 1.4
GONE_LINE = re.compile(r"^velkor: the window 0x[0-9a-f]+ (went away|does not exist)$")
OFF_X11_LINE = re.compile(r"^velkor: --root and --window-id draw in X11 windows only \(not \w+\)$")


def colours(shot, box):
    """The colours in the box (x0, y0, x1, y1), or None when there are many."""
    found = shot.image.crop(box).getcolors(16)
    return None if found is None else {c for _, c in found}


def filled(shot, box):
    """The drawing surface over the whole box: its grey, and the white of the
    figure if any, nothing else."""
    return colours(shot, box) in ({GREY}, {GREY, WHITE})


def figure_in(shot, boxes):
    """Whether the boxes show the surface alone, with some figure."""
    return (all(filled(shot, b) for b in boxes)
            and any(WHITE in colours(shot, b) for b in boxes))


def expect_picture(session, origin, boxes, started, what):
    """Waits until each box (x0, y0, x1, y1) shows the drawing surface alone
    with the figure; when that comes within R1_ALONE of started, the figure
    must be the start view turned by R1 alone, drawn from origin (x, y) as
    the drawing area's top-left corner. Returns the shot, or None when it
    came too late to tell."""
    try:
        shot = session.wait_for(what, lambda s: figure_in(s, boxes), 10,
                                what.replace(" ", "-"))
    except Failure:
        last = session.shot()
        raise Failure("%s: the colours of %s are %s" % (
            what, boxes, [colours(last, b) for b in boxes]))
    took = time.monotonic() - started
    if took > R1_ALONE:
        print("  %s after %.2f s, too late to know the axis" % (what, took))
        return None
    lit = {(x - origin[0], y - origin[1]) for b in boxes for x, y in shot.white_pixels(*b)}
    found = cube.find_turned_views(lit, int(72 * took) + 100)
    check(found and found[0].ok(), "%s: the figure is not the start view turned by R1:\n  %s"
          % (what, found[0].report() if found else "no tick count of R1 fits"))
    print("  %s after %.2f s: %d px, the start view turned by R1 (%.2f px)"
          % (what, took, len(lit), found[0].score()))
    return shot


def attempts(what, step, tries=3):
    """Runs step until it returns something (a picture seen soon enough)."""
    for attempt in range(1, tries + 1):
        result = step()
        if result is not None:
            return result
        print("  attempt %d of %s too slow: again" % (attempt, what))
    raise Failure("%s came too late %d times running" % (what, tries))


# --- the real screen saver -------------------------------------------------


def readme_programs():
    """The programs: list that the README's section on XScreenSaver gives,
    as it stands there."""
    readme = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")
    with open(readme) as f:
        section = f.read().split("\n## As a screen saver\n", 1)[1].split("\n## ", 1)[0]
    blocks = [b for b in re.findall(r"(?m)^(?:    .*\n)+", section) if "programs:" in b]
    check(len(blocks) == 1 and "velkor --root" in blocks[0], "no programs: list in the README")
    return "".join(line[4:] + "\n" for line in blocks[0].splitlines()) + "\n"


def running_pids(wanted):
    """The processes whose arguments pass wanted and that still run (a
    zombie has ended)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                argv = f.read().split(b"\0")
            with open("/proc/%s/stat" % pid) as f:
                state = f.read().rsplit(") ", 1)[1].split()[0]
        except (OSError, IndexError):
            continue
        if wanted(argv) and state != "Z":
            found.append(int(pid))
    return found


class SaverSession(xsession.XSession):
    """Xvfb with the XScreenSaver daemon, as a plain user, whose only mode is
    the program; the harness adopts the program when the daemon's graphics
    process ends, to read its exit status."""

    def __init__(self, name, artifacts):
        super().__init__(name, artifacts)
        self.daemon = None

    def env(self):
        env = super().env()
        env["HOME"] = self.tmp
        env.pop("XSCREENSAVER_WINDOW", None)
        return env

    def start_saver(self, program):
        if shutil.which("xscreensaver") is None:
            raise Failure("xscreensaver not found; scripts/install-deps.sh --tests installs it")
        self.as_plain_user("XScreenSaver")
        self.program_path = self.user_program(program)
        with open(os.path.join(self.tmp, ".xscreensaver"), "w") as f:
            f.write("mode: one\nselected: 0\nlock: False\nfade: False\nunfade: False\n"
                    "splash: False\ntimeout: 1:00:00\n")
            f.write(readme_programs().replace("velkor --root", self.program_path + " --root"))
        # The program is a child of the daemon's graphics process, which may
        # end before it: prctl(PR_SET_CHILD_SUBREAPER) makes it the harness's.
        ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)
        self.daemon = self.spawn(["xscreensaver", "-no-splash", "-verbose"], "xscreensaver.log")
        for _ in deadline_loop(10, 0.1):
            if self.command("-version").returncode == 0:
                return
            if self.daemon.poll() is not None:
                break
        raise Failure("xscreensaver did not come up: %s" % self._log("xscreensaver.log"))

    def command(self, what):
        return subprocess.run(["xscreensaver-command", what], capture_output=True, timeout=10,
                              **self._as_user())

    def saver_pids(self):
        """The program's processes that still run."""
        return running_pids(lambda argv: argv[0] == self.program_path.encode())

    def graphics_pids(self):
        """The daemon's graphics processes that still run: the one that
        starts the program and ends it with SIGTERM, then itself."""
        return running_pids(lambda argv: argv[0].endswith(b"/xscreensaver-gfx")
                            or argv[0] == b"xscreensaver-gfx")

    def program_log(self):
        return self._log("xscreensaver.log")

    def stop(self):
        self._end(self.daemon)
        for pid in self.saver_pids():
            os.kill(pid, signal.SIGKILL)
        super().stop()


def case_xscreensaver(session, program):
    """xscreensaver-command -activate shows the cube within 2 s, the pointer
    hidden as the daemon hides it; after -deactivate the program ends within
    1 s of the SIGTERM, with status 0 or SIGTERM's."""
    s = session
    s.start_server()
    s.start_saver(program)
    screen = (0, 0, W, H)

    def activated():
        started = time.monotonic()
        check(s.command("-activate").returncode == 0, "xscreensaver-command -activate failed")
        try:
            shot = s.wait_for("the cube on the screen", lambda x: figure_in(x, [screen]), 2,
                              "saver")
        except Failure:
            raise Failure("no picture of the program over the screen 2 s after -activate: %s"
                          % (colours(s.shot(), screen),))
        print("  the picture over the screen %.2f s after -activate"
              % (time.monotonic() - started))
        shot = expect_picture(s, (0, 0), [screen], started, "the saver's picture")
        if shot is None:
            check(s.command("-deactivate").returncode == 0, "-deactivate failed")
            for _ in deadline_loop(3):
                if not s.saver_pids():
                    break
        return shot

    attempts("the saver's picture", activated)
    pids = s.saver_pids()
    check(len(pids) == 1, "%d copies of the program run: %s" % (len(pids), pids))
    pointer = s.cursor()
    check(not pointer.opaque(), "the pointer shows over the saver: %s" % pointer.describe())

    # The daemon's graphics process sends the SIGTERM as it ends. It may
    # notice the daemon's own request only at its next wake-up, some 5 s on,
    # as it does with XScreenSaver's own display modes: the second counts
    # from its end.
    graphics = s.graphics_pids()
    check(len(graphics) == 1, "%d graphics processes of the daemon run" % len(graphics))
    started = time.monotonic()
    check(s.command("-deactivate").returncode == 0, "xscreensaver-command -deactivate failed")
    signalled = gone = None
    for _ in deadline_loop(10, 0.01):
        now = time.monotonic()
        if signalled is None and graphics[0] not in s.graphics_pids():
            signalled = now
        if gone is None and not s.saver_pids():
            gone = now
        if signalled and gone:
            break
    check(gone is not None, "the program still runs 10 s after -deactivate")
    check(signalled is not None, "the daemon's graphics process still runs 10 s after -deactivate")
    check(gone - signalled <= 1, "the program ended %.2f s after the daemon's graphics process"
          % (gone - signalled))
    try:
        _, status = os.waitpid(pids[0], 0)
        code = os.waitstatus_to_exitcode(status)
        check(code in (0, -signal.SIGTERM), "the program ended with status %d" % code)
        said = "status %d" % code
    except ChildProcessError:
        said = "reaped by the daemon"  # it waited for its child after all
    print("  -deactivate: the daemon's graphics process gone after %.2f s, the program %+.3f s"
          " from then (%s)" % (signalled - started, gone - signalled, said))


# --- a window of the test's own ------------------------------------------------


def make_window(session, x, y, width, height):
    """A black window of the harness's own, mapped where it is asked for
    with no window manager's say, that hears the pointer and the keys."""
    window = session.x.screen().root.create_window(
        x, y, width, height, 0, X.CopyFromParent,
        background_pixel=session.x.screen().black_pixel,
        event_mask=X.ButtonPressMask | X.KeyPressMask, override_redirect=True)
    window.map()
    session.x.sync()
    return window


def start_inside(session, program, *args):
    env = session.env()
    env.pop("XSCREENSAVER_WINDOW", None)
    session.program = subprocess.Popen(
        [program, *args], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
        stderr=session.log_file("velkor.log"))
    return time.monotonic()


def window_events(session):
    events = []
    while session.x.pending_events():
        events.append(session.x.next_event())
    return events


def case_window_id(session, program):
    """--window-id into a window of the test's: the picture fills it, takes
    neither the click nor the keyboard, follows its new size; the window
    destroyed, one line and status 1. A window id that names no window: the
    same at the start; on another platform than X11, one line and status 2."""
    s = session
    s.start_server()
    for what, platform, status, line in (
            ("a window id that names no window", "xcb", 1, GONE_LINE),
            ("not under X11", "offscreen", 2, OFF_X11_LINE)):
        s.program = subprocess.Popen([program, "--window-id", "0x1fffff0"],
                                     env=dict(s.env(), QT_QPA_PLATFORM=platform),
                                     stdin=subprocess.DEVNULL, stderr=subprocess.PIPE)
        ended, said = s.program.wait(10), s.program.stderr.read().decode().splitlines()
        check(ended == status and len(said) == 1 and line.match(said[0]),
              "%s: status %s, saying %s" % (what, ended, said))
        print("  %s: status %d, %r" % (what, status, said[0]))

    # Wide and high enough for the whole figure of the start view.
    x, y, width, height = 300, 200, 800, 600
    window = make_window(s, x, y, width, height)
    focus = s.focused()

    def shown():
        started = start_inside(s, program, "--window-id", hex(window.id))
        shot = expect_picture(s, (x, y), [(x, y, x + width, y + height)], started,
                              "the picture in %dx%d" % (width, height))
        if shot is None:
            s.stop_program()
        return shot

    shot = attempts("the picture in the window", shown)
    check(colours(shot, (x - 1, y - 1, x + width + 1, y)) == {BLACK},
          "the picture reaches out of the window")

    window_events(s)
    s.move(x + 10, y + 10)
    s.click()
    s.keys("q")
    heard = {e.type for e in window_events(s)}
    check({X.ButtonPress, X.KeyPress} <= heard, "the window did not get the click and the key: %s"
          % heard)
    check(s.focused() == focus, "the keyboard went to %#x" % s.focused())
    print("  a click and a key inside reach the window itself; the focus stays where it was")

    width, height = 1200, 800
    window.configure(width=width, height=height)
    s.x.sync()
    s.wait_for("the picture over the window's new size",
               lambda x_: filled(x_, (x, y, x + width, y + height)), 5, "resized")
    print("  resized to %dx%d: the picture fills it" % (width, height))

    started = time.monotonic()
    window.destroy()
    s.x.sync()
    status = s.wait_exit(5)
    took = time.monotonic() - started
    said = s.program_log().splitlines()
    check(status == 1 and len(said) == 1 and GONE_LINE.match(said[0]),
          "the window destroyed: status %s, saying %s" % (status, said))
    print("  the window destroyed: status 1 after %.3f s, %r" % (took, said[0]))


# --- the root window ---------------------------------------------------------


def case_root(session, program):
    """-root (as XScreenSaver's lists write it) with no XSCREENSAVER_WINDOW:
    the picture over the root window, under a window that was there before;
    SIGTERM ends it. Openbox runs, and must not take it for a window of its
    own."""
    screen_e2e.need("openbox")
    s = session
    s.start_server()
    s.start_window_manager()
    other = x0, y0, x1, y1 = 1500, 50, 1700, 150
    make_window(s, x0, y0, x1 - x0, y1 - y0)
    around = [(0, 0, x0, H), (x0, 0, x1, y0), (x0, y1, x1, H), (x1, 0, W, H)]

    def shown():
        started = start_inside(s, program, "-root")
        shot = expect_picture(s, (0, 0), around, started, "the picture on the root window")
        if shot is None:
            s.stop_program()
        return shot

    shot = attempts("the picture on the root window", shown)
    check(colours(shot, other) == {BLACK}, "the picture covers the other window")
    clients = s.x.screen().root.get_full_property(s.x.intern_atom("_NET_CLIENT_LIST"),
                                                  Xatom.WINDOW)
    check(clients is None or not clients.value,
          "openbox manages the program's window: %s" % (clients.value,))
    print("  under the other window, which stays black; openbox manages no window")
    started = time.monotonic()
    s.program.send_signal(signal.SIGTERM)
    status = s.wait_exit(5)
    check(status == 0, "status %s after SIGTERM" % status)
    print("  SIGTERM: status 0 after %.3f s" % (time.monotonic() - started))


if __name__ == "__main__":
    run_e2e.CASES.update({name[len("case_"):]: fn for name, fn in list(globals().items())
                          if name.startswith("case_")})
    run_e2e.SESSIONS["xscreensaver"] = SaverSession
    sys.exit(run_e2e.main())
