#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz/ and runs each of them, one at a
# time, on its seed corpus in fuzz/corpus/<target>/.
#   scripts/fuzz.sh [SECONDS [TARGET...]]     (default: 20 seconds, every target)
# An input that runs longer than FUZZ_TIMEOUT seconds (default 10) counts as a hang; raise it on
# a machine that is busy with other work, where a slow run is no hang.
# New inputs go to build-fuzz/corpus/<target>/ (the seeds stay as they are); a crash leaves its
# input in build-fuzz/artifacts/ and makes the script fail. Without clang's fuzzer runtime the
# script says so and does nothing. FUZZ_TIMEOUT (seconds, default 10) is the wall-clock time one
# input may take before it counts as a hang: raise it on a machine that others load heavily.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
build=build-fuzz

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
cat >"$probe/probe.cpp" <<'CPP'
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
CPP
if ! command -v clang++ >/dev/null ||
  ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "NOTICE: clang++ with its fuzzer runtime (libclang-rt-14-dev) is missing: fuzzing skipped."
  exit 0
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPLEXWARP_FUZZ=ON >/dev/null
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-2}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  if [ ! -x "$build/fuzz/$target" ]; then
    echo "NOTICE: $target was not built (Qt 6 missing?): skipped."
    continue
  fi
  mkdir -p "$build/corpus/$name"
  echo "== $target: ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    nice -n 19 "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout="${FUZZ_TIMEOUT:-10}" \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
    "$build/corpus/$name" "fuzz/corpus/$name" 2>"$build/$target.log" ||
    {
      tail -n 60 "$build/$target.log"
      echo "FAILED: $target (input in $build/artifacts/)"
      exit 1
    }
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$build/$target.log" | tr '\n' ' '
  echo
done
