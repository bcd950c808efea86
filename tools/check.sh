#!/usr/bin/env bash
# Builds and tests KarvoBase.
#
#   tools/check.sh [--install] [TARGET...]
#
# TARGET is one of: linux64 (Release build, all tests, benchmarks compiled),
# sanitize (AddressSanitizer + UndefinedBehaviorSanitizer), linux32 (-m32),
# consumer (a program built against the installed package), mingw (the
# Windows DLLs, tests run under wine), format (clang-format check), or all.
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
    all) targets+=(format linux64 sanitize linux32 consumer mingw) ;;
    format|linux64|sanitize|linux32|consumer|mingw) targets+=("$arg") ;;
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
    cmake make g++ gcc clang-format pkg-config \
    libgtest-dev libbenchmark-dev liblapack-dev libimath-dev libboost-dev libeigen3-dev \
    g++-multilib g++-mingw-w64-i686 wine wine32:i386
fi

step() { echo; echo "=== $* ==="; }
# Each target ends with CTest's summary; a failing step stops the run.

build_and_test() { # name, extra cmake args...
  local dir="build-ci/$1"; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DKARVO_WERROR=ON "$@"
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs")
}

for t in "${targets[@]}"; do
  case "$t" in
    format)
      step "format"
      files=$(git ls-files '*.c' '*.cpp' '*.h')
      clang-format --dry-run -Werror $files
      ;;
    linux64)
      step "64-bit Linux"
      bench=OFF
      [ -f /usr/include/benchmark/benchmark.h ] && bench=ON
      build_and_test linux64 -DKARVO_BUILD_BENCH=$bench -DCMAKE_INSTALL_PREFIX="$root/build-ci/prefix"
      cmake --install build-ci/linux64 >/dev/null
      ;;
    sanitize)
      step "64-bit Linux, address and undefined-behaviour sanitizers"
      ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
        build_and_test sanitize -DCMAKE_BUILD_TYPE=Debug -DKARVO_SANITIZE=ON
      ;;
    linux32)
      step "32-bit Linux"
      build_and_test linux32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-linux-i686.cmake
      ;;
    consumer)
      step "consumer of the installed package"
      prefix="$root/build-ci/prefix"
      [ -f "$prefix/lib/cmake/KarvoBase/KarvoBaseConfig.cmake" ] || \
        { cmake -S . -B build-ci/linux64 -DCMAKE_INSTALL_PREFIX="$prefix" -DKARVO_BUILD_TESTS=OFF;
          cmake --build build-ci/linux64 -j"$jobs"; cmake --install build-ci/linux64 >/dev/null; }
      cmake -S tests/consumer -B build-ci/consumer -DCMAKE_PREFIX_PATH="$prefix"
      cmake --build build-ci/consumer -j"$jobs"
      (cd build-ci/consumer && ctest --output-on-failure)
      ;;
    mingw)
      step "32-bit Windows DLLs under wine"
      export WINEDEBUG=-all
      wineboot -i >/dev/null 2>&1 || true
      build_and_test mingw -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake
      ;;
  esac
done
