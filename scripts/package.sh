#!/usr/bin/env bash
# Makes the Debian package: builds the program alone (no tests, no
# benchmarks) on every core in a build folder of its own, build-package/, and
# packs it there with cpack: build-package/velkor_<version>-<release>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DVELKOR_BENCH=OFF
cmake --build build-package -j "$(nproc)"
cd build-package
cpack -G DEB
