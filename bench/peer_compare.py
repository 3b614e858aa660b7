#!/usr/bin/env python3
"""The batch command beside the published peer, R's procGPA (package shapes: generalized
Procrustes analysis with the principal components of the tangent coordinates, its defaults), as
whole processes on the same LMK files: each reads the file, analyses it and exits.

The two run in turns (pairs) in one run of this script, so that both meet the same load; the best
of REPS runs of each is kept, by CPU time (user + system of the process, from wait4) and by
wall-clock time.

    bench/peer_compare.py CLI [DIR [REPS]]

DIR holds the files of bench/chain_bench (200x400.lmk, 2000x60.lmk, 20000x30.lmk; default
/tmp/plexwarp-chain). Needs Rscript with the package shapes (Debian: r-base-core r-cran-shapes),
for measuring only.
"""
import os
import subprocess
import sys
import tempfile
import time

PEER = r"""
args <- commandArgs(trailingOnly = TRUE)
suppressPackageStartupMessages(library(shapes))
lines <- readLines(args[1])
k <- as.integer(sub("LM=", "", lines[1]))
lines <- lines[!startsWith(lines, "LM=")]
xy <- matrix(as.numeric(unlist(strsplit(trimws(lines), " +"))), ncol = 2, byrow = TRUE)
n <- nrow(xy) %/% k
x <- aperm(array(xy, c(k, n, 2)), c(1, 3, 2)) # landmarks x 2 x specimens
invisible(procGPA(x))
"""


def run(command):
    """CPU seconds (user + system) and wall seconds of one run of the command."""
    # The package loads rgl, which would look for an X display first.
    environment = dict(os.environ, RGL_USE_NULL="TRUE")
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             env=environment)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    err = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    if status != 0:
        sys.exit(f"failed ({status}): {' '.join(command)}\n{err}")
    return usage.ru_utime + usage.ru_stime, wall


def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    cli = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) > 2 else "/tmp/plexwarp-chain"
    reps = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    with tempfile.NamedTemporaryFile("w", suffix=".R", delete=False) as script:
        script.write(PEER)
    try:
        print(f"load average before: {load()}")
        print("| data set | plexwarp-cli CPU / wall (ms) | procGPA CPU / wall (s) | "
              "ratio CPU | ratio wall |")
        print("|---|---:|---:|---:|---:|")
        for name in ("200x400", "2000x60", "20000x30"):
            data = os.path.join(folder, name + ".lmk")
            if not os.path.isfile(data):
                sys.exit(f"no {data} (make it with bench/chain_bench --only {name})")
            ours, peer = [], []
            for _ in range(reps):
                ours.append(run([cli, data]))
                peer.append(run(["Rscript", script.name, data]))
            oc, ow = min(c for c, _ in ours), min(w for _, w in ours)
            pc, pw = min(c for c, _ in peer), min(w for _, w in peer)
            print(f"| {name} | {oc * 1e3:.0f} / {ow * 1e3:.0f} | {pc:.2f} / {pw:.2f} | "
                  f"{pc / oc:.0f}x | {pw / ow:.0f}x |", flush=True)
        print(f"load average after: {load()}")
    finally:
        os.unlink(script.name)


if __name__ == "__main__":
    main()
