#!/usr/bin/env bash
# The format check: on a small git repository with the project's
# .clang-format it passes while every tracked C++ file is well formatted
# (untracked files and files outside the checked folders do not count), and
# fails, exit 1, naming each badly formatted .cpp or .inc file once one is
# tracked.
set -u
root="${ORUN_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}"
check="$root/scripts/check_format.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! command -v clang-format > /dev/null; then
  echo "FAIL: clang-format is not on PATH (scripts/install-deps.sh installs it)"
  exit 1
fi

repo="$work/repo"
mkdir -p "$repo/src/util" "$repo/tests" "$repo/docs"
git -C "$repo" init -q
cp "$root/.clang-format" "$repo/.clang-format"
cat > "$repo/src/util/good.h" <<'CPP'
#pragma once

namespace demo {

// Sums the first n values.
int Sum(const int* values, int n);

}  // namespace demo
CPP
cat > "$repo/src/util/good.cpp" <<'CPP'
#include "util/good.h"

namespace demo {

int Sum(const int* values, int n) {
  int total = 0;
  for (int i = 0; i < n; ++i) total += values[i];
  return total;
}

}  // namespace demo
CPP
bad='int  Sum( const int *values,int n ){int total=0;for(int i=0;i<n;++i) total+=values[i]; return total;}'
echo "$bad" > "$repo/src/util/untracked.cpp"  # never added: not checked
echo "$bad" > "$repo/docs/example.cpp"        # outside the checked folders
echo "$bad" > "$repo/src/util/notes.txt"      # not a C++ file
git -C "$repo" add .clang-format src/util/good.h src/util/good.cpp docs/example.cpp src/util/notes.txt

out=$(bash "$check" "$repo" 2>&1)
rc=$?
if [ $rc -ne 0 ]; then
  fail "a well-formatted repository was refused (exit $rc): $out"
elif ! grep -qF "all 2 file(s) match" <<< "$out"; then
  fail "the well-formatted repository's two C++ files were not the ones checked: $out"
fi

# Badly formatted files, tracked: a test source and an .inc part.
# The first one named has many diagnostics, more than a pipe holds, so the
# report of its first few must not end the check early.
echo "$bad" > "$repo/tests/bad_format.cpp"
for _ in $(seq 2000); do echo "$bad"; done > "$repo/src/util/bad_parts.inc"
git -C "$repo" add tests/bad_format.cpp src/util/bad_parts.inc
out=$(bash "$check" "$repo" 2>&1)
rc=$?
if [ $rc -ne 1 ]; then
  fail "badly formatted files: exit $rc, expected 1: $out"
fi
for f in tests/bad_format.cpp src/util/bad_parts.inc; do
  if ! grep -qxF "  $f" <<< "$out"; then
    fail "the badly formatted $f was not named: $out"
  fi
done
for f in src/util/good.h src/util/good.cpp src/util/untracked.cpp docs/example.cpp; do
  if grep -qxF "  $f" <<< "$out"; then
    fail "$f was named though it is not to be reported: $out"
  fi
done

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "format check: all cases passed"
