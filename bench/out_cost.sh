#!/bin/sh
# The cost of --out: CPU time (user + system, best of three runs) of the batch command on one
# data file with and without --out in each format, the bytes written, and the ratios.
#   bench/out_cost.sh CLI DATA_FILE [--decimal ,]
set -e
cli=$1
data=$2
shift 2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
best() { # best CPU seconds of three runs of the command given
  b=
  for _ in 1 2 3; do
    /usr/bin/time -o "$out/time" -f "%U %S" "$@" >/dev/null 2>&1
    t=$(awk '{print $1 + $2}' "$out/time")
    if [ -z "$b" ] || awk "BEGIN{exit !($t < $b)}"; then b=$t; fi
  done
  echo "$b"
}
plain=$(best "$cli" "$data" "$@")
echo "without --out: $plain s CPU"
for format in tbl csv m; do
  rm -rf "$out/$format"
  mkdir "$out/$format"
  with=$(best "$cli" "$data" "$@" --out "$out/$format" --format "$format")
  bytes=$(du -sb "$out/$format" | cut -f1)
  awk -v f="$format" -v w="$with" -v p="$plain" -v b="$bytes" 'BEGIN {
    printf "--format %s: %.2f s CPU, %.1f MB written, %.2fx the run without --out, %.0f MB per CPU second of writing\n",
           f, w, b / 1e6, w / p, (w > p ? b / 1e6 / (w - p) : 0) }'
done
