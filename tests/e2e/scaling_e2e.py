#!/usr/bin/env python3
"""The drawing area's edges at every scale factor, set by QT_SCALE_FACTOR and
by Xft.dpi: inside the sunken border no row or column is left black, and the
border is as wide on all four sides as one pixel is at that scale.

    scaling_e2e.py --program build/velkor --artifacts DIR
"""

import argparse
import math
import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import xsession  # noqa: E402
from xsession import Failure  # noqa: E402

GREY = (64, 64, 64)
WHITE = (255, 255, 255)
ORANGE = (255, 128, 0)
COLUMN = 40  # left of the start figure at any of these scales

# (what sets the scale, its value)
CONFIGS = [("QT_SCALE_FACTOR", v) for v in ("1", "1.25", "1.5", "1.75", "2")] + \
          [("Xft.dpi", v) for v in ("120", "144", "168", "192")]


def border_width(kind, value):
    """Device pixels across the thin border: one pixel at the scale's device
    pixel ratio (a factor, or dots per inch over 96), to the nearest whole
    device pixel, a half rounding up."""
    ratio = float(value) if kind == "QT_SCALE_FACTOR" else float(value) / 96
    return math.floor(ratio + 0.5)


class ScaledSession(xsession.XSession):
    def __init__(self, name, artifacts, extra_env):
        super().__init__(name, artifacts)
        self.extra_env = extra_env

    def env(self):
        env = super().env()
        env.update(self.extra_env)
        return env


def run_length(pixels, start, step, inside):
    """How many pixels from start, going by step, are not inside."""
    n, i = 0, start
    while not inside(pixels(i)):
        n, i = n + 1, i + step
    return n


def check_edges(shot):
    """The border widths (top, bottom, left, right) and the area's box."""
    w, h = shot.width, shot.height
    y = 0
    while shot.pixel(COLUMN, y) == ORANGE:
        y += 1
    top = run_length(lambda i: shot.pixel(COLUMN, i), y, 1, lambda c: c == GREY)
    y0 = y + top
    y1 = y0
    while shot.pixel(COLUMN, y1 + 1) == GREY:
        y1 += 1
    mid = (y0 + y1) // 2
    left = run_length(lambda i: shot.pixel(i, mid), 0, 1, lambda c: c == GREY)
    right = run_length(lambda i: shot.pixel(i, mid), w - 1, -1, lambda c: c == GREY)
    x0, x1 = left, w - 1 - right
    # The border's light edge may have the banner's colour, so the bottom
    # edge is read as the rows below the area that repeat the right edge's
    # colours, from the inside out.
    bottom = 0
    while bottom < right and (shot.pixel(COLUMN, y1 + 1 + bottom)
                              == shot.pixel(x1 + 1 + bottom, mid)):
        bottom += 1
    for name, pixels in (("top row", shot.row(y0, x0, x1 + 1)),
                         ("bottom row", shot.row(y1, x0, x1 + 1)),
                         ("left column", [shot.pixel(x0, yy) for yy in range(y0, y1 + 1)]),
                         ("right column", [shot.pixel(x1, yy) for yy in range(y0, y1 + 1)])):
        bad = [(i, c) for i, c in enumerate(pixels) if c not in (GREY, WHITE)]
        if bad:
            raise Failure("the drawing area's %s has %d pixels neither grey nor white, "
                          "first %s" % (name, len(bad), bad[:3]))
    for yy in range(y0, y1 + 1):
        colours = set(shot.row(yy, x0, x1 + 1))
        if not colours <= {GREY, WHITE}:
            raise Failure("drawing area row %d has colours %s" % (yy, sorted(colours)[:4]))
    return (top, bottom, left, right), (x0, y0, x1, y1)


def run_config(kind, value, program, artifacts):
    extra = {"QT_SCALE_FACTOR": value} if kind == "QT_SCALE_FACTOR" else {}
    name = "scaling-%s-%s" % (kind, value)
    with ScaledSession(name, artifacts, extra) as s:
        try:
            s.start_server()
            if kind == "Xft.dpi":
                with tempfile.NamedTemporaryFile("w", suffix=".xres", delete=False) as f:
                    f.write("Xft.dpi: %s\n" % value)
                try:
                    s.run(["xrdb", "-nocpp", "-merge", f.name])
                finally:
                    os.unlink(f.name)
            s.start_program(program)
            shot = s.wait_for("the first frame", lambda x: x.pixel(COLUMN, 0) == ORANGE
                              and bool(x.white_pixels(0, 0, x.width, x.height)), 10, "ready")
            time.sleep(0.3)  # the frame after the first, painted in part
            shot = s.shot("edges")
            widths, box = check_edges(shot)
            expected = border_width(kind, value)
            if widths != (expected,) * 4:
                raise Failure("border widths top, bottom, left, right: %s, not %d each"
                              % (widths, expected))
            print("  %s %s: border %d px on every side, drawing area %s" % (
                kind, value, widths[0], box))
        except Exception:
            for path in s.save_shots():
                print("  screenshot: %s" % path)
            print("  program log: %s" % s.program_log())
            raise


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", required=True)
    args = parser.parse_args()
    t0 = time.monotonic()
    try:
        for kind, value in CONFIGS:
            run_config(kind, value, args.program, args.artifacts)
    except Failure as e:
        print("FAILED scaling: %s" % e)
        return 1
    print("passed scaling in %.1f s" % (time.monotonic() - t0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
