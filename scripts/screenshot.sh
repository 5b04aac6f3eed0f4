#!/usr/bin/env bash
# Takes the README picture: builds Velkor, runs it in a private Xvfb, shows the
# data line with Space and saves the screen as docs/screenshot.png.
# BUILD_DIR picks the build folder (default: build); SIZE the screen (1024x640).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
size=${SIZE:-1024x640}
scripts/install-deps.sh --tests
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target velkor
# Debian's own interpreter: python3-xlib and python3-pil are installed for it.
/usr/bin/python3 - "$build/velkor" docs/screenshot.png "$size" <<'EOF'
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, "tests/e2e")
import xsession  # noqa: E402

program, out, size = sys.argv[1], sys.argv[2], sys.argv[3]
width, height = (int(v) for v in size.split("x"))
orange = (255, 128, 0)
with xsession.XSession("screenshot", "docs", width, height) as s:
    s.start_server()
    s.start_program(program)
    s.wait_for("the first frame", lambda shot: shot.row_is(0, orange), 10)
    s.keys("space")
    s.wait_for("the data line", lambda shot: orange not in set(shot.row(0)), 5)
    time.sleep(1.0)  # let the cube turn a little and the numbers move on
    s.shot().save_png(out)
    s.keys("Escape")
    s.wait_exit(5)
print("saved", out)
EOF
