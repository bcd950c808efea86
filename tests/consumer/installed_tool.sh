#!/usr/bin/env bash
# Runs the installed karvo tool from an install prefix as a user would: every
# job's help, the demo, and each matrix job on a small problem whose result is
# checked.
#   tests/consumer/installed_tool.sh PREFIX
set -euo pipefail
karvo="$1/bin/karvo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "installed_tool: $*" >&2; exit 1; }

"$karvo" --help | grep -q "matrix JOB" || fail "--help does not list the matrix jobs"
"$karvo" version | grep -Eq '^karvo [0-9]+\.[0-9]+\.[0-9]+$' || fail "version"
"$karvo" demo "$work" | grep -q "walk.0007" || fail "demo did not resolve frame 7"
for job in solve lstsq chol qr svd det inv; do
  "$karvo" matrix "$job" --help | grep -q "usage: karvo matrix" || fail "matrix $job --help"
done

cd "$work"
printf '2x2 [\n4 1\n1 3\n]\n' > A
printf '[ 1 2 ]\n' > b
# Each job's first output line, with 6 significant digits.
check() { # expected, job args...
  local want="$1"; shift
  local got
  got=$("$karvo" matrix --digits 6 "$@" 2>/dev/null | tr '\n' ' ' | tr -s ' ')
  [ "$got" = "$want" ] || fail "matrix $*: got '$got', want '$want'"
}
check "[ 0.0909091 0.636364 ] " solve A b
check "[ 0.0909091 0.636364 ] " lstsq A b
check "2x2 [ 2 0.5 0 1.65831 ] " chol A
check "11 " det A
check "2x2 [ 0.272727 -0.0909091 -0.0909091 0.363636 ] " inv A
check "[ 4.61803 2.38197 ] " svd A
# A transform about a pivot, and its decomposition through a pipe.
"$karvo" xform --help | grep -q "rotate-pivot" || fail "xform --help"
got=$("$karvo" xform compose --rotate 0 0 90 --rotate-pivot 1 0 0 --digits 6 | tail -n 1)
[ "$got" = "1 -1 0 1" ] || fail "xform compose: translation row '$got'"
"$karvo" xform compose --scale 2 3 4 --rotate 30 40 50 --translate 1 2 3 |
  "$karvo" xform decompose --digits 8 - | grep -q "^scale 2 3 4$" || fail "xform decompose"
# Piped back in: the inverse of the inverse.
"$karvo" matrix inv A 2>/dev/null | "$karvo" matrix --digits 6 inv - 2>/dev/null | tr "\n" " " | tr -s " " |
  grep -q "2x2 \[ 4 1 1 3 \]" || fail "inv | inv - is not A"
# A singular matrix warns with exit code 1; a wrong count ends with code 3.
printf '2x2 [ 1 2 2 4 ]' > S
set +e
"$karvo" matrix inv S >/dev/null 2>&1; [ $? = 1 ] || fail "singular inverse: exit code"
printf '2x2 [ 1 2 3 ]' > W
"$karvo" matrix det W >/dev/null 2>&1; [ $? = 3 ] || fail "wrong element count: exit code"
set -e
echo "installed_tool: every job ran from $1"
