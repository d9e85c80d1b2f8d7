#!/usr/bin/env bash
# Installs what is missing, checks the include matrix, builds the default and
# the sanitizer builds, and runs every test in both. Exits non-zero when
# anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

status=0
echo "== include check"
if ! python3 scripts/check_includes.py; then
  status=1
fi
for preset in default asan; do
  echo "== build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== test: $preset"
  if ! bash scripts/with-display.sh ctest --preset "$preset" -j "$jobs" --timeout 300; then
    status=1
  fi
done
echo "== fuzz"
if ! bash scripts/fuzz.sh 20; then
  status=1
fi
exit $status
