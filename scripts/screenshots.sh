#!/usr/bin/env bash
# Takes the documentation's screenshots as a user sees the windows: the GUI tests that take them
# run on a virtual X display (Xvfb) with the openbox window manager, so every window has its
# frame and title bar. Writes
#   docs/screenshots/*.png         every window, light style ("Iceberg Classico"), scale 1
#                                  (regression.png: the gorilla sample's shape on log centroid
#                                  size, the groups from the identifiers)
#   docs/screenshots/dark/*.png    the main windows in the dark style ("Carbon")
#   docs/screenshots/scale-2/*.png the main windows with QT_SCALE_FACTOR=2
# and the batch command's own picture (docs/screenshots/cli-relative-warps.png).
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default: build, made by ./test.sh or ./run.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshots

for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
      xvfb openbox >/dev/null
  fi
done
for program in "$build/tests/test_gui" "$build/plexwarp-cli"; do
  [ -x "$program" ] || { echo "screenshots.sh: $program is missing: build first" >&2; exit 1; }
done

display=":$((90 + RANDOM % 100))"
runtime=$(mktemp -d)
Xvfb "$display" -screen 0 2600x1800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $openbox $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT
sleep 1
DISPLAY=$display HOME=$runtime openbox >/dev/null 2>&1 &
openbox=$!
sleep 1

every='*Screenshot*:ReportAnalysis.GorillaReport*:MainWindowTest.TheWholeWorkflow*'
main='PlotWindowScreenshot.*:ReportAnalysis.GorillaReport*:MainWindowTest.TheWholeWorkflow*'

# take FOLDER FILTER [VARIABLE=VALUE ...]
take() {
  local folder=$1 filter=$2
  shift 2
  mkdir -p "$folder"
  env "$@" DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" \
    PLEXWARP_SCREENSHOT_DIR="$(realpath "$folder")" \
    "$build/tests/test_gui" --gtest_filter="$filter" --gtest_brief=1
}

take "$out" "$every" PLEXWARP_SCREENSHOT_STYLE="Iceberg Classico"
take "$out/dark" "$main" PLEXWARP_SCREENSHOT_STYLE=Carbon
take "$out/scale-2" "$main" PLEXWARP_SCREENSHOT_STYLE="Iceberg Classico" QT_SCALE_FACTOR=2

# The batch command's picture of relative warps 1 and 2, as the README shows it.
pictures=$(mktemp -d)
"$build/plexwarp-cli" --links examples/gorilla-links.tbl --plots "$pictures" examples/gorilla.lmk \
  >/dev/null
cp "$pictures/relative-warps-1-2.png" "$out/cli-relative-warps.png"
rm -rf "$pictures"
echo "Screenshots written to $out/ (open each before committing them)."
