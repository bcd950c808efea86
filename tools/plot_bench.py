#!/usr/bin/env python3
"""Turns Google Benchmark JSON output into an SVG plot.

    tools/plot_bench.py RESULTS.json [MORE.json ...] -o PLOT.svg|PLOT.png [--title TEXT]
                        [--metric auto|time|gflops] [--filter REGEX] [--label FILE=NAME]
                        [--rename REGEX=TEXT]

Each benchmark name is split into a series and a size: the size is the last
path component that is a number (or NAME:NUMBER), the series is the rest of
the name ("MatProduct/500" is series "MatProduct" at size 500). Series with
sizes are drawn as lines against the size on logarithmic axes; benchmarks
without a size become a bar chart, one bar per name.

With repetitions, each point is the best of the repeated runs (the minimum
time, or the maximum rate), and the median is drawn as a lighter line beside
it. The metric is GFLOP/s when the benchmark reports a GFLOP or GFLOPS rate
counter (auto picks it where every benchmark has one), otherwise the CPU time
in nanoseconds (single-threaded benchmarks on a shared machine:
the CPU time does not count the waits for a core).

--label FILE=NAME prefixes the series of one input file ("sse2", "avx2"), so
runs of the same program on different paths plot side by side; --rename
REGEX=TEXT rewrites series names (after --filter), for readable legends.
"""

import argparse
import json
import re
import statistics
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

# A fixed hash salt and no date keep the SVG the same for the same data.
plt.rcParams["svg.hashsalt"] = "karvo"

RATE_COUNTERS = ("GFLOPS", "GFLOP")
TIME_UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
AGGREGATE_SUFFIX = re.compile(r"_(mean|median|stddev|cv|min|max)$")
SIZE_PART = re.compile(r"^(?:[A-Za-z_]+:)?(\d+(?:\.\d+)?)$")


def split_name(name):
    """(series, size or None) of a benchmark name."""
    parts = name.split("/")
    for i in range(len(parts) - 1, 0, -1):
        m = SIZE_PART.match(parts[i])
        if m:
            return "/".join(parts[:i] + parts[i + 1:]), float(m.group(1))
    return name, None


def rate_of(run):
    for key in RATE_COUNTERS:
        if key in run:
            return float(run[key])
    return None


def load_runs(paths, labels):
    """Every iteration run of the inputs: (series, size, time in ns, rate)."""
    runs = []
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        prefix = labels.get(path)
        for run in data.get("benchmarks", []):
            if run.get("run_type", "iteration") != "iteration" or run.get("error_occurred"):
                continue
            name = AGGREGATE_SUFFIX.sub("", run.get("run_name", run["name"]))
            series, size = split_name(name)
            if prefix:
                series = prefix + " " + series
            scale = TIME_UNITS[run.get("time_unit", "ns")]
            runs.append((series, size, float(run["cpu_time"]) * scale, rate_of(run)))
    return runs


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("inputs", nargs="+", help="Google Benchmark JSON files")
    ap.add_argument("-o", "--output", required=True, help="the SVG file to write")
    ap.add_argument("--title", default="")
    ap.add_argument("--metric", choices=("auto", "time", "gflops"), default="auto")
    ap.add_argument("--filter", default="", help="keep benchmarks whose name matches")
    ap.add_argument("--label", action="append", default=[], metavar="FILE=NAME")
    ap.add_argument("--rename", action="append", default=[], metavar="REGEX=TEXT",
                    help="replace matches of REGEX in series names by TEXT")
    ap.add_argument("--ratio", default="", metavar="PEER=OURS",
                    help="plot peer time / our time per size for each series matching the "
                         "regex PEER against the series OURS (PEER's groups substituted)")
    args = ap.parse_args(argv)

    labels = {}
    for item in args.label:
        path, _, name = item.partition("=")
        labels[path] = name
    runs = load_runs(args.inputs, labels)
    if args.filter:
        keep = re.compile(args.filter)
        runs = [r for r in runs if keep.search(r[0])]
    for item in args.rename:
        pattern, _, text = item.partition("=")
        runs = [(re.sub(pattern, text, r[0]),) + r[1:] for r in runs]
    if not runs:
        print("plot_bench: no benchmark runs in the input", file=sys.stderr)
        return 1

    metric = args.metric
    if metric == "auto":
        metric = "gflops" if all(r[3] is not None for r in runs) else "time"
    if metric == "gflops" and any(r[3] is None for r in runs):
        print("plot_bench: not every benchmark reports a GFLOP rate", file=sys.stderr)
        return 1

    # series -> size -> values of the repeated runs
    values = defaultdict(lambda: defaultdict(list))
    for series, size, time, rate in runs:
        values[series][size].append(rate if metric == "gflops" else time)
    best = max if metric == "gflops" else min
    ylabel = "GFLOP/s" if metric == "gflops" else "CPU time (ns)"
    if args.ratio:
        # Each pair becomes one series of ratios; above 1 ours is faster.
        peer_re, _, ours_tmpl = args.ratio.partition("=")
        ratios = defaultdict(lambda: defaultdict(list))
        for series in list(values):
            m = re.fullmatch(peer_re, series)
            ours = m.expand(ours_tmpl) if m else None
            if ours not in values:
                continue
            for size, peer_vs in values[series].items():
                if size in values[ours]:
                    mine = values[ours][size]
                    ratios[ours][size] = [min(peer_vs) / min(mine),
                                          statistics.median(peer_vs) / statistics.median(mine)]
        if not ratios:
            print("plot_bench: --ratio paired no series", file=sys.stderr)
            return 1
        values, best, metric = ratios, (lambda v: v[0]), "ratio"
        ylabel = "peer time / our time (above 1: ours faster)"
    repeated = any(len(v) > 1 for s in values.values() for v in s.values())

    fig, ax = plt.subplots(figsize=(7.5, 4.6))
    sized = all(None not in s for s in values.values())
    if sized:
        for series in sorted(values):
            points = sorted(values[series].items())
            xs = [x for x, _ in points]
            line, = ax.plot(xs, [best(v) for _, v in points], marker="o", label=series)
            if repeated:
                middle = (lambda v: v[1]) if metric == "ratio" else statistics.median
                ax.plot(xs, [middle(v) for _, v in points], linestyle=":",
                        color=line.get_color(), alpha=0.6)
        ax.set_xscale("log")
        sizes = sorted({x for s in values.values() for x in s})
        ax.set_xticks(sizes)
        ax.set_xticklabels(["%g" % x for x in sizes])
        ax.minorticks_off()
        if metric == "time":
            ax.set_yscale("log")
        if metric == "ratio":
            ax.axhline(1.0, color="grey", linewidth=0.8)
        ax.set_xlabel("size")
        ax.legend(fontsize="small")
    else:
        # One group of bars per operation, one bar per peer: "Peer/Operation"
        # names and "OperationPeer" beside "Operation" pair up; any other name
        # is a bar of its own. Sizes stay in the operation's label.
        grouped = defaultdict(dict)
        for name in values:
            for size, vs in values[name].items():
                op, peer = name, "ours"
                if op.endswith("Peer"):
                    op, peer = op[: -len("Peer")], "peer"
                elif "/" in op:
                    peer, _, op = op.partition("/")
                if size is not None:
                    op += "/%g" % size
                grouped[op][peer] = best(vs)
        def by_size(op):
            head, _, tail = op.rpartition("/")
            return (head, float(tail)) if head and SIZE_PART.match(tail) else (op, 0.0)

        ops = sorted(grouped, key=by_size)
        peers = sorted({p for g in grouped.values() for p in g})
        height = 0.8 / len(peers)
        for k, peer in enumerate(peers):
            ys = [i + k * height for i, op in enumerate(ops) if peer in grouped[op]]
            ax.barh(ys, [grouped[op][peer] for op in ops if peer in grouped[op]], height,
                    label=peer)
        ax.set_yticks([i + 0.4 - height / 2 for i in range(len(ops))])
        ax.set_yticklabels(ops, fontsize="small")
        ax.invert_yaxis()
        if metric == "time":
            ax.set_xscale("log")
        ax.set_xlabel(ylabel)
        if len(peers) > 1:
            ax.legend(fontsize="small")
    if sized:
        ax.set_ylabel(ylabel)
    note = "best of the repetitions; dotted: median" if repeated and sized else (
        "best of the repetitions" if repeated else "")
    ax.set_title(args.title + ("\n" + note if note else ""), fontsize="medium")
    ax.grid(True, which="both", alpha=0.3)
    fig.tight_layout()
    if args.output.endswith(".svg"):
        fig.savefig(args.output, metadata={"Date": None})
    else:
        fig.savefig(args.output, dpi=110)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
