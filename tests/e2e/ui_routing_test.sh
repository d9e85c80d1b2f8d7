#!/usr/bin/env bash
# Clicks and types into the UI manager from outside, under a private X
# display, in the sample world: the text-input driver hands the mouse and
# the keys to the manager's routers as the play screen does. A click on a
# window behind another brings it to the front; a click on a message box's
# yes runs its callback once and reaches no window behind the box; digits
# typed with the number box open reach the box and not the window behind
# it, which gets the next digit once Enter has closed the box.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${ORUN_BUILD_DIR:-$here/build}"
export ORUN_UI_SCENE_LIB="$here/tests/e2e/ui_scene_lib.sh"
export ORUN_TEXTINPUTCHECK="$build/orun-textinputcheck" ORUN_SAMPLEDATA="$build/orun-sampledata"
[ -x "$ORUN_TEXTINPUTCHECK" ] && [ -x "$ORUN_SAMPLEDATA" ] || { echo "missing the driver or the sample-data tool"; exit 1; }
for cmd in xdotool Xvfb; do
  command -v "$cmd" >/dev/null || { echo "missing $cmd (scripts/install-deps.sh installs it)"; exit 1; }
done

exec bash "$here/scripts/with-display.sh" bash -c '
set -euo pipefail
source "$ORUN_UI_SCENE_LIB"
# Window 27 at (100, 100) 256 x 280; window 19 over it at (250, 200).
start_scene windows
[ "$(last_front)" = "front 19" ] || { echo "19 is not in front"; cat "$work/out"; exit 1; }
click_at 300 250   # where both lie: the front one keeps the front
[ "$(last_front)" = "front 19" ] || { echo "a click on the front window changed the front"; cat "$work/out"; exit 1; }
click_at 150 150   # on 27 only
wait_front 27
click_at 300 250   # now 27 lies in front there
[ "$(last_front)" = "front 27" ] || { echo "the raised window lost the front"; cat "$work/out"; exit 1; }
click_at 500 380   # on 19 only
wait_front 19
stop_scene
echo "a click on a window behind another brings it to the front: ok"

# The box stands over window 27; window 19 is in front elsewhere.
start_scene msgbox
read -r _ bx by < <(grep "^button " "$work/out" | head -n1)
[ -n "$bx" ] || { echo "no button line"; cat "$work/out"; exit 1; }
front_before=$(last_front)
[ "$front_before" = "front 19" ] || { echo "19 is not in front"; cat "$work/out"; exit 1; }
click_at "$bx" "$by"
wait_line "yes 1"
sleep 0.5
[ "$(grep -c "^yes" "$work/out")" = 1 ] || { echo "the callback ran more than once"; cat "$work/out"; exit 1; }
[ "$(last_front)" = "$front_before" ] || { echo "the click reached the window behind the box"; cat "$work/out"; exit 1; }
# The box is closed: the next click there is the window behind it.
click_at "$bx" "$by"
wait_front 27
[ "$(grep -c "^yes" "$work/out")" = 1 ] || { echo "a closed box ran its callback"; cat "$work/out"; exit 1; }
stop_scene
echo "a click on a message box button runs its callback once: ok"

start_scene digits
xdotool type --window "$win" --delay 120 "482"
wait_line "box 343832"
if grep -q "^window 11 char" "$work/out"; then echo "the window behind the box got a digit"; cat "$work/out"; exit 1; fi
xdotool key --window "$win" Return
wait_line "ok 482"
xdotool type --window "$win" --delay 120 "5"
wait_line "window 11 char 53"
if grep -Eq "^window 11 char (52|56|50)$" "$work/out"; then echo "the window behind the box got a digit"; cat "$work/out"; exit 1; fi
stop_scene
echo "digits typed with the number box open reach the box only: ok"
echo "ui routing test passed"
'
