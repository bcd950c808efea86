#!/usr/bin/env bash
# Runs benchmark programs with JSON output into docs/bench-data/ and draws
# each one's plot as docs/bench-NAME.svg (tools/plot_bench.py).
#
#   tools/bench_plots.sh BUILD_DIR [NAME...]
#
# BUILD_DIR was configured with -DKARVO_BUILD_BENCH=ON and built; NAME is a
# benchmark program without its karvo_bench_ prefix (all of them by default).
# BENCH_ARGS adds arguments to every run (default: 3 interleaved repetitions
# of at least 0.05 s each).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
shift
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for exe in "$build"/bench/karvo_bench_*; do
    [ -x "$exe" ] && names+=("${exe##*/karvo_bench_}")
  done
fi
args=${BENCH_ARGS:---benchmark_repetitions=3 --benchmark_enable_random_interleaving=true --benchmark_min_time=0.05}
mkdir -p "$root/docs/bench-data"
for name in "${names[@]}"; do
  json="$root/docs/bench-data/$name.json"
  echo "== $name (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  # shellcheck disable=SC2086
  "$build/bench/karvo_bench_$name" $args --benchmark_out="$json" --benchmark_out_format=json \
    >/dev/null
  /usr/bin/python3 "$root/tools/plot_bench.py" "$json" -o "$root/docs/bench-$name.svg" \
    --title "karvo_bench_$name"
done
