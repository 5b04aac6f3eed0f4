#!/usr/bin/python3
"""Frames under Wayland, the program beside a floor driven by the display.

    bench/wayland_frames.py BUILD_DIR [--rounds 3] [--seconds 10] [--before PROGRAM]
                            [--only SETUP]

--before runs that build of the program too, in turn with the others, as
"before".

Each run starts a compositor of its own, as the e2e tests start theirs
(tests/e2e/sway.py, tests/e2e/weston.py), then the program (BUILD_DIR/velkor)
or the floor (BUILD_DIR/bench/display_floor), each with WAYLAND_DEBUG=client,
which logs every request it sends and every event it gets, with the time.
The runs take turns, the program and then the floor, setup by setup, for
every round; the table gives the median of the rounds. The compositors:

- sway 1.7 headless with an output mode of 62.5 Hz, of 125 Hz, and of 60 Hz,
  which its headless output runs at 62.5 Hz (a timer of whole milliseconds):
  a reported rate that is not the real one. Under root sway runs as nobody;
  the programs run as the caller and reach its socket by path.
- weston 10 headless (pixman), and weston on an Xvfb (its X11 backend), the
  one setup with a keyboard: xdotool's keys reach the program through
  weston.

From the log of the seconds measured, after two to settle:
- commits never shown: of the commits of the window's surface (the one that
  asks for frame callbacks) between two frame callbacks' done events, all
  but the last; a done marks a repaint that showed the surface.
- refreshes with no new frame: the done events carry the compositor's time
  in ms; two successive ones more than one output period apart left
  refreshes in between with no new frame (sway, whose output period is known).
- CPU of every thread of the program, from /proc, in a run of its own
  without the log, which costs more than the program.
- key to screen (weston on Xvfb): from the key event to the done of the
  first commit after it, the repaint that showed it; and key to commit.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
sys.dont_write_bytecode = True
import sway  # noqa: E402
import wayland_log  # noqa: E402
import weston  # noqa: E402
from frames import cpu_seconds, percentile  # noqa: E402

SETUPS = [  # name, compositor, mode (Hz), real output period (ms)
    ("sway 62.5 Hz", "sway", "62.5", 16),
    ("sway 125 Hz", "sway", "125", 8),
    ("sway reporting 60 Hz, running at 62.5", "sway", "60", 16),
    ("weston headless", "weston", None, None),
    ("weston on Xvfb, keys", "weston-x11", None, None),
]
SETTLE_S = 2


def session_for(kind, hz):
    """The e2e tests' own session for the setup, not yet started."""
    if kind == "sway":
        return sway.SwaySession("bench", None, [(1920, 1080, 1)], hz)
    return weston.WestonSession("bench", None, headless=kind == "weston")


def socket_of(session):
    """The path of the session's Wayland socket, by which the programs, run
    as the caller, reach it."""
    env = session.env() if isinstance(session, sway.SwaySession) else session.wayland_env()
    return os.path.join(env["XDG_RUNTIME_DIR"], env["WAYLAND_DISPLAY"])


def stats(events, seconds, period_ms):
    surface = wayland_log.window_surface(events)
    if surface is None:
        return {}
    start = next(e[0] for e in events if e[1] and e[3] == surface) + SETTLE_S * 1000
    end = start + seconds * 1000
    callbacks, since, commits, unseen, shown = set(), 0, 0, 0, []
    keys, pending, latencies, to_commit = [], [], [], []
    for t, sent, iface, obj, name, args in events:
        inside = start <= t <= end
        if sent and iface == "wl_surface" and obj == surface and name == "frame":
            callbacks.add(wayland_log.new_id(args))
        elif sent and iface == "wl_surface" and obj == surface and name == "commit":
            since += 1
            # The first commit after each key carries it.
            pending += keys
            to_commit += [t - k for k in keys if inside]
            keys = []
        elif not sent and iface == "wl_callback" and obj in callbacks and name == "done":
            callbacks.discard(obj)
            if inside and since:
                commits += since
                unseen += since - 1
                shown.append(int(args))
            since = 0
            latencies += [t - k for k in pending if inside]
            pending = []
        elif not sent and iface == "wl_keyboard" and name == "key" and args.endswith(", 1"):
            keys.append(t)
    out = {"commits_per_s": commits / seconds, "shown_per_s": len(shown) / seconds,
           "unseen_pct": 100 * unseen / commits if commits else None}
    if period_ms and len(shown) > 1:
        gaps = [b - a for a, b in zip(shown, shown[1:])]
        missed = sum(max(0, round(g / period_ms) - 1) for g in gaps)
        out["missed_pct"] = 100 * missed / ((shown[-1] - shown[0]) / period_ms)
    if latencies:
        out["key_median_ms"] = statistics.median(latencies)
        out["key_p95_ms"] = percentile(latencies, 95)
        out["key_commit_median_ms"] = statistics.median(to_commit)
    return out


def run(program, setup, seconds, logged):
    """One run; logged: with WAYLAND_DEBUG, for the frames, else for the CPU."""
    name, kind, hz, period_ms = setup
    compositor = session_for(kind, hz)
    runtime = tempfile.mkdtemp(prefix="velkor-client-")
    log_path = os.path.join(runtime, "client.log")
    try:
        compositor.start_server()
        env = dict(os.environ, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=socket_of(compositor),
                   XDG_RUNTIME_DIR=runtime)
        env.pop("DISPLAY", None)
        if logged:
            env["WAYLAND_DEBUG"] = "client"
        with open(log_path, "w") as log:
            proc = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=log)
        time.sleep(SETTLE_S + 0.5)
        c0, t0 = cpu_seconds(proc.pid), time.monotonic()
        if kind == "weston-x11":
            compositor.keys(*["q"] * int(seconds * 1000 / 60), delay_ms=50)
        time.sleep(max(0, seconds - (time.monotonic() - t0)))
        cpu = 100 * (cpu_seconds(proc.pid) - c0) / (time.monotonic() - t0)
        proc.terminate()
        proc.wait()
        if not logged:
            return {"cpu_pct": cpu}
        with open(log_path, errors="replace") as f:
            return stats(wayland_log.events(f.read()), seconds, period_ms)
    finally:
        compositor.stop()
        shutil.rmtree(runtime, ignore_errors=True)


def main():
    a = argparse.ArgumentParser()
    a.add_argument("build")
    a.add_argument("--rounds", type=int, default=3)
    a.add_argument("--seconds", type=float, default=10)
    a.add_argument("--before")
    a.add_argument("--only", help="only the setups whose name holds this")
    o = a.parse_args()
    setups = [s for s in SETUPS if o.only is None or o.only in s[0]]
    programs = {"velkor": f"{o.build}/velkor", "floor": f"{o.build}/bench/display_floor"}
    if o.before:
        programs["before"] = o.before
    results = {(s[0], w): [] for s in setups for w in programs}
    for r in range(o.rounds):
        for setup in setups:
            for which, program in programs.items():
                print(f"round {r + 1}: {setup[0]}, {which}", file=sys.stderr)
                out = run(program, setup, o.seconds, True)
                out.update(run(program, setup, o.seconds, False))
                results[(setup[0], which)].append(out)
    print_table(results, o, setups, list(programs))


def print_table(results, o, setups, programs):
    def med(setup, which, key):
        values = [r[key] for r in results[(setup, which)] if r.get(key) is not None]
        return statistics.median(values) if values else None

    def fmt(x, digits=1):
        return "-" if x is None else f"{x:.{digits}f}"

    rows = [(f"{o.rounds} rounds of {o.seconds:g} s", *programs)]
    for name, *_ in setups:
        for key, label, digits in (("missed_pct", "refreshes with no new frame %", 2),
                                   ("unseen_pct", "commits never shown %", 2),
                                   ("shown_per_s", "frames shown/s", 1),
                                   ("cpu_pct", "process CPU %", 2),
                                   ("key_commit_median_ms", "key to commit median (ms)", 1),
                                   ("key_median_ms", "key to screen median (ms)", 1),
                                   ("key_p95_ms", "key to screen p95 (ms)", 1)):
            values = [med(name, which, key) for which in programs]
            if any(v is not None for v in values):
                rows.append((f"{name}: {label}", *(fmt(v, digits) for v in values)))
    widths = [max(len(r[i]) for r in rows) for i in range(len(rows[0]))]
    line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
    print(line(rows[0]))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows[1:]:
        print(line(r))


if __name__ == "__main__":
    main()
