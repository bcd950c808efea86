#!/usr/bin/env python3
"""Markdown tables of the kernel benchmark against its peers.

Reads the Google Benchmark JSON that tools/bench_plots.sh writes for
karvo_bench_kernel_peers, one file per instruction-set path
(docs/bench-data/kernel_peers_{sse2,avx2,avx512}.json), and prints for one
operation (Lu, Cholesky, CholeskyPivoted, Qr, QrPivoted, Svd, Product):

- GFLOP/s medians per path, OpenBLAS, reference LAPACK/BLAS and, at the
  small orders, our straightforward kernels;
- our widest path against OpenBLAS (CPU time, minimum and median of the
  repetitions; speed ratio = peer time / our time, above 1 ours is faster),
  with the target where one is set;
- the forced SSE2 path against reference LAPACK/BLAS (for the operations
  with a target there).

Usage: peer_tables.py OPERATION [DATA_DIR]
"""
import json
import os
import statistics
import sys
from collections import defaultdict

# Speed ratio targets against OpenBLAS on the widest path, and the smallest
# order they apply from; and against reference LAPACK on the forced SSE2 path.
TARGETS = {
    "Product": (0.8, 100, 2.5),
    "Lu": (0.8, 500, 2.5),
    "Cholesky": (0.7, 100, None),
    "CholeskyPivoted": (0.7, 100, None),
    "Qr": (None, None, None),
    "QrPivoted": (0.8, 100, None),
    "Svd": (1.5, 100, None),
}
PATHS = ["sse2", "avx2", "avx512"]
NAMES = {"sse2": "SSE2", "avx2": "AVX2", "avx512": "AVX-512"}


def load(path):
    """{(who, n): [cpu ms of each repetition]} and {(who, n): [GFLOP/s]}."""
    times, rates = defaultdict(list), defaultdict(list)
    with open(path) as f:
        data = json.load(f)
    for run in data["benchmarks"]:
        if run.get("run_type") != "iteration" or run.get("error_occurred"):
            continue
        op, who, n = run["run_name"].split("/")
        key = (op, who, int(n))
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
        times[key].append(run["cpu_time"] * scale)
        rates[key].append(run["GFLOPS"])
    return times, rates


def fmt(x):
    return f"{x:.3g}"


def ratio_row(n, ours, peer, target, start):
    rmin = min(peer) / min(ours)
    rmed = statistics.median(peer) / statistics.median(ours)
    if target is None or start is None:
        goal = "—"
    elif n < start:
        goal = "(small size)" if n == 50 else "—"
    else:
        goal = f"≥ {target} {'met' if rmin >= target else 'not met'}"
    return (f"| {n} | {fmt(min(ours))} / {fmt(statistics.median(ours))} | "
            f"{fmt(min(peer))} / {fmt(statistics.median(peer))} | {rmin:.2f} | {rmed:.2f} | {goal} |")


def ratio_table(title, ours_name, peer_name, times, ours_key, peer_key, sizes, target, start):
    """One table of our times against a peer's, with the speed ratios."""
    print(f"### {title}")
    print(f"| n | {ours_name} ms (min / median) | {peer_name} ms (min / median) "
          "| speed ratio, min | speed ratio, median | target |")
    print("|---|---|---|---|---|---|")
    for n in sizes:
        ours = times.get(ours_key + (n,))
        peer = times.get(peer_key + (n,))
        if ours and peer:
            print(ratio_row(n, ours, peer, target, start))
    print()


def main(argv):
    if len(argv) < 2 or argv[1] not in TARGETS:
        print(__doc__, file=sys.stderr)
        return 2
    op = argv[1]
    folder = argv[2] if len(argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "docs",
                                                        "bench-data")
    runs = {p: load(os.path.join(folder, f"kernel_peers_{p}.json")) for p in PATHS}
    wide_times, wide_rates = runs["avx512"]
    sizes = sorted({n for (o, _, n) in wide_times if o == op})
    target, start, sse2_target = TARGETS[op]

    print(f"### {op}: GFLOP/s (medians)")
    print("| n | ours SSE2 | ours AVX2 | ours AVX-512 | OpenBLAS | reference | straightforward |")
    print("|---|---|---|---|---|---|---|")
    for n in sizes:
        cells = []
        for p in PATHS:
            v = runs[p][1].get((op, f"ours_{p}", n))
            cells.append(f"{statistics.median(v):.1f}" if v else "—")
        for who in ("openblas", "reference", "straightforward"):
            v = wide_rates.get((op, who, n))
            cells.append(f"{statistics.median(v):.1f}" if v else "—")
        print(f"| {n} | " + " | ".join(cells) + " |")
    print()

    ratio_table(f"{op}: AVX-512 against OpenBLAS", "ours AVX-512", "OpenBLAS", wide_times,
                (op, "ours_avx512"), (op, "openblas"), sizes, target, start)
    if sse2_target is not None:
        ratio_table(f"{op}: forced SSE2 against reference", "ours forced SSE2", "reference",
                    runs["sse2"][0], (op, "ours_sse2"), (op, "reference"), sizes, sse2_target,
                    100)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
