#!/usr/bin/env bash
# Builds what is needed and runs the program's main job on FILE (default: examples/gorilla.lmk).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target plexwarp-cli >/dev/null
exec build/plexwarp-cli "${1:-examples/gorilla.lmk}"
