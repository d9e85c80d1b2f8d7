#!/usr/bin/env bash
# Clicks the yes button of a message box in the game window from outside,
# and presses Enter on it, under a private X display: one click runs the
# callback once, and a yes
# that puts a new message on its own box from inside the callback leaves a
# working box behind (the address sanitizer of an asan build sees any use of
# the freed old buttons and fails the driver).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${ORUN_BUILD_DIR:-$here/build}"
tool="$build/orun-textinputcheck"
[ -x "$tool" ] || { echo "missing $tool"; exit 1; }
for cmd in xdotool Xvfb python3; do
  command -v "$cmd" >/dev/null || { echo "missing $cmd (scripts/install-deps.sh installs it)"; exit 1; }
done

export ORUN_TEXTINPUTCHECK="$tool"
exec bash "$here/scripts/with-display.sh" bash -c '
set -euo pipefail
unset SDL_VIDEODRIVER
work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill $pid 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
# The box picture (300 x 160) and three frames of yes and no (40 x 20), as
# uncompressed 32-bit TGA files.
python3 - <<PY
import os, struct
def tga(path, w, h, bgra):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    head = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, w, h, 32, 8)
    with open(path, "wb") as f:
        f.write(head + bytes(bgra) * (w * h))
tga("img/inter/msg_menu/msg_menu.tga", 300, 160, (64, 32, 16, 255))
for i in range(3):
    tga("img/inter/common/yes%d.tga" % i, 40, 20, (0, 0, 255, 255))
    tga("img/inter/common/no%d.tga" % i, 40, 20, (0, 255, 0, 255))
PY

win=""
start_box() {  # mode
  # The road stops the driver: its own clock ends it only long after
  # the last step, however slowly a loaded machine runs the road.
  "$ORUN_TEXTINPUTCHECK" --menu "$1" --seconds 300 >"$work/out" 2>&1 &
  pid=$!
  for _ in $(seq 1 2400); do
    win=$(xdotool search --name "orun text input" 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && grep -q "^shown 1" "$work/out" && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no window"; cat "$work/out"; exit 1; }
  sleep 0.3
}
# The yes button of the centred box: (362 + 47, 304 + 122) plus half its size.
click_yes() {
  xdotool mousemove --window "$win" 429 436
  sleep 0.2
  xdotool click 1
}
wait_line() {  # the line wanted in the driver output
  for _ in $(seq 1 2400); do
    grep -qx "$1" "$work/out" && return 0
    sleep 0.1
  done
  echo "wanted [$1]"; cat "$work/out"; exit 1
}
stop_box() {
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  pid=""
  if grep -q "AddressSanitizer" "$work/out"; then cat "$work/out"; exit 1; fi
}

start_box 1
click_yes
wait_line "yes 1"
sleep 0.5
[ "$(grep -c "^yes" "$work/out")" = 1 ] || { echo "the callback ran more than once"; cat "$work/out"; exit 1; }
echo "one click on yes runs the callback once: ok"
stop_box

start_box 2
click_yes
wait_line "yes 1"
wait_line "shown 2"
sleep 0.3
click_yes
wait_line "yes 2"
wait_line "shown 3"
# Enter presses yes through the keyboard path, which touches the button
# after its callback.
xdotool key --window "$win" Return
wait_line "yes 3"
wait_line "shown 4"
stop_box
echo "a yes that shows a new message on its box leaves a working box: ok"
echo "message box click test passed"
'
