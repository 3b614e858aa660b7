#!/usr/bin/env bash
# Builds what is needed and runs the main job on FILE (default: examples/gorilla.lmk).
# With a display ($DISPLAY or $WAYLAND_DISPLAY set) the desktop program opens with FILE loaded;
# without one the batch command runs the whole analysis, with the report on standard output and
# every result file in ./results.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
file=${1:-examples/gorilla.lmk}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  cmake --build build --target plexwarp >/dev/null
  exec build/plexwarp "$file"
fi
cmake --build build --target plexwarp-cli >/dev/null
exec build/plexwarp-cli --out results "$file"
