# The checks of the shell tests (tests/install, tests/package), sourced at
# their start: `fail` tells a failed check on standard error and counts it,
# `pass` tells a passed one, and `finish` ends the test, with status 1 when
# any check failed.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
pass() { echo "PASS: $*"; }
finish() {
  [ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
  echo "all checks passed"
}
