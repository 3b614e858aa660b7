#!/usr/bin/env bash
# Runs the monkey of the desktop program (tests/gui/monkey_test.cpp) for SECONDS seconds under
# AddressSanitizer and UndefinedBehaviorSanitizer: random walks over every window, seed after seed
# from SEED (default: taken from the clock), each of MONKEY_ACTIONS steps (default 300).
#   scripts/monkey.sh SECONDS [SEED]
# A failing walk prints its seed, its steps and the fewest steps that still fail (a replay of
# those steps is what goes into the regression table of monkey_test.cpp), and the script fails.
# It builds build-asan (the sanitizer build of test.sh) with the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/monkey.sh SECONDS [SEED]}
seed=${2:-$(($(date +%s) % 100000))}
build=build-asan

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPLEXWARP_SANITIZE=ON -DPLEXWARP_ENGINE_ONLY=OFF -DPLEXWARP_GUI=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target test_gui

echo "monkey: $seconds s from seed $seed"
# Qt's own allocations that live until the end would swamp the leak checker: it is off here, as
# for the desktop program's tests in test.sh.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
  PLEXWARP_MONKEY_SECONDS="$seconds" PLEXWARP_MONKEY_SEED="$seed" \
  PLEXWARP_MONKEY_ACTIONS="${MONKEY_ACTIONS:-300}" PLEXWARP_MONKEY_MINIMIZE=1 \
  "$build/tests/test_gui" --gtest_filter='Monkey.RandomWalks*'
