#!/usr/bin/env bash
# Builds and tests KarvoBase.
#
#   tools/check.sh [--install] [TARGET...]
#
# TARGET is one of: linux64 (Release build, all tests, benchmarks compiled),
# sanitize (AddressSanitizer + UndefinedBehaviorSanitizer), linux32 (-m32),
# consumer (the package installed into a fresh prefix: the installed tool,
# a C program built with pkg-config alone, a CMake program, the examples),
# mingw (the Windows DLLs, tests run under wine), docs (the API reference,
# failing on malformed comments), format (clang-format check), or all. The
# four builds are the presets of CMakePresets.json: `cmake --preset linux32 &&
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
    all) targets+=(format linux64 docs sanitize linux32 consumer mingw) ;;
    format|linux64|docs|sanitize|linux32|consumer|mingw) targets+=("$arg") ;;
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
    g++-multilib g++-mingw-w64-i686 wine wine32:i386
fi

step() { echo; echo "=== $* ==="; }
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
    linux32)
      step "32-bit Linux"
      build_and_test linux32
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
      ;;
  esac
done
