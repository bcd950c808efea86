#!/usr/bin/env bash
# Builds and tests KarvoBase.
#
#   tools/check.sh [--install] [TARGET...]
#
# TARGET is one of: linux64 (Release build, all tests, benchmarks compiled),
# sanitize (AddressSanitizer + UndefinedBehaviorSanitizer), sanitize32 (the
# same on 32-bit Linux), linux32 (-m32),
# consumer (a program built against the installed package), mingw (the
# Windows DLLs, tests run under wine), format (clang-format check), digest
# (compares the digest job's output of linux64, linux32 and mingw, which each
# save it after their tests), fuzz (the libFuzzer harnesses built with clang,
# each run over its corpus and for a fixed number of further inputs), or all.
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
    all) targets+=(format linux64 sanitize sanitize32 linux32 consumer mingw digest fuzz) ;;
    format|linux64|sanitize|sanitize32|linux32|consumer|mingw|digest|fuzz) targets+=("$arg") ;;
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
    libgtest-dev libbenchmark-dev liblapack-dev libimath-dev \
    g++-multilib g++-mingw-w64-i686 wine wine32:i386 clang-14 libclang-rt-14-dev
fi

step() { echo; echo "=== $* ==="; }

# save_digest name command...: keeps the digest job's output of one target
# for the digest step (carriage returns of the Windows console dropped).
save_digest() {
  local name=$1; shift
  "$@" digest | tr -d '\r' >"build-ci/digest-$name.txt"
}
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
      save_digest linux64 build-ci/linux64/tools/karvo/karvo
      ;;
    sanitize)
      step "64-bit Linux, address and undefined-behaviour sanitizers"
      ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
        build_and_test sanitize -DCMAKE_BUILD_TYPE=Debug -DKARVO_SANITIZE=ON
      ;;
    sanitize32)
      step "32-bit Linux, address and undefined-behaviour sanitizers"
      ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
        build_and_test sanitize32 -DCMAKE_BUILD_TYPE=Debug -DKARVO_SANITIZE=ON \
        -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-linux-i686.cmake
      ;;
    linux32)
      step "32-bit Linux"
      build_and_test linux32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-linux-i686.cmake
      save_digest linux32 build-ci/linux32/tools/karvo/karvo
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
      save_digest mingw wine build-ci/mingw/bin/karvo.exe
      ;;
    digest)
      step "the same numeric bits on every target"
      for name in linux64 linux32 mingw; do
        [ -s "build-ci/digest-$name.txt" ] || \
          { echo "check.sh: no digest of $name: run its target first" >&2; exit 1; }
      done
      cat build-ci/digest-linux64.txt
      for name in linux32 mingw; do
        if ! diff build-ci/digest-linux64.txt "build-ci/digest-$name.txt"; then
          echo "check.sh: the digest of $name differs from linux64" >&2
          exit 1
        fi
      done
      echo "linux64, linux32 and mingw agree"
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
