#!/usr/bin/python3
"""What the program costs while nobody can see it, beside an idle Qt window.

    bench/hidden.py BUILD_DIR [--rounds 3] [--seconds 10] [--before PROGRAM]

The program (BUILD_DIR/velkor) and an idle window of plain Qt that does
nothing (BUILD_DIR/bench/idle_window) take turns, round by round, each on a
display of its own, hidden there:

- X11: a 1920x1080 Xvfb from the e2e harness's starter with openbox; the
  window minimised with xdotool until its WM_STATE is Iconic.
- sway: headless, as the e2e tests start it (tests/e2e/sway.py); the
  program on workspace 1, then `swaymsg workspace 2`.

After a second to settle, over the seconds measured: CPU of every thread
(/proc/PID/task/*/schedstat) and wake-ups, the voluntary context switches
of every thread (/proc/PID/task/*/status), a second. The table gives the
median of the rounds and, in brackets, their lowest and highest. --before
runs that build of the program too, in turn with the others.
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
import xsession  # noqa: E402
from frames import cpu_seconds  # noqa: E402
from wayland_frames import socket_of  # noqa: E402


def wake_ups(pid):
    """Voluntary context switches of every thread of a process so far."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total


def measure_and_end(proc, seconds):
    """CPU and wake-ups over the seconds after one to settle; then the end."""
    time.sleep(1)
    c0, w0, t0 = cpu_seconds(proc.pid), wake_ups(proc.pid), time.monotonic()
    time.sleep(seconds)
    c1, w1, t1 = cpu_seconds(proc.pid), wake_ups(proc.pid), time.monotonic()
    proc.terminate()
    proc.wait()
    return {"cpu_pct": 100 * (c1 - c0) / (t1 - t0), "wakeups_per_s": (w1 - w0) / (t1 - t0)}


def x11_run(program, title, seconds):
    s = xsession.XSession("bench", None)
    try:
        s.start_server()
        s.start_window_manager()
        proc = subprocess.Popen([program], env=s.env(), stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title],
                                env=s.env(), capture_output=True, text=True, timeout=30
                                ).stdout.split()[0]
        time.sleep(1)
        subprocess.run(["xdotool", "windowminimize", window], env=s.env(), check=True)
        for _ in xsession.deadline_loop(10, 0.05):
            state = subprocess.run(["xprop", "-id", window, "WM_STATE"], env=s.env(),
                                   capture_output=True, text=True).stdout
            if "Iconic" in state:
                break
        else:
            raise RuntimeError(f"{title} was not minimised")
        return measure_and_end(proc, seconds)
    finally:
        s.stop()


def sway_run(program, seconds):
    s = sway.SwaySession("bench", None, [(1920, 1080, 1)])
    runtime = tempfile.mkdtemp(prefix="velkor-client-")
    try:
        s.start_server()
        env = dict(os.environ, QT_QPA_PLATFORM="wayland", XDG_RUNTIME_DIR=runtime,
                   WAYLAND_DISPLAY=socket_of(s))
        env.pop("DISPLAY", None)
        proc = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Once the window has shown and turned a while.
        time.sleep(2)
        s.run(["swaymsg", "workspace", "2"])
        return measure_and_end(proc, seconds)
    finally:
        s.stop()
        shutil.rmtree(runtime, ignore_errors=True)


def main():
    a = argparse.ArgumentParser()
    a.add_argument("build")
    a.add_argument("--rounds", type=int, default=3)
    a.add_argument("--seconds", type=float, default=10)
    a.add_argument("--before")
    o = a.parse_args()
    programs = {"velkor": (f"{o.build}/velkor", "^Form1$"),
                "idle Qt window": (f"{o.build}/bench/idle_window", "^idle$")}
    if o.before:
        programs["before"] = (o.before, "^Form1$")
    runs = {(setup, which): [] for setup in ("X11", "sway") for which in programs}
    for r in range(o.rounds):
        for which, (program, title) in programs.items():
            print(f"round {r + 1}: X11 iconified, {which}", file=sys.stderr)
            runs[("X11", which)].append(x11_run(program, title, o.seconds))
            print(f"round {r + 1}: sway, another workspace, {which}", file=sys.stderr)
            runs[("sway", which)].append(sway_run(program, o.seconds))

    def cell(setup, which, key, digits):
        v = [x[key] for x in runs[(setup, which)]]
        return f"{statistics.median(v):.{digits}f} ({min(v):.{digits}f}-{max(v):.{digits}f})"

    print(f"| hidden, {o.rounds} rounds of {o.seconds:g} s | " + " | ".join(programs) + " |")
    print("|---|" + "---|" * len(programs))
    for setup, label in (("X11", "X11 iconified (openbox)"), ("sway", "sway, another workspace")):
        for key, name, digits in (("cpu_pct", "process CPU %", 3),
                                  ("wakeups_per_s", "wake-ups/s", 2)):
            print(f"| {label}: {name} | "
                  + " | ".join(cell(setup, w, key, digits) for w in programs) + " |")


if __name__ == "__main__":
    main()
