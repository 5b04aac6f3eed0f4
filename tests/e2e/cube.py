"""Where the cube's lines must be on the screen, worked out from first principles.

The cube is the 60-unit cube around the origin; its twelve edges are the pairs
of corners that differ in one coordinate. A corner (x, y, z) is turned by R1 in
the X-Z plane on (-x, z), by R2 in the X-Y plane, by R3 in the Y-Z plane, moved
by MX, MY, MZ and projected with D * 200 / depth into twips from the drawing
area's top-left corner, 15 twips to a pixel. Each step is kept in single
precision, as the program keeps it.

Pictures are compared loosely on purpose: every lit pixel must lie within a
pixel of a predicted edge, and every predicted edge and corner must have lit
pixels along it, so the check holds whatever pixels a line rasteriser picks.
"""

import itertools
import math
import struct

TWIPS_PER_PIXEL = 15
STEP_N = 0.01

# "Within a pixel": a lit pixel's square comes within one pixel of the ideal
# line, so its centre lies at most 1 + sqrt(1/2) from it. The rasteriser's
# own choices (which end pixel, which of two neighbours) fit inside that.
TOLERANCE = 1 + math.sqrt(0.5)


def f32(x):
    """The single-precision value nearest x."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


class View:
    """The fields that place the figure, each held as a single."""

    FIELDS = ("MX", "MY", "MZ", "D", "R1", "R2", "R3")

    def __init__(self, **fields):
        for name in self.FIELDS:
            setattr(self, name, f32(fields[name]))

    def but(self, **changes):
        values = {n: getattr(self, n) for n in self.FIELDS}
        values.update(changes)
        return View(**values)

    def __repr__(self):
        return "View(%s)" % ", ".join("%s=%.9g" % (n, getattr(self, n)) for n in self.FIELDS)


START = View(MX=-75, MY=-75, MZ=-350, D=100, R1=5.68319, R2=6.28319, R3=5.79778)

CORNERS = list(itertools.product((-30.0, 30.0), repeat=3))
EDGES = [(i, j) for i, j in itertools.combinations(range(8), 2)
         if sum(a != b for a, b in zip(CORNERS[i], CORNERS[j])) == 1]


def project(view):
    """The eight corners in pixels of the drawing area, (x, y), as floats."""
    s1, c1 = f32(math.sin(view.R1)), f32(math.cos(view.R1))
    s2, c2 = f32(math.sin(view.R2)), f32(math.cos(view.R2))
    s3, c3 = f32(math.sin(view.R3)), f32(math.cos(view.R3))
    scale = view.D * 200.0
    out = []
    for x, y, z in CORNERS:
        t = -x
        x1 = f32(c1 * t - s1 * z)
        z1 = f32(s1 * t + c1 * z)
        y1 = f32(c2 * y - s2 * x1)
        vx = f32((c2 * x1 + s2 * y) + view.MX)
        vy = f32((s3 * z1 + c3 * y1) + view.MY)
        vz = f32((c3 * z1 - s3 * y1) + view.MZ)
        if vz == 0:
            raise ValueError("a corner at depth 0 in %r" % view)
        px = f32(scale * vx / vz)
        py = f32(scale * vy / vz)
        out.append((px / TWIPS_PER_PIXEL, py / TWIPS_PER_PIXEL))
    return out


def _segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    ex, ey = ax + t * dx - px, ay + t * dy - py
    return math.sqrt(ex * ex + ey * ey)


class Comparison:
    """How far a picture (a set of lit pixels) is from a predicted view. With
    quick, it stops at the first pixel out of tolerance: enough for ok()."""

    def __init__(self, view, lit, quick=False):
        self.view = view
        corners = project(view)
        segments = [corners[i] + corners[j] for i, j in EDGES]
        lit = lit if isinstance(lit, (set, frozenset)) else set(lit)
        self.corners = [(round(x, 2), round(y, 2)) for x, y in corners]
        self.count = len(lit)

        # Stray light: the lit pixel furthest from every predicted edge.
        self.stray, self.stray_at = 0.0, None
        self.missing, self.missing_at = 0.0, None
        total = 0.0
        for (x, y) in lit:
            d = min(_segment_distance(x + 0.5, y + 0.5, *s) for s in segments)
            total += d
            if d > self.stray:
                self.stray, self.stray_at = d, (x, y)
                if quick and d > TOLERANCE:
                    self.mean = float("inf")
                    return
        self.mean = total / len(lit) if lit else float("inf")

        # Missing light: the point of a predicted edge furthest from any lit
        # pixel, looked at every pixel along each edge.
        for ax, ay, bx, by in segments:
            n = max(1, int(math.ceil(max(abs(bx - ax), abs(by - ay)))))
            for k in range(n + 1):
                sx, sy = ax + (bx - ax) * k / n, ay + (by - ay) * k / n
                d = _nearest_lit(lit, sx, sy)
                if d > self.missing:
                    self.missing, self.missing_at = d, (round(sx, 1), round(sy, 1))
                    if quick and d > TOLERANCE:
                        return

    def ok(self):
        return self.stray <= TOLERANCE and self.missing <= TOLERANCE

    def score(self):
        return max(self.stray, self.missing)

    def fit(self):
        """For ranking candidates: the mean distance of light from the edges."""
        return self.mean

    def report(self):
        missing = ("%.2f px" % self.missing if self.missing < _REACH
                   else "%d px or more" % _REACH)
        return ("predicted %r\n  corners (pixels of the drawing area): %s\n"
                "  %d lit pixels; furthest from a predicted edge: %.2f px at %s;"
                " predicted edge point furthest from light: %s at %s (tolerance %.2f)"
                % (self.view, self.corners, self.count, self.stray, self.stray_at,
                   missing, self.missing_at, TOLERANCE))


_REACH = 4


def _nearest_lit(lit, sx, sy, reach=_REACH):
    """Distance from (sx, sy) to the centre of the nearest lit pixel, capped at reach."""
    cx, cy = int(math.floor(sx)), int(math.floor(sy))
    best = float(reach)
    for r in range(reach + 1):
        if r - 1 > best:
            break
        for x in range(cx - r, cx + r + 1):
            for y in (cy - r, cy + r) if r else (cy,):
                if (x, y) in lit:
                    best = min(best, math.hypot(x + 0.5 - sx, y + 0.5 - sy))
        for y in range(cy - r + 1, cy + r):
            for x in (cx - r, cx + r):
                if (x, y) in lit:
                    best = min(best, math.hypot(x + 0.5 - sx, y + 0.5 - sy))
    return best


def r1_after_ticks(limit):
    """R1 after 0, 1, ... limit ticks that each add N (0.01 as a single)."""
    n = f32(STEP_N)
    r = START.R1
    out = [r]
    for _ in range(limit):
        r = f32(n + r)
        out.append(r)
    return out


def find_turned_views(lit, limit):
    """Every start view turned by 0 to limit ticks of R1 alone that explains
    the picture within a pixel, best fit first, as Comparisons; when none
    does, the closest one alone (not ok), or nothing if no corner fits.

    The cube looks the same after a quarter turn about the axis that R1
    turns, and 157 ticks come within a thousandth of a radian of that, so
    tick counts 157 apart fit about equally. Every later change keeps that
    symmetry, so the candidates stay apart by a fraction of a pixel: a test
    keeps all of them and drops those that a later picture rules out."""
    lit = set(lit)
    ranked = []
    for r1 in r1_after_ticks(limit):
        view = START.but(R1=r1)
        # Cheap first round: how far the worst corner is from light.
        worst = max(_nearest_lit(lit, x, y) for x, y in project(view))
        if worst <= TOLERANCE:
            ranked.append((worst, r1))
    ranked.sort()
    fitting = [Comparison(START.but(R1=r1), lit) for _, r1 in ranked
               if Comparison(START.but(R1=r1), lit, quick=True).ok()]
    if not fitting:
        return [Comparison(START.but(R1=r1), lit) for _, r1 in ranked[:1]]
    return sorted(fitting, key=lambda c: c.fit())
