#!/usr/bin/env bash
# The include check: it passes on the repository, passes on a small tree
# whose includes keep to the layers, and fails on each wrong include (quoted
# or angle-bracket, in a .h, .cpp or .inc file), naming the file, the line
# and the include.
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

# A tree where every layer includes only what it may. The headers named by
# the angle-bracket cases below exist in it, so those includes are judged.
make_clean_tree() {
  local t=$1
  mkdir -p "$t/src/platform/gfx" "$t/src/core/util" "$t/src/engine/scene" "$t/src/net" "$t/src/objects" \
    "$t/src/world" "$t/src/Share" "$t/src/rules/tables" "$t/src/ui" "$t/src/uimgr" "$t/src/frontend" \
    "$t/src/windows/social" "$t/src/devtools" "$t/src/app"
  printf '#pragma once\n#include <cstdint>\n#include <SDL2/SDL.h>\n' > "$t/src/platform/gfx/gfx_types.h"
  printf '#pragma once\n#include "platform/gfx/gfx_types.h"\n' > "$t/src/core/util/a.h"
  printf '#include "core/util/a.h"\n#include "platform/gfx/gfx_types.h"\n' > "$t/src/engine/scene/b.cpp"
  printf '#include "core/util/a.h"\n' > "$t/src/net/c.cpp"
  printf '#include "engine/scene/b.h"\n#include "net/c.h"\n#include "world/w.h"\n' > "$t/src/objects/e.cpp"
  printf '#pragma once\n#include "objects/e.h"\n#include "Share/s.h"\n' > "$t/src/world/w.h"
  printf '#include "rules/tables/t.h"\n#include <core/util/a.h>\n' > "$t/src/Share/s.cpp"
  printf '#pragma once\n#include "objects/e.h"\n#include "engine/scene/b.h"\n' > "$t/src/rules/tables/t.h"
  printf '#pragma once\n#include "rules/tables/t.h"\n#include "uimgr/ui.h"\n' > "$t/src/rules/world_click.h"
  printf '#pragma once\n#include "world/w.h"\n' > "$t/src/ui/tooltip.h"
  printf '#pragma once\n#include "ui/tooltip.h"\n#include <objects/e.cpp>\n' > "$t/src/uimgr/ui.h"
  printf '#include "uimgr/ui.h"\n#include "frontend/login_state.h"\n' > "$t/src/uimgr/ui_forwarders.inc"
  printf '#pragma once\n#include "windows/social/d.h"\n' > "$t/src/frontend/login_state.h"
  printf '#pragma once\n#include "objects/e.h"\n' > "$t/src/windows/social/d.h"
  printf '#include "objects/e.h"\n#include "uimgr/ui.h"\n#include "devtools/f.h"\n' > "$t/src/devtools/f.h"
  printf '#pragma once\n#include "engine/scene/b.h"\n#include "uimgr/ui.h"\n' > "$t/src/app/frame_loop.h"
  printf '#include <app/frame_loop.h>\n#include "objects/e.h"\n#include "app/g.h"\n' > "$t/src/app/g.cpp"
}

# Puts the include line (written as it stands: "x" or <x>) on the given line
# of the file, creating the file or padding it as needed.
plant() {
  local t=$1 file=$2 line=$3 include=$4
  mkdir -p "$(dirname "$t/$file")"
  touch "$t/$file"
  while [ "$(wc -l < "$t/$file")" -lt $((line - 1)) ]; do echo "// filler" >> "$t/$file"; done
  echo "#include $include" >> "$t/$file"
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
n=0
while IFS='|' read -r file line include want; do
  n=$((n + 1))
  t="$work/bad$n"
  make_clean_tree "$t"
  plant "$t" "$file" "$line" "$include"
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
src/core/util/a.h|3|"app/main_window.h"|core may not include "app/main_window.h"
src/core/util/x.cpp|1|"engine/scene/b.h"|core may not include "engine/scene/b.h"
src/engine/scene/b.cpp|7|"net/c.h"|engine may not include "net/c.h"
src/engine/scene/b.cpp|4|"objects/e.h"|engine may not include "objects/e.h"
src/net/c.cpp|2|"frontend/login_state.h"|net may not include "frontend/login_state.h"
src/net/c.cpp|3|"world/w.h"|net may not include "world/w.h"
src/platform/gfx/gfx_types.h|4|"core/util/a.h"|platform may not include "core/util/a.h"
src/objects/e.cpp|4|"uimgr/ui.h"|model may not include "uimgr/ui.h"
src/objects/e.cpp|5|"app/g.h"|model may not include "app/g.h"
src/world/w.h|4|"windows/social/d.h"|model may not include "windows/social/d.h"
src/Share/s.cpp|3|"rules/world_click.h"|model may not include "rules/world_click.h"
src/rules/tables/t.h|4|"rules/world_click.h"|model may not include "rules/world_click.h"
src/rules/tables/u.cpp|1|"ui/tooltip.h"|model may not include "ui/tooltip.h"
src/world/w.cpp|2|<uimgr/ui.h>|model may not include "uimgr/ui.h"
src/rules/tables/t.h|5|<app/frame_loop.h>|model may not include "app/frame_loop.h"
src/objects/parts.inc|1|"frontend/login_state.h"|model may not include "frontend/login_state.h"
src/uimgr/ui_forwarders.inc|3|"app/g.h"|screens may not include "app/g.h"
src/windows/social/d.cpp|2|"devtools/f.h"|screens may not include "devtools/f.h"
src/rules/world_click.h|4|"app/frame_loop.h"|screens may not include "app/frame_loop.h"
src/ui/tooltip.h|3|<app/frame_loop.h>|screens may not include "app/frame_loop.h"
src/devtools/f.h|4|"app/frame_loop.h"|devtools may not include "app/frame_loop.h"
src/app/g.cpp|4|"devtools/f.h"|app may not include "devtools/f.h"
src/app/frame_loop.h|4|<devtools/f.h>|app may not include "devtools/f.h"
src/engine/scene/b.cpp|3|"support/temp_dir.h"|"support/temp_dir.h" is not a path under src/
src/core/util/a.h|3|"core/../app/frame_loop.h"|core may not include "core/../app/frame_loop.h"
CASES

# Includes that keep to the layers, one at a time on a clean tree: the check
# must pass and report nothing.
while IFS='|' read -r file include; do
  n=$((n + 1))
  t="$work/good$n"
  make_clean_tree "$t"
  plant "$t" "$file" 1 "$include"
  if ! out=$(python3 "$check" "$t" 2>&1) || [ -n "$out" ]; then
    fail "$file including $include was refused: $out"
  fi
done <<'CASES'
src/uimgr/ui.cpp|"objects/e.h"
src/rules/world_click.cpp|"rules/tables/t.h"
src/windows/social/d.cpp|<world/w.h>
src/rules/tables/t.cpp|"objects/e.h"
src/objects/e.h|"rules/tables/t.h"
src/world/w.cpp|<net/if.h>
src/platform/gfx/sock.cpp|<net/if.h>
src/engine/scene/b.cpp|<objects/missing.h>
src/devtools/g.cpp|"rules/world_click.h"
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
