#!/usr/bin/env bash
# Builds Velkor and starts it; it needs a display (see the README). The
# program lands in build/velkor. Only what building and running need is
# installed, and only the program is built.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DVELKOR_BENCH=OFF
cmake --build build -j "$(nproc)" --target velkor
exec build/velkor "$@"
