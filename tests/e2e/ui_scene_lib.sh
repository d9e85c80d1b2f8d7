# The shared steps of the UI driver roads: a work folder with the sample
# world, the driver started on a scene and waited for, and the waits and
# clicks the roads script. Sourced inside the road's private display.
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill $pid 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
"$ORUN_SAMPLEDATA" "$work/world" >/dev/null
cd "$work/world"

win=""
start_scene() {  # scene
  # The road stops the driver: its own clock ends it only long after
  # the last step, however slowly a loaded machine runs the road.
  "$ORUN_TEXTINPUTCHECK" --ui "$1" --seconds 300 >"$work/out" 2>&1 &
  pid=$!
  for _ in $(seq 1 2400); do
    win=$(xdotool search --name "orun text input" 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && grep -q "^scene $1" "$work/out" && break
    if ! kill -0 $pid 2>/dev/null; then echo "the driver ended"; cat "$work/out"; exit 1; fi
    sleep 0.1
  done
  [ -n "$win" ] && grep -q "^scene $1" "$work/out" || { echo "no scene $1"; cat "$work/out"; exit 1; }
  # Keys typed at a window without the focus are lost. With no window
  # manager the focus can be given only once the window is shown, which a
  # loaded machine may take a while to do: ask until the window has it
  # (each ask bounded, as a wait for a focus that never comes would not end).
  local focused=""
  for _ in $(seq 1 600); do
    timeout 5 xdotool windowfocus --sync "$win" >/dev/null 2>&1 || true
    focused=$(xdotool getwindowfocus -f 2>/dev/null || true)
    [ "$focused" = "$win" ] && break
    sleep 0.1
  done
  [ "$focused" = "$win" ] || { echo "the driver's window never took the focus"; cat "$work/out"; exit 1; }
  sleep 0.3
}
wait_line() {  # the line wanted in the driver output
  for _ in $(seq 1 2400); do
    grep -qx "$1" "$work/out" && return 0
    sleep 0.1
  done
  echo "wanted [$1]"; cat "$work/out"; exit 1
}
last_front() { grep "^front " "$work/out" | tail -n1; }
wait_front() {  # the window wanted in front
  for _ in $(seq 1 2400); do
    [ "$(last_front)" = "front $1" ] && return 0
    sleep 0.1
  done
  echo "wanted window $1 in front"; cat "$work/out"; exit 1
}
click_at() {  # x y
  xdotool mousemove --window "$win" "$1" "$2"
  sleep 0.2
  xdotool click 1
  sleep 0.3
}
stop_scene() {
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  pid=""
  if grep -q "AddressSanitizer" "$work/out"; then cat "$work/out"; exit 1; fi
}

