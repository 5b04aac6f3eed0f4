#!/usr/bin/python3
"""What a user sees of the program, beside the floor, timed at the X server.

Each program runs on a 1920x1080 Xvfb of its own, started by the e2e
harness's starter (tests/e2e/xsession.py). Its presents are the
DamageNotify events of the root window (python3-xlib), timed by the server;
its CPU and the server's are read from /proc. The runs take turns, the
program and then the floor, for every round; the table gives the median of
the rounds.

    bench/frames.py BUILD_DIR [--rounds 3] [--seconds 10] [--out DIR] [--velkor PROGRAM]

--velkor measures that build of the program instead of BUILD_DIR's probe,
to set builds side by side; it then has no ticks per present.

--rates measures only the probe and the floor, data line shown, on Xorg's
dummy driver (xserver-xorg-video-dummy) with a mode of 60 and of 144 Hz,
since Xvfb reports no rate but 60: presents timed as the bench receives the
damage reports, to the microsecond (the server's times are whole
milliseconds, a seventh of a period at 144 Hz), refreshes with no new
frame, ticks and CPU, and how far the probe's paints fall from its grid.
--before adds that build's probe.

Phases of one run, each after a second to settle: data line hidden; shown
(Space); shown with stress-ng on every core; then the cube grown by 10, 20
and 40 presses of D. The floor takes the same keys: Space shows its own
line of numbers, D grows its cube alike. A run of its own times 200 presses of q from
the XTest request to the changed pixels of "MX:" (bench/key_latency).
"""

import argparse
import json
import math
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import display
from Xlib.ext import damage

# The tests' X server starter.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
sys.dont_write_bytecode = True
import xsession  # noqa: E402

PERIOD_MS = 1000 / 60  # Xvfb reports 60 Hz
PHASES = ["hidden", "shown", "busy", "d10", "d20", "d40"]


def cpu_seconds(pid):
    """Time on a CPU of every thread of a process, to the nanosecond."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total / 1e9


# Xorg's dummy driver at one refresh rate, for the rates that Xvfb cannot
# report (it has no modes of its own: xrandr --addmode finds none of those
# made with --newmode). The driver's clock stops at 300 MHz, so the 144 Hz
# mode is 1600x900.
DUMMY_MODES = {60: ("1920x1080_60", "132.00 1920 1930 1940 2000 1080 1085 1090 1100"),
               144: ("1600x900_144", "221.14 1600 1610 1620 1680 900 905 910 914")}


def dummy_period_ms(hz):
    """The refresh period of the dummy mode for hz, from its modeline: the
    pixel clock over the whole frame (144.016 Hz for the 144 Hz mode). A
    grid of 1000 / 144 ms would drift from it by a millisecond in 10 s."""
    clock, *timings = map(float, DUMMY_MODES[hz][1].split())
    return 1000 / (clock * 1e6 / (timings[3] * timings[7]))


def start_dummy_xorg(hz, folder):
    mode, line = DUMMY_MODES[hz]
    config = os.path.join(folder, "xorg.conf")
    with open(config, "w") as f:
        f.write('Section "ServerFlags"\n Option "AutoAddDevices" "false"\nEndSection\n'
                'Section "Device"\n Identifier "d"\n Driver "dummy"\n VideoRam 256000\n'
                'EndSection\n'
                'Section "Monitor"\n Identifier "m"\n HorizSync 5-1000\n'
                f' VertRefresh 5-1000\n Modeline "{mode}" {line}\nEndSection\n'
                'Section "Screen"\n Identifier "s"\n Device "d"\n Monitor "m"\n'
                f' SubSection "Display"\n  Depth 24\n  Modes "{mode}"\n'
                ' EndSubSection\nEndSection\n')
    return xsession.start_x_server(
        ["/usr/lib/xorg/Xorg", "-config", config, "-noreset", "-nolisten", "tcp",
         "-novtswitch", "-sharevts", "-logfile", os.path.join(folder, "xorg.log")])


class Screen:
    """A private X server from the e2e harness's starter, and the damage of
    its root window."""

    def __init__(self, hz=None):
        self.folder = tempfile.mkdtemp(prefix="velkor-bench-")
        self.server, n = (start_dummy_xorg(hz, self.folder) if hz
                          else xsession.start_xvfb(1920, 1080, 24))
        self.name = f":{n}"
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.x = display.Display(self.name)
        self.x.damage_query_version()
        self.damage = self.x.screen().root.damage_create(damage.DamageReportNonEmpty)
        self.x.sync()

    def keys(self, *keys, delay_ms=20):
        subprocess.run(["xdotool", "key", "--delay", str(delay_ms), *keys], env=self.env,
                       check=True)

    def presents(self, seconds, received=False):
        """Times (ms) of the damage reports over the next seconds: the
        server's, in whole ms, or, received, when they reached us, to the us."""
        self.drain()
        times = []
        end = time.monotonic() + seconds
        while (left := end - time.monotonic()) > 0:
            if not self.x.pending_events():
                select.select([self.x.fileno()], [], [], left)
            while self.x.pending_events():
                e = self.x.next_event()
                if e.type == self.x.extension_event.DamageNotify:
                    times.append(time.monotonic() * 1000 if received else e.timestamp)
                    self.x.damage_subtract(self.damage, 0, 0)
            self.x.flush()
        return times

    def drain(self):
        while self.x.pending_events():
            self.x.next_event()
        self.x.damage_subtract(self.damage, 0, 0)
        self.x.sync()

    def close(self):
        self.x.close()
        self.server.terminate()
        self.server.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def start(screen, args, title, stdout):
    """The program, once its window shows and has the keyboard: with no
    window manager, the focus is given by hand, alike for both."""
    program = subprocess.Popen(args, env=screen.env, stdout=stdout, stderr=subprocess.DEVNULL,
                               text=True)
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title,
                    "windowfocus", "--sync"], env=screen.env, stdout=subprocess.DEVNULL,
                   check=True, timeout=60)
    time.sleep(1)
    return program


def stop(program):
    """Esc was sent; a program that missed it must not hold up the run."""
    try:
        out, _ = program.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        program.kill()
        out, _ = program.communicate()
    return out or ""


def group(times, within=2):
    """Damage reports of one present (the box and the data line) come
    within a millisecond or two of each other: one present each."""
    out = []
    for t in times:
        if not out or t - out[-1] > within:
            out.append(t)
    return out


def percentile(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, int(p / 100 * (len(v) - 1) + 0.5))]


def missed_share(presents, start, end, period=PERIOD_MS):
    """Share of the screen's refreshes that show no new frame: a refresh
    shows one when a present landed since the refresh before. The refresh
    phase against the server clock is unknown, so 16 phases are averaged."""
    shares = []
    for k in range(16):
        first = start + period * (1 + k / 16)
        refreshes = int((end - first) / period)
        shown = set()
        for t in presents:
            # The present lands somewhere in its millisecond.
            i = int((t + 0.5 - first) // period) + 1
            if 1 <= i <= refreshes:
                shown.add(i)
        shares.append(1 - len(shown) / refreshes)
    return statistics.mean(shares)


def frame_stats(raw, start_ms, seconds, period=PERIOD_MS):
    presents = group(raw, min(2, period / 4))
    gaps = [b - a for a, b in zip(presents, presents[1:])]
    return {
        "presents_per_s": len(presents) / seconds,
        "missed_pct": 100 * missed_share(presents, start_ms, start_ms + seconds * 1000, period),
        "interval_median": statistics.median(gaps),
        "interval_p95": percentile(gaps, 95),
        "interval_p99": percentile(gaps, 99),
        "interval_max": max(gaps),
    }, gaps


def run_program(build, which, seconds, velkor):
    """One run through every phase; returns {phase: stats}."""
    screen = Screen()
    if which == "velkor":
        args = [velkor] if velkor else [f"{build}/bench/velkor_probe", "--watch", "1"]
        title = "^Form1$"
    else:
        args = [f"{build}/bench/floor"]
        title = "^floor$"
    program = start(screen, args, title, subprocess.PIPE)
    results, spans, all_gaps = {}, {}, {}
    stress = None
    presses = 0  # of D so far
    for phase in PHASES:
        if phase == "shown":
            screen.keys("space")
        if phase == "busy":
            stress = subprocess.Popen(["stress-ng", "--cpu", str(os.cpu_count()), "--quiet"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if phase == "d10":
            stress.terminate()
            stress.wait()
        if phase.startswith("d"):
            screen.keys(*["D"] * (int(phase[1:]) - presses))
            presses = int(phase[1:])
        time.sleep(1)
        p0, x0, t0 = cpu_seconds(program.pid), cpu_seconds(screen.server.pid), time.monotonic()
        raw = screen.presents(seconds)
        p1, x1, t1 = cpu_seconds(program.pid), cpu_seconds(screen.server.pid), time.monotonic()
        stats, gaps = frame_stats(raw, t0 * 1000, t1 - t0)
        stats["cpu_pct"] = 100 * (p1 - p0) / (t1 - t0)
        stats["xserver_pct"] = 100 * (x1 - x0) / (t1 - t0)
        results[phase], spans[phase], all_gaps[phase] = stats, (t0 * 1000, t1 * 1000), gaps
    screen.keys("Escape")
    log = stop(program)
    screen.close()
    if which == "velkor" and not velkor:
        add_ticks(results, spans, log)
    return results, all_gaps


def add_ticks(results, spans, log):
    """Ticks per present and ticks per second, counted off the data line in
    the probe's list of paints: the angles' sum grows by N a tick."""
    paints = []
    for line in log.splitlines():
        f = line.split()
        if f and f[0] == "paint":
            paints.append((float(f[1]), *map(float, f[2:6])))
    for phase, (start, end) in spans.items():
        inside = [p for p in paints if start <= p[0] <= end]
        n = inside[-1][4] if inside else 0
        if len(inside) < 2 or n == 0 or inside[0][4] != n:
            continue
        per = [round((sum(b[1:4]) - sum(a[1:4])) / n) for a, b in zip(inside, inside[1:])]
        results[phase]["ticks_per_present"] = statistics.mean(per)
        results[phase]["ticks_per_present_p95"] = percentile(per, 95)
        first, last = inside[0], inside[-1]
        turned = (sum(last[1:4]) - sum(first[1:4])) / n
        results[phase]["ticks_per_s"] = turned / ((last[0] - first[0]) / 1000)


def rate_run(build, hz, seconds, which, velkor):
    """The probe (or the floor) on a screen of that rate, data line shown:
    presents as received, to the us, ticks and CPU over the seconds."""
    screen = Screen(hz)
    if which == "floor":
        args, title = [f"{build}/bench/floor"], "^floor$"
    else:
        args, title = [velkor or f"{build}/bench/velkor_probe", "--watch", "1"], "^Form1$"
    program = start(screen, args, title, subprocess.PIPE)
    screen.keys("space")
    time.sleep(1)
    p0, t0 = cpu_seconds(program.pid), time.monotonic()
    raw = screen.presents(seconds, received=True)
    p1, t1 = cpu_seconds(program.pid), time.monotonic()
    period = dummy_period_ms(hz)
    results = {"shown": frame_stats(raw, t0 * 1000, t1 - t0, period)[0]}
    results["shown"]["cpu_pct"] = 100 * (p1 - p0) / (t1 - t0)
    screen.keys("Escape")
    log = stop(program)
    if which != "floor":
        add_ticks(results, {"shown": (t0 * 1000, t1 * 1000)}, log)
        results["shown"].update(grid_scatter(log, t0 * 1000, t1 * 1000, period))
    screen.close()
    return results["shown"]


def grid_scatter(log, start, end, period):
    """How far the probe's paints of Cuadro fall from their grid, in ms: the
    middle 90 % of their offsets from the grid that fits them best, and the
    99th percentile of the distance."""
    times = [float(line.split()[1]) for line in log.splitlines() if line.startswith("paint ")]
    times = [t for t in times if start <= t <= end]
    if len(times) < 100:
        return {}
    turn = [2 * math.pi * (t % period) / period for t in times]
    phase = math.atan2(sum(map(math.sin, turn)), sum(map(math.cos, turn))) * period / (2 * math.pi)
    offsets = sorted((t - phase + period / 2) % period - period / 2 for t in times)
    return {"scatter_90_ms": percentile(offsets, 95) - percentile(offsets, 5),
            "scatter_p99_ms": percentile([abs(x) for x in offsets], 99)}


def rates(o):
    """60 and 144 Hz, the program and the floor in turn, round by round."""
    whiches = ["velkor", "floor"] + (["before"] if o.before else [])
    runs = {(hz, w): [] for hz in (60, 144) for w in whiches}
    for r in range(o.rounds):
        for hz, w in runs:
            print(f"round {r + 1}: {hz} Hz, {w}", file=sys.stderr)
            velkor = o.before if w == "before" else o.velkor
            runs[(hz, w)].append(rate_run(o.build, hz, o.seconds, w, velkor))

    def cell(hz, w, key):
        v = [x[key] for x in runs[(hz, w)] if key in x]
        return f"{statistics.median(v):.2f} ({min(v):.2f}-{max(v):.2f})" if v else "-"

    print(f"| Xorg dummy, {o.rounds} rounds of {o.seconds:g} s | " + " | ".join(whiches) + " |")
    print("|---|" + "---|" * len(whiches))
    for hz in (60, 144):
        for key, name in (("missed_pct", "refreshes with no new frame %"),
                          ("presents_per_s", "presents/s"),
                          ("ticks_per_s", "ticks/s off the data line"),
                          ("ticks_per_present", "ticks per present, mean"),
                          ("scatter_90_ms", "paints off the grid, middle 90 % (ms)"),
                          ("scatter_p99_ms", "paints off the grid, p99 (ms)"),
                          ("cpu_pct", "process CPU %")):
            print(f"| {hz} Hz: {name} | " + " | ".join(cell(hz, w, key) for w in whiches) + " |")


def key_latency(build, which, presses, velkor):
    screen = Screen()
    if which == "velkor":
        # A key's frame shows the cube moved at once; the data line's "MX:"
        # follows with the next tick, up to a refresh later. So the turning
        # is stopped first (E) and the rows through the cube's middle are
        # watched, as far as 200 presses of q take it.
        args, title = [velkor or f"{build}/velkor"], "^Form1$"
        area = ["100", "300", "1400", "40", "--show-first", "--stop-first"]
    else:
        args, title, area = [f"{build}/bench/floor"], "^floor$", ["0", "0", "60", "17"]
    program = start(screen, args, title, subprocess.DEVNULL)
    out = subprocess.run([f"{build}/bench/key_latency", area[0], area[1], area[2], area[3],
                          str(presses), *area[4:], "--esc-last"], env=screen.env,
                         capture_output=True, text=True, timeout=120).stdout
    stop(program)
    screen.close()
    return {k: float(v) for k, v in (line.split() for line in out.splitlines())}


def median_of(rounds, phase, key):
    values = [r[phase][key] for r in rounds if key in r.get(phase, {})]
    return statistics.median(values) if values else None


def main():
    a = argparse.ArgumentParser()
    a.add_argument("build")
    a.add_argument("--rounds", type=int, default=3)
    a.add_argument("--seconds", type=float, default=10)
    a.add_argument("--presses", type=int, default=200)
    a.add_argument("--out", default="bench-out")
    a.add_argument("--velkor")
    a.add_argument("--rates", action="store_true",
                   help="only 60 and 144 Hz on Xorg's dummy driver, beside the floor")
    a.add_argument("--before", help="with --rates: that build's probe too, as before")
    o = a.parse_args()
    if o.rates:
        return rates(o)
    os.makedirs(o.out, exist_ok=True)
    rounds = {"velkor": [], "floor": []}
    for r in range(o.rounds):
        for which in ("velkor", "floor"):
            print(f"round {r + 1}: {which}", file=sys.stderr)
            results, gaps = run_program(o.build, which, o.seconds, o.velkor)
            results["keys"] = key_latency(o.build, which, o.presses, o.velkor)
            rounds[which].append(results)
            with open(f"{o.out}/results.json", "w") as f:
                json.dump(rounds, f, indent=1)
            # The frame intervals of each quiet phase with the data line shown, for the plot.
            with open(f"{o.out}/intervals-{which}-{r + 1}.dat", "w") as f:
                f.writelines(f"{g}\n" for g in gaps["shown"])
    print_table(rounds, o)


def print_table(rounds, o):
    v, f = rounds["velkor"], rounds["floor"]

    def fmt(x, digits=1):
        return "-" if x is None else f"{x:.{digits}f}"

    def ratio(a, b):
        return "-" if a is None or not b else f"{a / b:.2f}x"

    rows = []

    def row(name, a, b, goal):
        rows.append((name, a, b, goal))

    for phase, label in (("shown", "quiet"), ("busy", "every core busy")):
        row(f"presents/s, {label}", fmt(median_of(v, phase, "presents_per_s")),
            fmt(median_of(f, phase, "presents_per_s")), ">= 59.5" if phase == "shown" else "")
    row("presents/s, data line hidden", fmt(median_of(v, "hidden", "presents_per_s")),
        fmt(median_of(f, "hidden", "presents_per_s")), ">= 59.5")
    for phase, label, goal in (("shown", "quiet", "<= 1"),
                               ("busy", "every core busy", "<= floor + 2")):
        row(f"refreshes with no new frame %, {label}", fmt(median_of(v, phase, "missed_pct"), 2),
            fmt(median_of(f, phase, "missed_pct"), 2), goal)
    p = PERIOD_MS
    for phase, label in (("shown", "quiet"), ("busy", "busy")):
        for key, name in (("interval_median", "median"), ("interval_p95", "p95"),
                          ("interval_p99", "p99"), ("interval_max", "max")):
            a, b = median_of(v, phase, key), median_of(f, phase, key)
            row(f"frame interval {name}, {label} (ms)", f"{fmt(a)} ({a / p:.2f} P)",
                f"{fmt(b)} ({b / p:.2f} P)",
                "<= 1.15 P" if (key, phase) == ("interval_p99", "shown") else "")
    for phase, label in (("shown", "quiet"), ("busy", "busy")):
        row(f"ticks per present, mean / p95, {label}",
            f"{fmt(median_of(v, phase, 'ticks_per_present'))} / "
            f"{fmt(median_of(v, phase, 'ticks_per_present_p95'), 0)}", "-", "")
    row("ticks/s off the data line, shown / busy",
        f"{fmt(median_of(v, 'shown', 'ticks_per_s'))} / {fmt(median_of(v, 'busy', 'ticks_per_s'))}",
        "-", "within 2 % of the rate")
    vh, fh = median_of(v, "hidden", "cpu_pct"), median_of(f, "hidden", "cpu_pct")
    row("process CPU %, data line hidden", fmt(vh, 2), fmt(fh, 2), f"{ratio(vh, fh)} (<= 1.05x)")
    vs, fs = median_of(v, "shown", "cpu_pct"), median_of(f, "shown", "cpu_pct")
    row("process CPU %, data line shown", fmt(vs, 2), fmt(fs, 2),
        f"{ratio(vs, fs)}; {ratio(vs, fh)} of the plain floor (<= 1.1x)")
    vb, fb = median_of(v, "busy", "cpu_pct"), median_of(f, "busy", "cpu_pct")
    row("process CPU %, shown, every core busy", fmt(vb, 2), fmt(fb, 2), ratio(vb, fb))
    for phase, label in (("hidden", "data line hidden"), ("shown", "data line shown"),
                         ("busy", "shown, every core busy")):
        row(f"X server CPU %, {label}", fmt(median_of(v, phase, "xserver_pct"), 2),
            fmt(median_of(f, phase, "xserver_pct"), 2), "")
    for phase, presses in (("shown", 0), ("d10", 10), ("d20", 20), ("d40", 40)):
        row(f"process CPU %, cube after {presses} D", fmt(median_of(v, phase, "cpu_pct"), 2),
            fmt(median_of(f, phase, "cpu_pct"), 2), "")
    gv = ratio(median_of(v, "d40", "cpu_pct"), median_of(v, "shown", "cpu_pct"))
    gf = ratio(median_of(f, "d40", "cpu_pct"), median_of(f, "shown", "cpu_pct"))
    row("CPU growth, 40 D over 0 D", gv, gf, "<= floor's")
    for key, name, goal in (("key_median_ms", "median", "<= 2.5"), ("key_p95_ms", "p95", "<= 3.5"),
                            ("key_max_ms", "max", "")):
        row(f"key to screen {name} (ms)", fmt(median_of(v, "keys", key), 2),
            fmt(median_of(f, "keys", key), 2), goal)

    widths = [max(len(r[i]) for r in rows + [("", "velkor", "floor", "goal")]) for i in range(4)]
    head = (f"{o.rounds} rounds of {o.seconds:g} s a phase", "velkor", "floor", "goal")
    widths[0] = max(widths[0], len(head[0]))
    line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
    print(line(head))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))


if __name__ == "__main__":
    main()
