#!/usr/bin/env bash
# Prints the ctest name pattern of the tests the ThreadSanitizer run takes:
# every test of every suite the thread census (ORUN_THREAD_CENSUS, written by
# the plain build's test run) saw start a thread.
#   scripts/tsan_selection.sh <census file>
# Fails when the census is missing or names no suite (the census itself is
# broken then: the loader's tests always start a thread) or holds a line
# that is not a suite name.
set -euo pipefail
census=${1:?usage: tsan_selection.sh <census file>}
if [ ! -s "$census" ]; then
  echo "tsan_selection: the thread census $census is missing or empty" >&2
  exit 1
fi
if grep -qvE '^[A-Za-z0-9_/]+$' "$census"; then
  echo "tsan_selection: the thread census $census holds a line that is not a suite name:" >&2
  grep -vE '^[A-Za-z0-9_/]+$' "$census" | head -n 5 >&2
  exit 1
fi
suites=$(sort -u "$census" | paste -sd '|')
printf '^(%s)\\.\n' "$suites"
