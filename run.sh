#!/usr/bin/env bash
# Builds what is needed and runs the whole analysis on FILE (default: examples/gorilla.lmk),
# with the report on standard output and every result file in ./results.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target plexwarp-cli >/dev/null
exec build/plexwarp-cli --out results "${1:-examples/gorilla.lmk}"
