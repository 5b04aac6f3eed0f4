#!/usr/bin/env bash
# Builds the event fuzzer with clang's libFuzzer and runs it briefly; then
# builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite. Any report fails the run.
# GCC's -fsanitize=undefined leaves out float-cast-overflow and
# float-divide-by-zero, so both are named.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

jobs=${VELKOR_JOBS:-$(nproc)}
sanitize="-fsanitize=address,undefined,float-cast-overflow,float-divide-by-zero"
sanitize+=" -fno-sanitize-recover=all -fno-omit-frame-pointer"

# Any report ends the process with a failure, test discovery at build time included.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/storm/lsan.supp:print_suppressions=0"

# The fuzzer: clang, with libFuzzer, on the same sanitizers; what it finds
# lands in build-fuzz.
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitize"
cmake --build build-fuzz -j "$jobs" --target velkor_fuzz
mkdir -p build-fuzz/corpus
if ! build-fuzz/fuzz/velkor_fuzz -max_total_time="${VELKOR_FUZZ_SECONDS:-20}" -max_len=4096 \
    -artifact_prefix=build-fuzz/ -print_final_stats=1 build-fuzz/corpus >build-fuzz/fuzz.log 2>&1; then
    tail -n 60 build-fuzz/fuzz.log
    exit 1
fi
grep -E '^(Done|stat::)' build-fuzz/fuzz.log

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-O1 $sanitize" \
    -DVELKOR_WERROR=ON
cmake --build build-asan -j "$jobs"

# Bounded for the slower build; the full counts run in the plain build.
export VELKOR_STORM_EVENTS=200000 VELKOR_WIDGET_STORM_EVENTS=20000
# LeakSanitizer scans the heap when the program ends, which takes a moment.
export VELKOR_END_DEADLINE_MS=3000
# The soaks measure the resident set, which the sanitizers' shadow memory and
# quarantine of freed blocks make meaningless; they run in the plain build.
# So does the start in 100 MB of address space: AddressSanitizer alone
# reserves far more for its shadow memory.
ctest --test-dir build-asan --output-on-failure -j "$jobs" -E 'Soak\.|^e2e_start_address-space(-108)?$'
