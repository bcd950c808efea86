#!/usr/bin/env bash
# Builds and tests KarvoBase.
#
#   tools/check.sh [--install] [TARGET...]
#
# TARGET is one of: linux64 (Release build, all tests, benchmarks compiled),
# sanitize (AddressSanitizer + UndefinedBehaviorSanitizer), sanitize32 (the
# same on 32-bit Linux), linux32 (-m32), consumer (the package installed into
# a fresh prefix: the installed tool, a C program built with pkg-config alone,
# a CMake program, the examples), mingw (the Windows DLLs, tests run under
# wine), docs (the API reference, failing on malformed comments), format
# (clang-format check), digest (compares the digest job's output of linux64 on
# each instruction-set path, linux32 and mingw, which each save it after their
# tests), fuzz (the libFuzzer harnesses built with clang, each run over its
# corpus and for a fixed number of further inputs), or all. The builds are
# the presets of CMakePresets.json: `cmake --preset linux32 &&
# cmake --build --preset linux32 && ctest --preset linux32` does one by hand.
# --install first installs the packages the targets need (Debian, as root).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${KARVO_JOBS:-2}

install=0
targets=()
for arg in "$@"; do
  case "$arg" in
    --install) install=1 ;;
    all) targets+=(format linux64 docs sanitize sanitize32 linux32 consumer mingw digest fuzz) ;;
    format|linux64|docs|sanitize|sanitize32|linux32|consumer|mingw|digest|fuzz) targets+=("$arg") ;;
    *) echo "check.sh: unknown argument '$arg'" >&2; exit 2 ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(linux64)

if [ "$install" = 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  sudo=""
  [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo dpkg --add-architecture i386
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends \
    cmake make g++ gcc clang-format pkg-config doxygen python3-matplotlib \
    libgtest-dev libbenchmark-dev liblapack-dev libimath-dev libboost-dev libeigen3-dev \
    g++-multilib g++-mingw-w64-i686 wine wine32:i386 clang-14 libclang-rt-14-dev
fi

step() { echo; echo "=== $* ==="; }

# save_digest name command...: keeps the digest job's output of one target
# for the digest step (carriage returns of the Windows console dropped).
save_digest() {
  local name=$1; shift
  mkdir -p build-ci
  "$@" digest | tr -d '\r' >"build-ci/digest-$name.txt"
}
# Each target ends with CTest's summary; a failing step stops the run.

build_and_test() { # preset, extra cmake args...
  local preset="$1"; shift
  cmake --preset "$preset" "$@"
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
}

for t in "${targets[@]}"; do
  case "$t" in
    format)
      step "format"
      files=$(git ls-files '*.c' '*.cpp' '*.h')
      clang-format --dry-run -Werror $files
      # A private header is named bare and found through the layer's include
      # path; a path in a quoted include could reach around the layers.
      if git grep -nE '#include "[^"]*/' -- src tests bench tools peers | grep -v '#include "karvo/'; then
        echo "check.sh: quoted include with a path (only \"karvo/...\" headers may have one)" >&2
        exit 1
      fi
      ;;
    linux64)
      step "64-bit Linux"
      bench=OFF
      [ -f /usr/include/benchmark/benchmark.h ] && bench=ON
      build_and_test linux64 -DKARVO_BUILD_BENCH=$bench
      # The numeric bits on every instruction-set path the kernels dispatch to.
      for isa in sse2 avx2 avx512; do
        KARVO_ISA=$isa save_digest "linux64-$isa" build-linux64/tools/karvo/karvo
      done
      ;;
    docs)
      step "API reference"
      [ -f build-linux64/CMakeCache.txt ] || cmake --preset linux64
      cmake --build build-linux64 --target docs || { cat build-linux64/docs/warnings.txt; exit 1; }
      ;;
    sanitize)
      step "64-bit Linux, address and undefined-behaviour sanitizers"
      build_and_test sanitize
      ;;
    sanitize32)
      step "32-bit Linux, address and undefined-behaviour sanitizers"
      build_and_test sanitize32
      ;;
    linux32)
      step "32-bit Linux"
      build_and_test linux32
      save_digest linux32 build-linux32/tools/karvo/karvo
      ;;
    consumer)
      step "consumer of the installed package"
      # Installed with --prefix into a fresh folder that is not the configured
      # prefix, so that only a relocatable package passes.
      [ -f build-linux64/CMakeCache.txt ] || cmake --preset linux64
      cmake --build --preset linux64 -j"$jobs"
      rm -rf build-ci/consumer build-ci/examples build-ci/elsewhere
      prefix="$root/build-ci/elsewhere/opt/karvo"
      cmake --install build-linux64 --prefix "$prefix" >/dev/null
      bash tests/consumer/installed_tool.sh "$prefix"
      pcdir=$(dirname "$(find "$prefix" -name KarvoBase.pc)")
      pc="env PKG_CONFIG_PATH=$pcdir pkg-config"
      mkdir -p build-ci/consumer
      cc -std=c11 -Wall -Werror tests/consumer/consumer.c $($pc --cflags --libs KarvoBase) \
        -Wl,-rpath,"$($pc --variable=libdir KarvoBase)" -o build-ci/consumer/consumer_c
      build-ci/consumer/consumer_c | grep -q "consumer: ITEM NOT FOUND"
      echo "C consumer through pkg-config: ok"
      cmake -S tests/consumer -B build-ci/consumer -DCMAKE_PREFIX_PATH="$prefix"
      cmake --build build-ci/consumer -j"$jobs"
      (cd build-ci/consumer && PKG_CONFIG_PATH="$pcdir" ctest --output-on-failure)
      cmake -S examples -B build-ci/examples -DCMAKE_PREFIX_PATH="$prefix"
      cmake --build build-ci/examples -j"$jobs"
      ctest --test-dir build-ci/examples --output-on-failure
      ;;
    mingw)
      step "32-bit Windows DLLs under wine"
      export WINEDEBUG=-all
      wineboot -i >/dev/null 2>&1 || true
      build_and_test mingw
      save_digest mingw wine build-mingw/bin/karvo.exe
      ;;
    digest)
      step "the same numeric bits on every target"
      names="linux64-sse2 linux64-avx2 linux64-avx512 linux32 mingw"
      for name in $names; do
        [ -s "build-ci/digest-$name.txt" ] || \
          { echo "check.sh: no digest of $name: run its target first" >&2; exit 1; }
      done
      cat build-ci/digest-linux64-sse2.txt
      for name in $names; do
        if ! diff build-ci/digest-linux64-sse2.txt "build-ci/digest-$name.txt"; then
          echo "check.sh: the digest of $name differs from linux64-sse2" >&2
          exit 1
        fi
      done
      echo "linux64 on every path, linux32 and mingw agree"
      ;;
    fuzz)
      step "fuzzing: every harness over its corpus, then a bounded run"
      cmake -S . -B build-ci/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
        -DKARVO_SANITIZE=ON -DKARVO_BUILD_FUZZ=ON -DKARVO_BUILD_TOOLS=OFF
      cmake --build build-ci/fuzz -j"$jobs" --target karvo_fuzzers
      (cd build-ci/fuzz && ctest --output-on-failure -L fuzz)
      ;;
  esac
done
