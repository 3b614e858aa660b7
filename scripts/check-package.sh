#!/usr/bin/env bash
# Builds the Debian package from a built Release folder (default: build) and checks it: its
# control fields and Depends line, that every installed file is in its place, lintian's verdict
# when lintian is there, and then the package installed with dpkg into a fresh root folder, from
# which both programs are started: the batch command runs the installed gorilla sample, the
# desktop program starts on Qt's offscreen platform with that sample loaded.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/CPackConfig.cmake" ] || { echo "check-package: no configured build in $build" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "check-package: FAIL: $*" >&2
  failures=$((failures + 1))
}

version=$(sed -n 's/^project(plexwarp VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
deb="$build/plexwarp_${version}_${arch}.deb"
rm -f "$deb"
echo "== cpack"
(cd "$build" && cpack -G DEB >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; exit 1; }
[ -f "$deb" ] || { cat "$tmp/cpack.log" >&2; echo "check-package: $deb was not made" >&2; exit 1; }
echo "$deb"

echo "== control fields"
dpkg-deb --field "$deb" Package Version Section Architecture Maintainer Depends
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = plexwarp ] || fail "Package is not plexwarp"
[ "$(field Version)" = "$version" ] || fail "Version is not $version"
[ "$(field Section)" = science ] || fail "Section is not science"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
# The package names of the Depends line, one a line, without their versions.
tr ',' '\n' <<<"$depends" | sed 's/([^)]*)//g; s/|.*//; s/ //g' >"$tmp/depends"
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 libgif7 libc6 \
  libstdc++6; do
  grep -qxF "$lib" "$tmp/depends" || fail "Depends does not name $lib"
done

echo "== contents"
dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$tmp/contents"
expected=(
  /usr/bin/plexwarp
  /usr/bin/plexwarp-cli
  /usr/share/applications/plexwarp.desktop
  /usr/share/mime/packages/plexwarp.xml
  /usr/share/icons/hicolor/scalable/apps/plexwarp.svg
  /usr/share/man/man1/plexwarp.1.gz
  /usr/share/man/man1/plexwarp-cli.1.gz
  /usr/share/doc/plexwarp/copyright
  /usr/share/doc/plexwarp/changelog.gz
  /usr/share/doc/plexwarp/manual/index.html
)
for size in 16 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/plexwarp.png")
done
for page in docs/manual/*.html; do
  expected+=("/usr/share/doc/plexwarp/manual/$(basename "$page")")
done
# The manual's pictures and the sample data its tutorials run on.
for picture in docs/screenshots/*.png; do
  expected+=("/usr/share/doc/plexwarp/screenshots/$(basename "$picture")")
done
for sample in examples/*; do
  expected+=("/usr/share/doc/plexwarp/examples/$(basename "$sample")")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" "$tmp/contents" || fail "$path is not in the package"
done
# The pictures of plexwarp-cli --plots: a plugin in the package's private library folder.
plugin=$(grep -E '^/usr/lib/(.*/)?plexwarp/plugins/plexwarp-cli-plots\.so$' "$tmp/contents" || true)
[ "$(wc -w <<<"$plugin")" -eq 1 ] || fail "the package has no single plexwarp-cli-plots.so: $plugin"
echo "$((${#expected[@]} + 1)) files in place"

if command -v lintian >/dev/null; then
  echo "== lintian"
  # Errors fail the check; warnings and notes are shown for the record.
  lintian --tag-display-limit 0 \
    "$deb" >"$tmp/lintian" 2>&1 || true
  cat "$tmp/lintian"
  if grep -q '^E: ' "$tmp/lintian"; then fail "lintian reports errors"; fi
else
  echo "== lintian is not installed: skipped"
fi

echo "== install into a fresh root"
root="$tmp/root"
admin="$root/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates"
touch "$admin/status" "$admin/available"
# No Qt in the empty root: its dependencies are the host's. ldconfig and friends live in sbin.
PATH="$PATH:/usr/sbin:/sbin" dpkg --root="$root" --admindir="$admin" --log=/dev/null \
  --force-depends --force-not-root --force-script-chrootless -i "$deb" >"$tmp/dpkg.log" 2>&1 ||
  { cat "$tmp/dpkg.log" >&2; fail "dpkg -i did not install the package"; }
PATH="$PATH:/usr/sbin:/sbin" dpkg --root="$root" --admindir="$admin" -s plexwarp |
  grep -q '^Status: install ok installed' || fail "dpkg does not list plexwarp as installed"
for path in "${expected[@]}"; do
  [ -e "$root$path" ] || fail "$path was not installed"
done
# Every picture an installed manual page shows is where the page looks for it.
for page in "$root"/usr/share/doc/plexwarp/manual/*.html; do
  for src in $(grep -o '<img src="[^"]*"' "$page" | sed 's/^<img src="//; s/"$//'); do
    [ -f "$(dirname "$page")/$src" ] || fail "$(basename "$page") shows $src, which is not installed"
  done
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/plexwarp.desktop" || fail "desktop entry"
fi
if command -v update-mime-database >/dev/null; then
  update-mime-database "$root/usr/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
  for type in lmk tps tbl nts; do
    grep -q "application/x-plexwarp-$type:\*\.$type\$" "$root/usr/share/mime/globs" ||
      fail "the MIME database has no *.$type"
  done
fi

echo "== the installed programs"
cli="$root/usr/bin/plexwarp-cli"
gui="$root/usr/bin/plexwarp"
[ "$("$cli" --version)" = "plexwarp-cli $version" ] || fail "plexwarp-cli --version"
[ "$("$gui" --version)" = "plexwarp $version" ] || fail "plexwarp --version"
samples="$root/usr/share/doc/plexwarp/examples"
if "$cli" --out "$tmp/results" "$samples/gorilla.lmk" >"$tmp/report" 2>"$tmp/cli-err"; then
  grep -q '^There are 59 specimens' "$tmp/report" || fail "the batch report has no specimen count"
  for f in report.txt consensus.lmk relative_warp_scores.tbl; do
    [ -s "$tmp/results/$f" ] || fail "the batch run wrote no $f"
  done
else
  cat "$tmp/cli-err" >&2
  fail "plexwarp-cli could not analyse the installed gorilla.lmk"
fi
# Without --plots the batch command maps no Qt library; with it, it draws through the plugin.
LD_DEBUG=libs LD_DEBUG_OUTPUT="$tmp/ld" "$cli" examples/gorilla.lmk >/dev/null 2>&1 ||
  fail "plexwarp-cli could not analyse examples/gorilla.lmk under LD_DEBUG"
grep -q 'libstdc++' "$tmp"/ld.* || fail "LD_DEBUG reported no library"
if grep -q 'libQt' "$tmp"/ld.*; then fail "plexwarp-cli loads Qt without --plots"; fi
if XDG_RUNTIME_DIR="$tmp" "$cli" --plots "$tmp/plots" examples/gorilla.lmk >/dev/null \
  2>"$tmp/plots-err"; then
  for f in consensus.svg consensus.png relative-warp-1-sweep.gif; do
    [ -s "$tmp/plots/$f" ] || fail "plexwarp-cli --plots wrote no $f"
  done
else
  cat "$tmp/plots-err" >&2
  fail "plexwarp-cli --plots failed"
fi
# The man pages format without a warning, and every option of --help is in plexwarp-cli's.
if command -v groff >/dev/null; then
  for page in plexwarp plexwarp-cli; do
    gzip -dc "$root/usr/share/man/man1/$page.1.gz" |
      groff -man -ww -Tascii -P-cbou >"$tmp/$page.txt" 2>"$tmp/$page.warnings" || true
    [ -s "$tmp/$page.warnings" ] && { cat "$tmp/$page.warnings" >&2; fail "groff warns on $page.1"; }
  done
  for option in $("$cli" --help | grep -o -- '--[a-z0-9-]*' | sort -u); do
    grep -qF -- "$option" "$tmp/plexwarp-cli.txt" || fail "the man page does not describe $option"
  done
fi
# The desktop program on the offscreen platform, with its own settings folder: it must still be
# running after five seconds (it loaded the sample and waits for the user) and have written its
# settings file.
status=0
XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp" QT_QPA_PLATFORM=offscreen \
  timeout 5 "$gui" "$samples/gorilla.lmk" >"$tmp/gui-out" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
  cat "$tmp/gui-out" >&2
  fail "the desktop program ended with status $status instead of running"
fi
[ -s "$tmp/config/lmk/Plexwarp.INI" ] || fail "the desktop program wrote no settings file"

if [ "$failures" -ne 0 ]; then
  echo "check-package: $failures checks failed" >&2
  exit 1
fi
echo "check-package: the package is complete and both programs start from it"
