#!/usr/bin/env bash
# The include check: it passes on the repository, passes on a small tree
# whose includes keep to the layers, and fails on each wrong include, naming
# the file, the line and the include.
set -u
root="${ORUN_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}"
check="$root/scripts/check_includes.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A tree where every layer includes only what it may.
make_clean_tree() {
  local t=$1
  mkdir -p "$t/src/platform/gfx" "$t/src/core/util" "$t/src/engine/scene" "$t/src/net" "$t/src/objects" \
    "$t/src/windows/social" "$t/src/devtools" "$t/src/app"
  printf '#pragma once\n#include <cstdint>\n' > "$t/src/platform/gfx/gfx_types.h"
  printf '#pragma once\n#include "platform/gfx/gfx_types.h"\n' > "$t/src/core/util/a.h"
  printf '#include "core/util/a.h"\n#include "platform/gfx/gfx_types.h"\n' > "$t/src/engine/scene/b.cpp"
  printf '#include "core/util/a.h"\n' > "$t/src/net/c.cpp"
  printf '#include "engine/scene/b.h"\n#include "net/c.h"\n#include "windows/social/d.h"\n' > "$t/src/objects/e.cpp"
  printf '#include "objects/e.h"\n' > "$t/src/windows/social/d.cpp"
  printf '#include "objects/e.h"\n#include "devtools/f.h"\n' > "$t/src/devtools/f.cpp"
  printf '#include "engine/scene/b.h"\n#include "objects/e.h"\n#include "app/g.h"\n' > "$t/src/app/g.cpp"
}

# The repository itself.
if ! out=$(python3 "$check" "$root" 2>&1); then
  fail "the repository has includes outside the matrix:"
  echo "$out"
fi

# The clean tree.
make_clean_tree "$work/clean"
if ! out=$(python3 "$check" "$work/clean" 2>&1); then
  fail "a clean tree was refused: $out"
fi

# One wrong include at a time: file, the line to put it on, the include,
# and the words the report must hold.
while IFS='|' read -r file line include want; do
  t="$work/case$line$(echo "$file" | tr '/.' '__')"
  make_clean_tree "$t"
  mkdir -p "$(dirname "$t/$file")"
  touch "$t/$file"
  while [ "$(wc -l < "$t/$file")" -lt $((line - 1)) ]; do echo "// filler" >> "$t/$file"; done
  echo "#include \"$include\"" >> "$t/$file"
  out=$(python3 "$check" "$t" 2>/dev/null)
  rc=$?
  if [ $rc -ne 1 ]; then
    fail "$file including $include: exit $rc, expected 1"
  elif ! grep -qF "$file:$line: $want" <<< "$out"; then
    fail "$file including $include: report does not name $file:$line: $want; got: $out"
  elif [ "$(wc -l <<< "$out")" -ne 1 ]; then
    fail "$file including $include: more than the one wrong include reported: $out"
  fi
done <<'CASES'
src/core/util/a.h|3|app/main_window.h|core may not include "app/main_window.h"
src/core/util/x.cpp|1|engine/scene/b.h|core may not include "engine/scene/b.h"
src/engine/scene/b.cpp|7|net/c.h|engine may not include "net/c.h"
src/net/c.cpp|2|frontend/login_state.h|net may not include "frontend/login_state.h"
src/platform/gfx/gfx_types.h|4|core/util/a.h|platform may not include "core/util/a.h"
src/objects/e.cpp|5|app/g.h|game may not include "app/g.h"
src/windows/social/d.cpp|2|devtools/f.h|game may not include "devtools/f.h"
src/app/g.cpp|4|devtools/f.h|app may not include "devtools/f.h"
src/engine/scene/b.cpp|3|support/temp_dir.h|"support/temp_dir.h" is not a path under src/
CASES

# A folder outside every layer is refused too.
make_clean_tree "$work/stray"
mkdir -p "$work/stray/src/misc"
echo '#include "core/util/a.h"' > "$work/stray/src/misc/h.cpp"
if python3 "$check" "$work/stray" > "$work/stray.out" 2>&1; then
  fail "a folder in no layer was accepted"
elif ! grep -qF "src/misc/h.cpp:1: folder is in no layer" "$work/stray.out"; then
  fail "the stray folder was not named: $(cat "$work/stray.out")"
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "include check: all cases passed"
