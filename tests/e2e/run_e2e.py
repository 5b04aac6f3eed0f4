#!/usr/bin/env python3
"""End-to-end tests of Velkor: the real program in a real X server, driven by
real input and judged by the pixels of screenshots.

    run_e2e.py --program build/velkor --artifacts DIR CASE

Each case starts its own Xvfb at 1920x1080x24 and ends everything it started.
On a failure it says what it saw and leaves its screenshots in DIR.
"""

import argparse
import os
import re
import shutil
import sys
import time
import traceback

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import cube  # noqa: E402
import wayland_log  # noqa: E402
import weston  # noqa: E402
import xsession  # noqa: E402
from xsession import Failure, deadline_loop  # noqa: E402

# At 96 dots per inch a pixel is 15 twips, so each label is 255 / 15 = 17 rows.
W, H = xsession.WIDTH, xsession.HEIGHT
LABEL_ROWS = 255 // 15
STRIP = range(0, LABEL_ROWS)                    # rows 0..16
CUADRO = range(LABEL_ROWS, H - LABEL_ROWS)      # rows 17..1062
BANNER = range(H - LABEL_ROWS, H)               # rows 1063..1079
# The surface keeps the platform's thin sunken border, one pixel wide; the
# drawing area and its coordinates start inside it.
BORDER = 1
AREA_X0, AREA_Y0 = BORDER, CUADRO.start + BORDER
AREA_X1, AREA_Y1 = W - BORDER, CUADRO.stop - BORDER  # exclusive

ORANGE = (255, 128, 0)
GREY = (64, 64, 64)
WHITE = (255, 255, 255)

STEP = 2.0 / 70.0  # a right-button drag step, formed in double


def lit(shot):
    """The figure's pixels, in coordinates of the drawing area."""
    return {(x - AREA_X0, y - AREA_Y0)
            for x, y in shot.white_pixels(AREA_X0, AREA_Y0, AREA_X1, AREA_Y1)}


def area_bytes(shot):
    return shot.region_bytes(AREA_X0, AREA_Y0, AREA_X1, AREA_Y1)


def banner_bytes(shot):
    return shot.region_bytes(0, BANNER.start, W, BANNER.stop)


def banner_background(shot):
    return shot.pixel(0, BANNER.start)


def strip_state(shot):
    """'hidden' when the strip is the window's orange everywhere, 'shown'
    when no pixel of it is orange (the data line covers it), else 'mixed'."""
    orange_rows = sum(shot.row_is(y, ORANGE) for y in STRIP)
    if orange_rows == len(STRIP):
        return "hidden"
    if all(ORANGE not in set(shot.row(y)) for y in STRIP):
        return "shown"
    return "mixed"


def ready(shot):
    return shot.row_is(0, ORANGE) and bool(lit(shot))


def check(condition, message):
    if not condition:
        raise Failure(message)


def start(session, program):
    session.start_server()
    session.start_program(program)


def wait_ready(session):
    return session.wait_for("the first frame (orange strip, a figure)", ready, 10, "ready")


def quit_with_escape(session, within=1.0):
    session.keys("Escape")
    t0 = time.monotonic()
    status = session.wait_exit(5)
    took = time.monotonic() - t0
    check(status is not None, "the program still runs 5 s after Esc")
    check(status == 0, "exit status %s after Esc (log: %s)" % (status, session.program_log()))
    check(took <= within, "the program took %.2f s to end after Esc" % took)
    return took


def wait_still(session, seconds=5.0, gap=0.25):
    """Waits until two screenshots a moment apart show the same drawing area."""
    before = session.shot("still-a")
    for _ in deadline_loop(seconds, gap):
        after = session.shot("still-b")
        if area_bytes(after) == area_bytes(before):
            return after
        before = after
    raise Failure("the figure kept changing for %.1f s" % seconds)


def freeze(session, program, attempts=3):
    """Starts the program and stops the turning with one "E" at once, so that
    only R1 has turned (the axis is first chosen 1.5 s after the start).
    Returns the views that the frozen picture may show (see
    cube.find_turned_views) and the picture. A start slow enough for the axis
    to change first leaves an unknown view: then it starts again."""
    notes = []
    for attempt in range(1, attempts + 1):
        if attempt > 1:
            session.stop_program()
        t0 = time.monotonic()
        session.start_program(program)
        session.keys("E")
        sent = time.monotonic() - t0
        shot = wait_still(session)
        # One tick a refresh of Xvfb's 60 Hz screen (weston's refreshes are
        # no faster), so by the time the picture stands still about 60 a
        # second have come at most; a fifth more and a hundred besides, for
        # slack.
        limit = int(72 * (time.monotonic() - t0)) + 100
        found = cube.find_turned_views(lit(shot), limit)
        if found and found[0].ok():
            ticks = cube.r1_after_ticks(limit)
            print("  E sent %.2f s after the start; the picture fits R1 after %s ticks"
                  " (of 0 to %d)" % (sent, ", ".join(str(ticks.index(c.view.R1)) for c in found),
                                     limit))
            return [c.view for c in found], shot
        notes.append("attempt %d (E sent %.2f s after the start, up to %d ticks): %s" % (
            attempt, sent, limit, found[0].report() if found else "no tick count of R1 fits"))
        print("  " + notes[-1].splitlines()[0] + ": starting again")
    raise Failure("the frozen picture matches no view turned by R1 alone:\n  "
                  + "\n  ".join(notes))


def expect_views(session, views, change, action, what):
    """Does the action and waits until the picture shows one of the views,
    each changed by change, within a pixel; returns the changed views that
    fit. None of the views before the change may still fit, so the change
    is visible."""
    expected = [change(v) for v in views]
    action()
    for _ in deadline_loop(5, 0.05):
        shot = session.shot(what.replace(" ", "-"))
        if any(cube.Comparison(v, lit(shot), quick=True).ok() for v in expected):
            break
    else:
        raise Failure("after %s the picture is not where it must be:\n  %s" % (
            what, "\n  ".join(cube.Comparison(v, lit(shot)).report() for v in expected)))
    # The picture once more, so no later event is still on its way; the
    # candidates that it rules out are dropped.
    again = lit(session.shot(what.replace(" ", "-")))
    fits = [v for v in expected if cube.Comparison(v, again, quick=True).ok()]
    check(fits, "after %s the picture moved on:\n  %s"
          % (what, cube.Comparison(expected[0], again).report()))
    stale = [v for v in views if cube.Comparison(v, again, quick=True).ok()]
    check(not stale, "after %s the picture still fits the view before it, so the change is "
          "too small to see:\n  %s" % (what, cube.Comparison(stale[0], again).report()
                                         if stale else ""))
    best = min((cube.Comparison(v, again) for v in fits), key=lambda c: c.fit())
    print("  %s: %r fits (%.2f px; %d of %d candidates)"
          % (what, best.view, best.score(), len(fits), len(expected)))
    return fits


# --- cases ---------------------------------------------------------------


def case_layout(session, program):
    start(session, program)
    shot = wait_ready(session)
    for y in STRIP:
        check(shot.row_is(y, ORANGE),
              "strip row %d is not orange across the width: %s" % (y, shot.row(y, 0, 4)))
    check(not shot.row_is(LABEL_ROWS, ORANGE), "the strip reaches into row %d" % LABEL_ROWS)

    # Cuadro: a one-pixel border around a grey drawing area holding only the
    # white figure, rows 17 to 1062, the full width.
    ring = ([(x, CUADRO.start) for x in range(W)] + [(x, CUADRO.stop - 1) for x in range(W)]
            + [(0, y) for y in CUADRO] + [(W - 1, y) for y in CUADRO])
    bad = [(p, shot.pixel(*p)) for p in ring if shot.pixel(*p) in (ORANGE, GREY)]
    check(not bad, "the surface's border is not where expected: %s" % bad[:5])
    for y in range(AREA_Y0, AREA_Y1):
        row = shot.row(y, AREA_X0, AREA_X1)
        colours = set(row)
        check(colours <= {GREY, WHITE},
              "drawing area row %d has colours %s" % (y, sorted(colours - {GREY, WHITE})[:5]))
        check(row[0] == GREY and row[-1] == GREY,
              "drawing area row %d does not reach both sides in grey: %s %s"
              % (y, row[0], row[-1]))
    figure = lit(shot)
    check(len(figure) > 500, "only %d pixels of figure" % len(figure))

    # The banner: button face from edge to edge in rows 1063 to 1079, with
    # its text centred.
    face = banner_background(shot)
    check(face not in (ORANGE, GREY), "the banner's background is %s" % (face,))
    text_columns = set()
    for y in BANNER:
        row = shot.row(y)
        # The text is centred, so both ends of every row are plain background.
        ends = set(row[:100] + row[-100:])
        check(ends == {face}, "banner row %d does not span the width: %s" % (y, ends))
        text_columns |= {x for x, c in enumerate(row) if c != face}
    check(text_columns, "the banner has no text")
    left, right = min(text_columns), W - 1 - max(text_columns)
    check(abs(left - right) <= 3, "the banner text is not centred: margins %d and %d"
          % (left, right))
    print("  strip rows 0-16 orange; surface rows 17-1062 (border %d px, figure %d px);"
          " banner rows 1063-1079, text in columns %d-%d"
          % (BORDER, len(figure), left, W - 1 - right))
    quit_with_escape(session)


def case_cube_keys(session, program):
    session.start_server()
    views, shot = freeze(session, program)
    # Once the turning stops, nothing moves by itself.
    time.sleep(0.5)
    check(area_bytes(session.shot("frozen")) == area_bytes(shot),
          "the figure moved after the turning stopped")

    keys = session.keys
    views = expect_views(session, views, lambda v: v.but(MX=v.MX - 5),
                         lambda: keys(*"qqqqq"), "five q")
    views = expect_views(session, views, lambda v: v.but(MY=v.MY + 5),
                         lambda: keys(*"AAAAA"), "five A")
    views = expect_views(session, views, lambda v: v.but(MZ=v.MZ + 10),
                         lambda: keys(*"Z" * 10), "ten Z")
    views = expect_views(session, views, lambda v: v.but(D=v.D + 5),
                         lambda: keys("D"), "one D")
    # The residue left in N is far below the angles' last digit: turning
    # keys change nothing, as the one Q after them shows.
    views = expect_views(session, views, lambda v: v.but(MX=v.MX + 1),
                         lambda: keys(*"wwwwwsssssxxxxxQ"), "five each of w, s, x, then Q")

    # From 105, twenty-one "d" reach D = 0: every point lands on the drawing
    # area's top-left pixel.
    check(views[0].D == 105, "D is %r before the d presses" % views[0].D)
    keys(*"d" * 21)
    collapsed = session.wait_for("the figure collapsed to the top-left pixel",
                                 lambda s: lit(s) == {(0, 0)}, 5, "collapsed")
    check(collapsed.pixel(AREA_X0, AREA_Y0) == WHITE, "top-left pixel not white")
    print("  twenty-one d: one white pixel, at screen (%d, %d)" % (AREA_X0, AREA_Y0))
    # One more: D = -5 mirrors the figure through that corner, out of sight.
    keys("d")
    session.wait_for("the figure gone out of sight", lambda s: not lit(s), 5, "mirrored")
    print("  one more d: nothing in sight")
    quit_with_escape(session)


# The words of the help that say where a key moves the figure on the screen.
MOVES = ("left", "right", "up", "down", "smaller", "larger")


def help_moves(session, program):
    """Each key whose line in --help says where it moves the figure, with
    that word: the help prints them from the program's own key table."""
    text = session.run([program, "--help"])
    lines = text.split("\nKeys, ", 1)[1].splitlines()[1:]
    moves = {}
    for line in lines:
        if not line.startswith("  "):
            break
        said = [w for w in MOVES if re.search(r"\b%s\b" % w, line)]
        check(len(said) <= 1, "the help's line %r says more than one way" % line)
        if said:
            moves[line.split()[0]] = said[0]
    check(sorted(set(moves.values())) == sorted(MOVES),
          "the help's keys say %s, not each of %s" % (moves, ", ".join(MOVES)))
    return moves


def extent(shot):
    """The figure's box in the drawing area: left, top, right, bottom."""
    figure = lit(shot)
    check(figure, "no figure in sight")
    xs, ys = [x for x, _ in figure], [y for _, y in figure]
    return min(xs), min(ys), max(xs), max(ys)


def case_key_words(session, program):
    """Each key that the help says moves the figure moves it that way."""
    session.start_server()
    moves = help_moves(session, program)
    _, shot = freeze(session, program)
    # Ten presses move the figure by some forty pixels, or change its size by
    # ten or more; each key's partner brings it back.
    times = 10
    for key, way in moves.items():
        before, picture = extent(shot), area_bytes(shot)
        session.keys(*key * times)
        session.wait_for("the figure to change after %s" % key,
                         lambda x: area_bytes(x) != picture, 5, "key-" + key)
        shot = wait_still(session)
        after = extent(shot)
        # Right and down grow the coordinates, in pixels of the box.
        dx = (after[0] + after[2] - before[0] - before[2]) / 2
        dy = (after[1] + after[3] - before[1] - before[3]) / 2
        dw = (after[2] - after[0]) - (before[2] - before[0])
        dh = (after[3] - after[1]) - (before[3] - before[1])
        seen = {"right": dx, "left": -dx, "down": dy, "up": -dy}
        if way in seen:
            # Across the shift the figure stays within a pixel. Along it the
            # box changes a little, as the near corners move further.
            other = dy if way in ("left", "right") else dx
            ok = seen[way] >= 10 and abs(other) <= 1
        else:
            sign = 1 if way == "larger" else -1
            ok = sign * dw >= 5 and sign * dh >= 5
        print("  %d %s: %s, the box moved by (%+.1f, %+.1f) px and grew by (%+d, %+d) px"
              % (times, key, way, dx, dy, dw, dh))
        check(ok, "the help says %s moves the figure %s; the box went from %s to %s"
              % (key, way, before, after))
    quit_with_escape(session)


def case_cube_drags(session, program):
    session.start_server()
    views, _ = freeze(session, program)
    s = session

    def drag(buttons, *points):
        for b in buttons:
            s.press(b)
        for p in points:
            s.move(*p)
        for b in reversed(buttons):
            s.release(b)

    # Moves without a button only remember the position.
    s.move(700, 700)
    views = expect_views(s, views, lambda v: v.but(MX=v.MX - 2),
                         lambda: drag([1], (760, 700)), "left drag right")
    views = expect_views(s, views, lambda v: v.but(MY=v.MY - 2),
                         lambda: drag([1], (760, 760)), "left drag down")
    views = expect_views(s, views, lambda v: v.but(R3=v.R3 - STEP),
                         lambda: drag([3], (760, 820)), "right drag down")
    views = expect_views(s, views, lambda v: v.but(R1=v.R1 - STEP),
                         lambda: drag([3], (700, 820)), "right drag left")

    def push(mz, *steps):
        # Each rule of a move stores MZ by itself.
        for step in steps:
            mz = cube.f32(mz + step)
        return mz

    # Both buttons, three moves up and right: MZ + 2 twice a move.
    views = expect_views(s, views, lambda v: v.but(MZ=push(v.MZ, 2, 2, 2, 2, 2, 2)),
                         lambda: drag([1, 3], (780, 800), (800, 780), (820, 760)),
                         "both buttons up-right")
    # Down and right cancels out (- 2, then + 2); three moves left push away.
    views = expect_views(s, views, lambda v: v.but(MZ=push(v.MZ, -2, 2, -2, -2, -2)),
                         lambda: drag([1, 3], (840, 780), (820, 780), (800, 780), (780, 780)),
                         "both buttons down-right then left")

    # The middle button, alone or with the left one, changes nothing.
    before = area_bytes(s.shot("before-middle"))
    drag([2], (900, 650), (950, 700))
    drag([1, 2], (1000, 750), (1000, 700))
    time.sleep(0.3)
    check(area_bytes(s.shot("after-middle")) == before,
          "a drag with the middle button changed the picture")
    # A key after them proves they were handled: only its own change shows.
    expect_views(s, views, lambda v: v.but(MX=v.MX + 1), lambda: s.keys("Q"),
                 "middle drags then Q")
    quit_with_escape(s)


def case_data_line(session, program):
    start(session, program)
    s = session
    shot = wait_ready(s)
    check(strip_state(shot) == "hidden", "the data line is shown at the start")
    hidden_banner = banner_bytes(shot)
    face = banner_background(shot)
    banner_x, banner_y = W // 2, (BANNER.start + BANNER.stop) // 2

    def state_after(action, expected, what):
        action()
        shot = s.wait_for("the data line %s after %s" % (expected, what),
                          lambda x: strip_state(x) == expected, 5, what.replace(" ", "-"))
        # Give a second event of the same action time to arrive, then look again.
        time.sleep(0.3)
        shot = s.shot(what.replace(" ", "-"))
        check(strip_state(shot) == expected, "after %s the data line is %s, not %s"
              % (what, strip_state(shot), expected))
        print("  %s: data line %s" % (what, expected))
        return shot

    shot = state_after(lambda: s.keys("space"), "shown", "Space")
    shown_banner = banner_bytes(shot)
    check(shown_banner != hidden_banner, "the banner did not change with the data line")
    check(shot.pixel(0, 0) == face, "the data line's background %s is not the labels' %s"
          % (shot.pixel(0, 0), face))
    text = [x for y in STRIP for x, c in enumerate(shot.row(y)) if c != face]
    check(text and min(text) < 40, "the data line has no text at its left end")
    check(not shot.row_is(LABEL_ROWS, face), "the data line reaches into row %d" % LABEL_ROWS)
    # It is rewritten on every tick: the turning angles show.
    s.wait_for("the data line to change", lambda x: x.region_bytes(0, 0, W, LABEL_ROWS)
               != shot.region_bytes(0, 0, W, LABEL_ROWS), 5, "data-line-ticks")

    shot = state_after(lambda: s.keys("space"), "hidden", "second Space")
    check(banner_bytes(shot) == hidden_banner, "the banner did not come back")

    def click():
        s.move(banner_x, banner_y)
        s.click(1)

    # Clicks further apart than a double click.
    shot = state_after(click, "shown", "banner click")
    check(banner_bytes(shot) == shown_banner, "the banner click showed another banner")
    time.sleep(0.6)
    shot = state_after(click, "hidden", "second banner click")
    check(banner_bytes(shot) == hidden_banner, "the banner did not come back after a click")
    time.sleep(0.6)

    def double_click_keeps(expected, banner):
        s.click(1, repeat=2)
        time.sleep(0.6)
        shot = s.shot("double-click-" + expected)
        check(strip_state(shot) == expected and banner_bytes(shot) == banner,
              "a double click left the data line %s, not %s" % (strip_state(shot), expected))
        print("  double click: data line still %s" % expected)

    # A double click toggles twice; a single click after it shows it was handled.
    double_click_keeps("hidden", hidden_banner)
    state_after(lambda: s.click(1), "shown", "click after the double click")
    time.sleep(0.6)
    double_click_keeps("shown", shown_banner)
    quit_with_escape(s)


def case_escape(session, program):
    start(session, program)
    wait_ready(session)
    check(session.wait_exit(0.5) is None, "the program ended by itself")
    took = quit_with_escape(session)
    print("  Esc: exit status 0 after %.3f s" % took)


def case_wayland(session, program):
    """The program as a Wayland client of weston (see weston.py)."""
    session.start_server()
    # The pointer rests in the banner's far corner, so the pointer image that
    # weston draws into its output hides nothing of the figure or the strip.
    # Weston moves its own pointer by how far the X pointer moved, from
    # where it was, so the last move crosses the whole output to reach the
    # corner from anywhere.
    for x, y in ((W - 1, H - 1), (0, 0), (W - 1, H - 1)):
        session.move(x, y)
    views, shot = freeze(session, program)

    # Full screen: the strip, the drawing area and the banner fill the output
    # from edge to edge, with nothing of weston's own left in sight.
    for y in STRIP:
        check(shot.row_is(y, ORANGE), "strip row %d is not orange across the output: %s"
              % (y, shot.row(y, 0, 4)))
    for y in range(AREA_Y0, AREA_Y1):
        row = shot.row(y, AREA_X0, AREA_X1)
        check(set(row) <= {GREY, WHITE} and row[0] == GREY and row[-1] == GREY,
              "drawing area row %d does not span the output in grey and white: %s"
              % (y, sorted(set(row) - {WHITE})[:5]))
    face = banner_background(shot)
    check(face not in (ORANGE, GREY) and shot.pixel(0, H - 1) == face
          and shot.pixel(W - 1, BANNER.start) == face,
          "the banner does not fill the output's bottom rows: %s %s %s"
          % (face, shot.pixel(0, H - 1), shot.pixel(W - 1, BANNER.start)))
    print("  the window covers weston's %dx%d output; figure %d px" % (W, H, len(lit(shot))))

    # Keys reach it through weston: one "D" grows the figure where it must.
    expect_views(session, views, lambda v: v.but(D=v.D + 5), lambda: session.keys("D"),
                 "one D")
    took = quit_with_escape(session, within=3.0)
    print("  Esc: exit status 0 after %.3f s" % took)


def commits_never_shown(log):
    """From a WAYLAND_DEBUG=client log: how many commits the window's surface
    made, and how many of them never reached the screen. The window's
    surface is the one that asks for frame callbacks. A callback's done
    marks a repaint of the output: of the commits since the one before,
    only the last was shown. The first second is left out (Qt paints the
    window by itself as it is shown and made full screen), and so are the
    commits after the last done."""
    timed = wayland_log.events(log)
    events = [e for e in timed if e[0] >= timed[0][0] + 1000] if timed else []
    surface = wayland_log.window_surface(events)
    if surface is None:
        return 0, 0
    callbacks, since_done, commits, unseen = set(), 0, 0, 0
    for _, sent, iface, obj, req, args in events:
        if sent and iface == "wl_surface" and obj == surface and req == "frame":
            callbacks.add(wayland_log.new_id(args))
        elif sent and iface == "wl_surface" and obj == surface and req == "commit":
            since_done += 1
        elif not sent and iface == "wl_callback" and obj in callbacks and req == "done":
            callbacks.discard(obj)
            commits += since_done
            unseen += max(0, since_done - 1)
            since_done = 0
    return commits, unseen


def case_wayland_frames(session, program):
    """Under weston the program commits a frame only when a frame callback
    asked for one, so every commit reaches the screen: two seconds of the
    turning cube after its first second, logged by the client's own
    WAYLAND_DEBUG."""
    session.start_server()
    session.start_program(program, {"WAYLAND_DEBUG": "client"})
    time.sleep(3)
    quit_with_escape(session, within=3.0)
    with open(os.path.join(session.tmp, "velkor.log"), errors="replace") as f:
        commits, unseen = commits_never_shown(f.read())
    print("  %d commits, %d never shown" % (commits, unseen))
    check(commits >= 20, "only %d commits in 2 s" % commits)
    check(unseen <= 0.03 * commits, "%d of %d commits never reached the screen"
          % (unseen, commits))


def _cursor_at(session, x, y, looks_right):
    """The pointer image once the pointer stands at (x, y): waits until it
    looks right and has settled, or gives the last image after 3 s."""
    session.move(x, y)
    image = None
    for _ in deadline_loop(3, 0.05):
        image = session.cursor()
        if looks_right(image):
            time.sleep(0.1)
            again = session.cursor()
            if again.same_picture(image):
                break
    return image


def _is_crosshair(c):
    # A plus: the hot spot in the middle, its row and column drawn nearly
    # end to end, the corners empty (unlike the X server's own X pointer).
    pixels = c.opaque()
    centred = abs(c.xhot - (c.width - 1) / 2) <= 2 and abs(c.yhot - (c.height - 1) / 2) <= 2
    across = sum((x, c.yhot) in pixels for x in range(c.width)) >= 0.75 * c.width
    down = sum((c.xhot, y) in pixels for y in range(c.height)) >= 0.75 * c.height
    corners = {(0, 0), (c.width - 1, 0), (0, c.height - 1), (c.width - 1, c.height - 1)}
    return centred and across and down and not (corners & pixels)


def _is_arrow(c):
    # An arrow's hot spot is its tip, near the top-left corner.
    return c.xhot < c.width / 3 and c.yhot < c.height / 3


def case_pointer_focus(session, program):
    start(session, program)
    s = session
    # No click and no pointer move: the first key must reach the surface.
    s.keys("space")
    s.wait_for("the data line shown by the first key", lambda x: strip_state(x) == "shown",
               10, "first-key")
    focus = int(s.run(["xdotool", "getwindowfocus"]).split()[0])
    check(focus == s.window, "X input focus is on %#x, not on the window %#x"
          % (focus, s.window))
    print("  the first key, with no click, showed the data line; focus on the window")
    s.keys("space")
    s.wait_for("the data line hidden again", lambda x: strip_state(x) == "hidden", 5, "hidden")

    strip = _cursor_at(s, W // 2, 8, _is_crosshair)
    surface = _cursor_at(s, W // 2, H // 2, _is_arrow)
    banner = _cursor_at(s, W // 2, BANNER.start + 8, _is_arrow)
    corner = _cursor_at(s, 3, LABEL_ROWS - 1, _is_crosshair)
    print("  pointer over the strip: %s; over the surface: %s; over the banner: %s"
          % (strip.describe(), surface.describe(), banner.describe()))
    check(_is_crosshair(strip), "the pointer over the strip is no crosshair: %s"
          % strip.describe())
    check(corner.same_picture(strip), "the pointer at the strip's last row differs: %s"
          % corner.describe())
    check(_is_arrow(surface), "the pointer over the surface is no arrow: %s"
          % surface.describe())
    check(banner.same_picture(surface), "the pointer over the banner is %s, not the arrow"
          % banner.describe())

    # With the data line shown, the strip is a label: the usual pointer.
    s.keys("space")
    s.wait_for("the data line shown", lambda x: strip_state(x) == "shown", 5, "shown")
    over_label = _cursor_at(s, W // 2 + 40, 8, _is_arrow)
    check(over_label.same_picture(surface), "the pointer over the data line is %s"
          % over_label.describe())
    print("  over the data line: the arrow")
    quit_with_escape(s)


def _property(session, name):
    return session.run(["xprop", "-id", str(session.window), name])


def case_window_manager(session, program):
    session.start_server()
    session.start_window_manager()
    session.start_program(program)
    s = session
    shot = s.wait_for("the window over the whole screen",
                      lambda x: ready(x) and x.row_is(H - 1, banner_background(x)), 10, "wm")
    info = s.run(["xwininfo", "-id", str(s.window)])
    geometry = {k.strip(): v.strip() for k, v in
                (line.split(":", 1) for line in info.splitlines() if ":" in line)}
    where = (geometry.get("Absolute upper-left X"), geometry.get("Absolute upper-left Y"),
             geometry.get("Width"), geometry.get("Height"))
    check(where == ("0", "0", str(W), str(H)), "window at %s, not 0,0 %dx%d" % (where, W, H))
    # Full screen hides any frame, so the request for none is read as well:
    # the Motif hints' decorations flag (bit 1) with no decorations.
    motif = _property(s, "_MOTIF_WM_HINTS").split("=")[-1].replace(",", " ").split()
    hints = [int(v, 16) for v in motif] if len(motif) >= 3 else []
    check(hints and hints[0] & 2 and hints[2] == 0, "the window asks for decorations: %s"
          % " ".join(motif))
    extents = _property(s, "_NET_FRAME_EXTENTS")
    check("= 0, 0, 0, 0" in extents, "the window manager added a frame: %s" % extents.strip())
    state = _property(s, "_NET_WM_STATE")
    check("_NET_WM_STATE_SKIP_TASKBAR" in state, "no taskbar hint: %s" % state.strip())
    check("_NET_WM_STATE_FULLSCREEN" in state, "not full screen: %s" % state.strip())
    for y in STRIP:
        check(shot.row_is(y, ORANGE), "strip row %d not orange under the window manager" % y)
    print("  under openbox: %sx%s at %s,%s, frame %s; %s"
          % (where[2], where[3], where[0], where[1], extents.split("=")[-1].strip(),
             state.split("=")[-1].strip()))
    # The program has the keyboard here too, without a click.
    focus = None
    for _ in deadline_loop(5, 0.05):
        focus = int(s.run(["xdotool", "getwindowfocus"]).split()[0])
        if focus == s.window:
            break
    check(focus == s.window, "X input focus is on %#x, not on the window %#x"
          % (focus, s.window))
    s.keys("space")
    s.wait_for("the data line shown under the window manager",
               lambda x: strip_state(x) == "shown", 5, "wm-space")
    quit_with_escape(s)


CASES = {name[len("case_"):]: fn for name, fn in globals().items() if name.startswith("case_")}
# The exit status of a case that this machine cannot run, which ctest reports as skipped.
SKIPPED = 77
# The session that a case needs, where it is not a plain XSession.
SESSIONS = {"wayland": weston.WestonSession, "wayland_frames": weston.WestonSession}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("case", choices=sorted(CASES))
    args = parser.parse_args()
    tools = ["Xvfb", "xdotool", "xprop", "xwininfo"]
    tools += ["openbox"] if args.case == "window_manager" else []
    tools += ["weston"] if args.case in SESSIONS else []
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        print("FAILED %s: %s not found; scripts/install-deps.sh installs them"
              % (args.case, ", ".join(missing)))
        return 1
    t0 = time.monotonic()
    session = SESSIONS.get(args.case, xsession.XSession)(args.case, args.artifacts)
    try:
        CASES[args.case](session, args.program)
    except xsession.Skip as e:
        print("skipped %s: %s" % (args.case, e))
        return SKIPPED
    except Exception as e:
        print("FAILED %s: %s" % (args.case, e))
        if not isinstance(e, Failure):
            traceback.print_exc()
        try:
            for path in session.save_shots():
                print("  screenshot: %s" % path)
        except Exception as saving:
            print("  (screenshots not saved: %s)" % saving)
        print("  program log: %s" % session.program_log())
        return 1
    finally:
        session.stop()
    print("passed %s in %.1f s" % (args.case, time.monotonic() - t0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
