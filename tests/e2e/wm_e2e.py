#!/usr/bin/env python3
"""End-to-end cases of the program beside window managers that treat its
window each in their own way: jwm, which answers every request about the
window with a new WM_STATE, must see no requests while nothing happens;
xfwm4 and mutter, whose Alt+Tab leaves out windows that skip the taskbar,
must bring a covered window back; mutter must be able to minimise it; a
plain window (F11) has a taskbar button.

    wm_e2e.py --program build/velkor --artifacts DIR CASE

The cases run through run_e2e.py's driver; they need jwm, xfwm4 and mutter
with dbus-daemon, and xlogo.
"""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import reach_e2e  # noqa: E402
import run_e2e  # noqa: E402
import screen_e2e  # noqa: E402
import xsession  # noqa: E402
from reach_e2e import net_wm_state, space_reaches, wait_keyboard, wait_until, wm_state  # noqa: E402
from run_e2e import check, quit_with_escape, wait_ready  # noqa: E402
from xsession import Failure, deadline_loop  # noqa: E402
from Xlib import X  # noqa: E402

SKIP = "_NET_WM_STATE_SKIP_TASKBAR"


def wait_manager(session, name, log):
    """Returns once a window manager announces itself on the root window."""
    for _ in deadline_loop(15, 0.05):
        if "window id" in session.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                      check=False):
            return
        if session.wm.poll() is not None:
            break
    raise Failure("%s did not come up: %s" % (name, session._log(log)))


class JwmSession(xsession.XSession):
    def start_window_manager(self):
        self.wm = subprocess.Popen(["jwm"], env=self.env(), stdout=subprocess.DEVNULL,
                                   stderr=self.log_file("jwm.log"))
        wait_manager(self, "jwm", "jwm.log")


class MutterSession(reach_e2e.XfwmSession):
    """Xvfb with mutter, GNOME's window manager on X11, on a session bus of
    its own as xfwm4's."""

    def start_window_manager(self):
        env = self.env()
        env["DBUS_SESSION_BUS_ADDRESS"] = self.start_bus()
        self.wm = subprocess.Popen(["mutter", "--x11", "--replace", "--sm-disable"], env=env,
                                   stdout=subprocess.DEVNULL, stderr=self.log_file("mutter.log"))
        wait_manager(self, "mutter", "mutter.log")


def cpu_seconds(pid):
    """The process's user and system time so far."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def case_idle_jwm(session, program):
    screen_e2e.need("jwm")
    s = session
    s.start_server()
    s.start_window_manager()
    s.start_program(program)
    wait_ready(s)
    wait_keyboard(s, "the start")
    # Jwm lets a window that skips the taskbar be minimised: no entry.
    check(SKIP in net_wm_state(s), "a taskbar entry under jwm: %s" % net_wm_state(s).strip())
    time.sleep(0.5)  # what the start itself sets off is over
    window = s.x.create_resource_object("window", s.window)
    window.change_attributes(event_mask=X.PropertyChangeMask)
    s.x.sync()
    atom = s.x.intern_atom("WM_STATE")
    writes, cpu0, t0 = 0, cpu_seconds(s.program.pid), time.monotonic()
    while time.monotonic() - t0 < 3:
        while s.x.pending_events():
            e = s.x.next_event()
            writes += e.type == X.PropertyNotify and e.atom == atom
        time.sleep(0.01)
    share = (cpu_seconds(s.program.pid) - cpu0) / (time.monotonic() - t0)
    print("  3 s of nothing: %d WM_STATE writes, %.0f %% of a core" % (writes, 100 * share))
    check(writes <= 3, "jwm wrote WM_STATE %d times in 3 s of nothing" % writes)
    # The cube turning takes a few per cent; a loop with jwm takes half a core.
    check(share < 0.3, "the program took %.0f %% of a core doing nothing" % (100 * share))
    t0 = time.monotonic()
    space_reaches(s, "shown", "jwm")
    took = time.monotonic() - t0
    check(took < 1, "Space took %.1f s to show the data line" % took)
    quit_with_escape(s)


def alt_tab_back(session, what):
    """Alt+Tab until the program has the keyboard, three tries at most."""
    for attempt in range(1, 4):
        screen_e2e.press_alt_tab(session)
        try:
            wait_until("the keyboard back on the window", lambda: session.focused() ==
                       session.window, 2)
            break
        except Failure:
            if attempt == 3:
                raise Failure("Alt+Tab %s did not bring the window back (the keyboard is on %#x;"
                              " %s)" % (what, session.focused(), net_wm_state(session).strip()))
    print("  Alt+Tab %s brought the window back" % what)


def case_cover_alt_tab(session, program, manager):
    screen_e2e.need(manager, "dbus-daemon", "xlogo")
    s = session
    s.start_server()
    s.start_window_manager()
    s.start_program(program)
    wait_ready(s)
    wait_keyboard(s, "the start")
    other, logo = s.open_xlogo()
    try:
        wait_until("the keyboard on xlogo", lambda: s.focused() == logo)
        alt_tab_back(s, "from a covering window")
        space_reaches(s, "shown", "Alt+Tab")
        # Away and back once more, as a user goes to and fro.
        screen_e2e.press_alt_tab(s)
        wait_until("the keyboard on xlogo after Alt+Tab", lambda: s.focused() == logo)
        alt_tab_back(s, "again")
        space_reaches(s, "hidden", "Alt+Tab again")
    finally:
        screen_e2e.close(other)
    quit_with_escape(s)


def case_minimise_mutter(session, program):
    screen_e2e.need("mutter", "dbus-daemon", "xlogo")
    s = session
    s.start_server()
    s.start_window_manager()
    other, _ = s.open_xlogo()
    try:
        s.start_program(program)
        wait_ready(s)
        wait_keyboard(s, "the start")
        s.run(["xdotool", "windowminimize", str(s.window)])
        try:
            wait_until("the window minimised", lambda: wm_state(s) == "Iconic")
        except Failure:
            raise Failure("mutter did not minimise the window: %s"
                          % s.run(["xprop", "-id", str(s.window), "_NET_WM_ALLOWED_ACTIONS",
                                   "_NET_WM_STATE"]).strip())
        print("  minimised")
        alt_tab_back(s, "from minimised")
        check(wm_state(s) == "Normal", "WM_STATE is %s with the keyboard" % wm_state(s))
        space_reaches(s, "shown", "Alt+Tab")
    finally:
        screen_e2e.close(other)
    quit_with_escape(s)


def case_f11_taskbar(session, program):
    """Under openbox, which lets a window that skips the taskbar be minimised:
    no button full screen, a button as a plain window after F11, none again
    after F11 back."""
    screen_e2e.need("openbox")
    s = session
    s.start_server()
    s.start_window_manager()
    s.start_program(program)
    wait_ready(s)
    wait_keyboard(s, "the start")
    check(SKIP in net_wm_state(s), "a taskbar button full screen: %s" % net_wm_state(s).strip())
    s.keys("F11")
    wait_until("a taskbar button as a plain window", lambda: SKIP not in net_wm_state(s))
    s.keys("F11")
    wait_until("no taskbar button full screen again", lambda: SKIP in net_wm_state(s))
    print("  full screen: no taskbar button; a plain window: one")
    quit_with_escape(s)


CASES = {
    "f11_taskbar": (xsession.XSession, case_f11_taskbar),
    "idle_jwm": (JwmSession, case_idle_jwm),
    "alt_tab_xfwm4": (reach_e2e.XfwmSession,
                      lambda s, p: case_cover_alt_tab(s, p, "xfwm4")),
    "alt_tab_mutter": (MutterSession, lambda s, p: case_cover_alt_tab(s, p, "mutter")),
    "minimise_mutter": (MutterSession, case_minimise_mutter),
}


if __name__ == "__main__":
    run_e2e.CASES.update({name: case for name, (_, case) in CASES.items()})
    run_e2e.SESSIONS.update({name: kind for name, (kind, _) in CASES.items()})
    sys.exit(run_e2e.main())
