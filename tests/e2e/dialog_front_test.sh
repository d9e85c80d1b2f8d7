#!/usr/bin/env bash
# The UI manager's number box and balloon menu driven from outside, under a
# private X display, in the sample world (the text-input driver hands the
# mouse and the keys to the manager's routers as the play screen does):
# digits typed into the number box and then Enter run its Enter action once,
# with the Enter action's own arguments; a click on the balloon's second
# choice runs that choice and closes the balloon, and the next click on the
# world reaches the world.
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
start_scene enter
xdotool type --window "$win" --delay 120 "305"
wait_line "box 333035"
xdotool key --window "$win" Return
wait_line "enter 21 22 305"
sleep 0.5
[ "$(grep -c "^enter " "$work/out")" = 1 ] || { echo "the Enter action ran more than once"; cat "$work/out"; exit 1; }
if grep -q "^okbutton" "$work/out"; then echo "Enter ran the OK button'"'"'s action"; cat "$work/out"; exit 1; fi
# The box is closed: another Enter runs nothing.
xdotool key --window "$win" Return
sleep 0.5
[ "$(grep -c "^enter " "$work/out")" = 1 ] || { echo "a closed box ran its Enter action"; cat "$work/out"; exit 1; }
stop_scene
echo "digits and Enter in the number box run its Enter action once: ok"

start_scene balloon
read -r _ cx cy < <(grep "^choice " "$work/out" | head -n1)
[ -n "$cx" ] || { echo "no choice line"; cat "$work/out"; exit 1; }
# While the balloon is up a click elsewhere is not a world click.
click_at 700 150
sleep 0.3
if grep -q "^world" "$work/out"; then echo "a click reached the world under the balloon"; cat "$work/out"; exit 1; fi
click_at "$cx" "$cy"
wait_line "picked 2"
sleep 0.3
[ "$(grep -c "^picked" "$work/out")" = 1 ] || { echo "the choice ran more than once"; cat "$work/out"; exit 1; }
click_at 700 150
wait_line "world 700 150"
# The closed balloon takes no click where its choice was.
click_at "$cx" "$cy"
wait_line "world $cx $cy"
[ "$(grep -c "^picked" "$work/out")" = 1 ] || { echo "a closed balloon ran a choice"; cat "$work/out"; exit 1; }
stop_scene
echo "a balloon choice runs, closes the balloon and frees the world click: ok"
echo "dialog front test passed"
'
