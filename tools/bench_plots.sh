#!/usr/bin/env bash
# Runs benchmark programs with JSON output into docs/bench-data/ and draws
# their plots beside the tables in docs/ (tools/plot_bench.py).
#
#   tools/bench_plots.sh BUILD_DIR [NAME...]
#
# BUILD_DIR was configured with -DKARVO_BUILD_BENCH=ON and built; NAME is a
# benchmark program without its karvo_bench_ prefix (all of them by default).
# kernel_peers runs once per instruction-set path (KARVO_ISA) and needs
# OpenBLAS for its peer rows. BENCH_ARGS adds arguments to every run
# (default: 3 interleaved repetitions of at least 0.05 s each).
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
data="$root/docs/bench-data"
mkdir -p "$data"

run() { # name json [env...]
  local name=$1 json=$2
  shift 2
  echo "== $name $* (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  # shellcheck disable=SC2086
  env "$@" "$build/bench/karvo_bench_$name" $args --benchmark_out="$json" \
    --benchmark_out_format=json >/dev/null
}
plot() { # svg title json... [-- plot options...]
  local svg=$1 title=$2
  shift 2
  /usr/bin/python3 "$root/tools/plot_bench.py" "$@" -o "$root/docs/$svg" --title "$title"
}

for name in "${names[@]}"; do
  case "$name" in
    kernel_peers)
      for isa in sse2 avx2 avx512; do
        run "$name" "$data/kernel_peers_$isa.json" KARVO_ISA=$isa
      done
      peers=("$data"/kernel_peers_{sse2,avx2,avx512}.json)
      # svg | title | benchmarks
      while IFS='|' read -r svg title filter; do
        plot "$svg" "$title" "${peers[@]}" --filter "$filter" --metric gflops </dev/null
      done <<'PLOTS'
bench-factorisations-lu.svg|LU (dgefa) against OpenBLAS dgetrf and reference LAPACK|^Lu/
bench-factorisations-cholesky.svg|Cholesky (dchdc, no pivoting) against dpotrf|^Cholesky/
bench-factorisations-cholesky-pivoted.svg|Pivoted Cholesky (dchdc) against dpstrf|^CholeskyPivoted/
bench-matrices-product.svg|Matrix product against OpenBLAS and reference dgemm|^Product/
bench-factorisations-qr.svg|QR (dqrdc, no pivoting) against dgeqrf|^Qr/
bench-factorisations-qr-pivoted.svg|QR with column pivoting (dqrdc) against dgeqp3|^QrPivoted/
bench-factorisations-svd.svg|SVD with all vectors (dsvdc) against dgesvd|^Svd/
PLOTS
      ;;
    ds)
      run ds "$data/ds.json"
      kinds=(--rename 'subject:1$=doubly linked list' --rename 'subject:2$=singly linked list'
             --rename 'subject:3$=binary tree' --rename 'subject:4$=array'
             --rename 'subject:10$=std::list' --rename 'subject:11$=std::vector'
             --rename '^BM_[A-Za-z]+/=')
      for op in Add Find Traverse; do
        plot "bench-ds-${op,,}.svg" "Structure kinds: ${op,,} n items" "$data/ds.json" \
          --filter "^BM_$op/" "${kinds[@]}"
      done
      ;;
    vectors)
      run vectors "$data/vectors.json"
      plot bench-vectors.svg "Vector operations against raw loops" "$data/vectors.json" \
        --ratio 'Raw(Add|IntAdd|Scale|Axpy|AddAssign|Copy|Fill|Sum|Dot)=Vec\1'
      ;;
    arrays)
      run arrays "$data/arrays.json"
      plot bench-arrays.svg "Arrays and linked lists against their peers" "$data/arrays.json" \
        --rename '^DoubleArrayAppend$=ours/addLast vs push_back' \
        --rename '^VectorPushBack$=peer/addLast vs push_back' \
        --rename '^ScratchCreate64$=ours/scratch 64 vs new[]' \
        --rename '^NewDelete64$=peer/scratch 64 vs new[]' \
        --rename '^ListAppendWalk$=ours/list append and walk' \
        --rename '^BoostListAppendWalk$=peer/list append and walk'
      ;;
    *)
      run "$name" "$data/$name.json"
      plot "bench-$name.svg" "karvo_bench_$name" "$data/$name.json"
      ;;
  esac
done
