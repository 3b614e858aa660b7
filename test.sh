#!/usr/bin/env bash
# Builds everything and runs every test, and builds and checks the Debian package
# (scripts/check-package.sh); then builds everything but the benchmarks again with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs the tests there too (the batch command
# and its hostile-input table among them, and the desktop program's tests on Qt's offscreen
# platform), and the monkey of the desktop program a while longer (MONKEY_SECONDS, default 120);
# last, every fuzz target runs for 20 seconds on its seed corpus (skipped with a notice when
# clang's fuzzer runtime is missing).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
# The Debian package of this build: its fields and files, and both programs installed from it.
scripts/check-package.sh build

# The engine's tests with leak checking; the desktop program's without it (tests/CMakeLists.txt
# switches it off for them: Qt's own allocations that live until exit would swamp it).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPLEXWARP_SANITIZE=ON -DPLEXWARP_ENGINE_ONLY=OFF -DPLEXWARP_GUI=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
# Random walks over the windows from a fixed seed: a failure prints the seed and its steps.
scripts/monkey.sh "${MONKEY_SECONDS:-120}" 1000

scripts/fuzz.sh 20
echo "All tests passed."
