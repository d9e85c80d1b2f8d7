#!/usr/bin/env bash
# Starts the real client under a private X display, in the sample world and
# in an empty folder, and checks from outside: the loading steps' trace
# lines, the window and its title, exit code 0 when the window is closed,
# and the error-log files of an empty folder.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${ORUN_BUILD_DIR:-$here/build}"
export ORUN_CLIENT="$build/orun-client" ORUN_SAMPLEDATA="$build/orun-sampledata"
[ -x "$ORUN_CLIENT" ] && [ -x "$ORUN_SAMPLEDATA" ] || { echo "missing the client or the sample-data tool"; exit 1; }

exec bash "$here/scripts/with-display.sh" bash -c '
set -euo pipefail
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ORUN_NO_MESSAGE_BOX=1
work=$(mktemp -d)
pid=""
trap "[ -n \"\$pid\" ] && kill \$pid 2>/dev/null; rm -rf \$work" EXIT
printf "leak:libdbus-1.so\nleak:libX11\nleak:libGLX\nleak:libLLVM\nleak:swrast\n" >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# The client keeps its process-wide objects (cursors, fonts, caches) until
# the process ends and frees none of them on the way out; the unit tests
# check those objects for leaks one by one.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

wait_for_line() {  # file line
  for _ in $(seq 1 2400); do grep -q "$2" "$1" && return 0; sleep 0.1; done
  echo "no line [$2] in $1:"; cat "$1"; return 1
}

close_and_wait() {  # pid
  win=$(xdotool search --sync --pid "$1" | head -n1)
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  sleep 0.3
  xdotool key --clearmodifiers alt+F4
  for _ in $(seq 1 2400); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then echo "the window did not close"; return 1; fi
  set +e; wait "$1"; rc=$?; set -e
  [ "$rc" -eq 0 ] || { echo "exit code $rc"; return 1; }
}

# The sample world: every loading step runs and the login loop starts.
"$ORUN_SAMPLEDATA" "$work/world" --windowed >/dev/null
cd "$work/world"
"$ORUN_CLIENT" -ip127.0.0.1 -lp20000 >"$work/out" 2>&1 &
pid=$!
wait_for_line "$work/out" "RunLoginLoop pass\[1\]"
# Both front-end scenes ("LOGIN" and "KNIGHT_LAND") load whole.
for _ in $(seq 1 2400); do [ "$(grep -c "BCTerrain::LoadForInterface\[0\]12" "$work/out")" -ge 2 ] && break; sleep 0.1; done
[ "$(grep -c "BCTerrain::LoadForInterface\[0\]12" "$work/out")" -eq 2 ] || { echo "the front-end scenes did not load"; cat "$work/out"; exit 1; }
# The UI manager takes the target box of the sample world: its fingerprint
# matches, so the start goes on (the trace is flushed at once).
wait_for_line "$work/out" "MopbSeri\[111682125436\]"
for line in "Start Mem Size1" "InitializeGraphics Mem Size" "InitSystemResources Mem Size" \
            "g_bcVoDefMgr.LoadDefinitions Size" "g_bcVoDefMgr.ResFileClose AFT" "LOAD END TIME" "Main Cur Mem\[0\]18"; do
  grep -q "$line" "$work/out" || { echo "missing trace [$line]"; cat "$work/out"; exit 1; }
done
win=$(xdotool search --sync --pid $pid | head -n1)
geometry=$(xdotool getwindowgeometry "$win" | sed -n "s/.*Geometry: //p")
[ "$geometry" = "1024x768" ] || { echo "window is $geometry"; exit 1; }
title=$(xprop -id "$win" _NET_WM_NAME | sed -n "s/.* = \"\(.*\)\"$/\1/p")
[ "$title" = "오런" ] || { echo "title is [$title]"; exit 1; }
close_and_wait $pid
pid=""
ls ORUN_ERR*.TXT >/dev/null 2>&1 && { echo "the sample world logged errors:"; cat ORUN_ERR*.TXT; exit 1; }
echo "sample world: ok"

# An empty folder: missing files are logged, nothing crashes.
mkdir "$work/empty"
cd "$work/empty"
"$ORUN_CLIENT" >"$work/out2" 2>&1 &
pid=$!
wait_for_line "$work/out2" "RunLoginLoop pass\[1\]"
xdotool search --sync --pid $pid >/dev/null
# Full screen (no option file): closing does nothing there, so end it.
kill -TERM $pid
set +e; wait $pid; set -e
pid=""
ls ORUN_ERR*.TXT >/dev/null 2>&1 || { echo "no error log in an empty folder"; exit 1; }
grep -q "LoadTextList Error" ORUN_ERR*.TXT || { echo "the missing text table was not logged"; exit 1; }
echo "empty folder: ok"
'
