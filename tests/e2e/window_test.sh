#!/usr/bin/env bash
# Opens the game window under a private X display and checks it from
# outside: its size, its title (code-page text shown as UTF-8) and that
# Alt+F4 closes it in windowed mode.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${ORUN_BUILD_DIR:-$here/build}"
tool="$build/orun-windowcheck"
[ -x "$tool" ] || { echo "missing $tool"; exit 1; }
for cmd in xdotool xprop Xvfb; do
  command -v "$cmd" >/dev/null || { echo "missing $cmd (scripts/install-deps.sh installs it)"; exit 1; }
done

export ORUN_WINDOWCHECK="$tool"
exec bash "$here/scripts/with-display.sh" bash -c '
set -euo pipefail
unset SDL_VIDEODRIVER
work=$(mktemp -d)
pid=""
trap "[ -n \"\$pid\" ] && kill \$pid 2>/dev/null; rm -rf \$work" EXIT
# The window runs in a folder of its own: nothing it writes stays behind.
cd "$work"
# A sanitizer build reports what the desktop bus library keeps until exit;
# that is not ours.
printf "leak:libdbus-1.so\n" >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

win=""
# Waits for the window of the given title; prints its id.
find_window() {
  for _ in $(seq 1 2400); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Starts the window and checks it; leaves its id in win and its process in pid.
check_window() {  # width height title search-pattern
  # The road stops the driver: its own clock ends it only long after
  # the last step, however slowly a loaded machine runs the road.
  "$ORUN_WINDOWCHECK" --width "$1" --height "$2" --title "$3" --seconds 300 >"$work/out" 2>&1 &
  pid=$!
  id=$(find_window "$4") || { echo "no window titled $3"; cat "$work/out"; exit 1; }
  win="$id"
  geometry=$(xdotool getwindowgeometry "$id" | sed -n "s/.*Geometry: //p")
  [ "$geometry" = "$1x$2" ] || { echo "window is $geometry, wanted $1x$2"; exit 1; }
  name=$(xprop -id "$id" _NET_WM_NAME | sed -n "s/.* = \"\(.*\)\"$/\1/p")
  [ "$name" = "$3" ] || { echo "title is [$name], wanted [$3]"; exit 1; }
  grep -qx "client $1x$2" "$work/out" || { echo "client size not reported:"; cat "$work/out"; exit 1; }
  echo "window $1x$2 [$3]: ok"
}

# Found by its Latin part: the search does not read the UTF-8 title.
check_window 1024 768 "오런 window check" "window check"
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.3
xdotool key --clearmodifiers alt+F4
for _ in $(seq 1 2400); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "Alt+F4 did not close the window"; exit 1; fi
wait $pid
grep -qx quit "$work/out" || { echo "the window did not quit:"; cat "$work/out"; exit 1; }
pid=""

check_window 800 600 "orun small" "orun small"
kill $pid; wait $pid 2>/dev/null || true; pid=""
echo "window test passed"
'
