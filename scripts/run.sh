#!/usr/bin/env bash
# Builds Velkor and starts it. The program lands in build/velkor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target velkor
exec build/velkor
