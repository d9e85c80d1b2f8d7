#!/usr/bin/env bash
# Checks that every tracked C++ file (.h, .cpp, .inc under src, tests, tools
# and bench) is formatted as the repository's committed .clang-format says,
# with the clang-format on PATH. Usage: check_format.sh [repository root];
# the root defaults to the repository this script lives in. Exits 0 when
# every file matches, 1 naming the files that differ (and the first few
# diagnostics), 2 when the check cannot run.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

if ! command -v clang-format > /dev/null; then
  echo "check_format: clang-format is not on PATH (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
if ! git ls-files --error-unmatch .clang-format > /dev/null 2>&1; then
  echo "check_format: $root has no committed .clang-format" >&2
  exit 2
fi
echo "check_format: $(clang-format --version)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git ls-files -z -- src tests tools bench | { grep -zE '\.(h|cpp|inc)$' || true; } > "$work/files"
count=$(tr -cd '\0' < "$work/files" | wc -c)
if [ "$count" -eq 0 ]; then
  echo "check_format: no C++ files to check"
  exit 0
fi

# Batches run in parallel, each writing its diagnostics to a log of its own
# so that lines from two batches never interleave.
mkdir "$work/logs"
rc=0
xargs -0 -n 32 -P "$(nproc)" sh -c \
  'style=$1 log=$(mktemp "$2/batch.XXXXXX"); shift 2; exec clang-format --dry-run -Werror --style="file:$style" "$@" 2> "$log"' \
  sh "$root/.clang-format" "$work/logs" < "$work/files" || rc=$?
cat "$work"/logs/batch.* > "$work/diagnostics"

# A file that differs gets "path:line:col: error: code should be clang-formatted".
sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' "$work/diagnostics" | sort -u > "$work/differ"
if [ -s "$work/differ" ]; then
  echo "check_format: $(wc -l < "$work/differ") of $count file(s) differ from .clang-format:"
  sed 's/^/  /' "$work/differ"
  echo "first diagnostics ($(head -n 1 "$work/differ")):"
  # awk reads the whole list: a head ending the pipe early would end grep
  # on a broken pipe, and the script with it, under pipefail.
  grep -F -A 2 -- "$(head -n 1 "$work/differ"):" "$work/diagnostics" | awk 'NR <= 20'
  exit 1
fi
if [ "$rc" -ne 0 ]; then
  echo "check_format: clang-format failed (exit $rc):" >&2
  head -n 20 "$work/diagnostics" >&2
  exit 2
fi
echo "check_format: all $count file(s) match .clang-format"
