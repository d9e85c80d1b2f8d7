#!/usr/bin/env bash
# Types into the text field of the game window from outside, under a
# private X display, with the Hangul input method of IBus running on the
# test's own session bus: g k s r m f composes "한글" with the composing
# syllable drawn inverted, a selection copied with Ctrl+C reads back as
# UTF-8 with xclip, and an xclip text pasted with Ctrl+V into a 5-byte field
# keeps the whole characters that fit.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${ORUN_BUILD_DIR:-$here/build}"
tool="$build/orun-textinputcheck"
[ -x "$tool" ] || { echo "missing $tool"; exit 1; }
for cmd in xdotool Xvfb ibus-daemon ibus xclip convert import dbus-daemon glib-compile-schemas; do
  command -v "$cmd" >/dev/null || { echo "missing $cmd (scripts/install-deps.sh installs it)"; exit 1; }
done
[ -f /usr/share/glib-2.0/schemas/org.freedesktop.ibus.engine.hangul.gschema.xml ] ||
  { echo "missing ibus-hangul (scripts/install-deps.sh installs it)"; exit 1; }

export ORUN_TEXTINPUTCHECK="$tool"
exec bash "$here/scripts/with-display.sh" bash -c '
set -euo pipefail
unset SDL_VIDEODRIVER IBUS_ADDRESS
work=$(mktemp -d)
pid=""
ibus_pid=""
clip_pid=""
bus_pid=""
cleanup() {
  [ -n "$pid" ] && kill $pid 2>/dev/null || true
  [ -n "$clip_pid" ] && kill $clip_pid 2>/dev/null || true
  if [ -n "$ibus_pid" ]; then
    ibus exit >/dev/null 2>&1 || true
    sleep 0.2
    kill $ibus_pid 2>/dev/null || true
  fi
  [ -n "$bus_pid" ] && kill $bus_pid 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
# The session bus of this test alone; it and whatever it starts write to
# files of the test, never to the pipes of the test runner.
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus.address" 4>"$work/bus.pid" \
  </dev/null >"$work/bus.log" 2>&1
export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus.address")"
bus_pid="$(head -n1 "$work/bus.pid")"
export NO_AT_BRIDGE=1 GTK_USE_PORTAL=0
# IBus and its engine read their settings from a private schema folder in
# memory: the Hangul engine starts in Hangul mode, and nothing of the
# user is read or written.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME" "$work/schemas"
cp /usr/share/glib-2.0/schemas/org.freedesktop.ibus*.gschema.xml "$work/schemas/"
printf "[org.freedesktop.ibus.engine.hangul]\ninitial-input-mode=%s\n" "'"'"'hangul'"'"'" >"$work/schemas/90_test.gschema.override"
glib-compile-schemas "$work/schemas"
export GSETTINGS_SCHEMA_DIR="$work/schemas" GSETTINGS_BACKEND=memory SDL_IM_MODULE=ibus
ibus-daemon --panel=disable --emoji-extension=disable --replace </dev/null >"$work/ibus.log" 2>&1 &
ibus_pid=$!
for _ in $(seq 1 2400); do
  ls "$XDG_CONFIG_HOME"/ibus/bus/* >/dev/null 2>&1 && ibus engine hangul >/dev/null 2>&1 && break
  sleep 0.1
done
[ "$(ibus engine 2>/dev/null)" = hangul ] || { echo "the Hangul engine did not start"; cat "$work/ibus.log"; exit 1; }

win=""
start_field() {  # maximum length
  # The road stops the driver: its own clock ends it only long after
  # the last step, however slowly a loaded machine runs the road.
  "$ORUN_TEXTINPUTCHECK" --max "$1" --seconds 300 >"$work/out" 2>&1 &
  pid=$!
  for _ in $(seq 1 2400); do
    win=$(xdotool search --name "orun text input" 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && grep -q "^client" "$work/out" && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no window"; cat "$work/out"; exit 1; }
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  sleep 0.5
  ibus engine hangul
}
stop_field() { kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; pid=""; }
# Waits until the last field line is the wanted one.
wait_field() {  # "field HEX caret C length L composing K"
  for _ in $(seq 1 2400); do
    [ "$(grep "^field" "$work/out" | tail -n1)" = "$1" ] && return 0
    sleep 0.1
  done
  echo "wanted [$1], the field says [$(grep "^field" "$work/out" | tail -n1)]"
  cat "$work/out"
  exit 1
}
# The mean brightness (0 to 1) of a box of the window screenshot.
brightness() {  # x y w h
  convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage -colorspace Gray -format "%[fx:mean]" info:
}

start_field 20
for k in g k s r m f; do xdotool key --clearmodifiers "$k"; sleep 0.2; done
wait_field "field C7D1B1DB caret 2 length 2 composing 1"
sleep 0.3
import -window "$win" "$work/shot.png"
read -r _ cx cy cw ch < <(grep "^caret" "$work/out" | tail -n1)
[ "$cw" -gt 4 ] || { echo "no syllable at the caret: $cx $cy $cw $ch"; exit 1; }
inverted=$(brightness "$cx" "$cy" "$cw" "$ch")
plain=$(brightness 20 "$cy" "$((cx - 20))" "$ch")
python3 -c "import sys; i, p = float(sys.argv[1]), float(sys.argv[2]); sys.exit(0 if i > 0.5 and p < 0.4 else 1)" \
  "$inverted" "$plain" || { echo "composing syllable brightness $inverted, committed $plain"; cp "$work/shot.png" "${ORUN_BUILD_DIR:-.}/textinput_fail.png" 2>/dev/null || true; exit 1; }
echo "composing syllable drawn inverted: $inverted against $plain"
xdotool key --clearmodifiers Return
wait_field "field C7D1B1DB caret 4 length 4 composing 0"
echo "g k s r m f typed 한글: ok"

ctrl_key() {  # letter: Ctrl is held down first, so the input method sees it
  xdotool keydown Control_L; sleep 0.2; xdotool key "$1"; sleep 0.1; xdotool keyup Control_L; sleep 0.2
}
# The Hangul engine swallows the Ctrl key itself, so the copy and paste keys
# are pressed with the plain keyboard engine.
ibus engine xkb:us::eng
sleep 0.3
ctrl_key a
ctrl_key c
# A loaded client takes the copy key some frames late: the clipboard is
# read until it holds the text, for up to a minute.
copied=""
for _ in $(seq 1 300); do
  copied=$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null || true)
  [ "$copied" = "한글" ] && break
  sleep 0.2
done
[ "$copied" = "한글" ] || { echo "the clipboard holds [$copied]"; xclip -o -selection clipboard -t TARGETS || true; cat "$work/out"; exit 1; }
echo "the copied selection reads back as UTF-8: ok"
stop_field

start_field 5
ibus engine xkb:us::eng
sleep 0.3
printf "한글날" | xclip -selection clipboard -quiet -loops 3 >/dev/null 2>&1 &
clip_pid=$!
sleep 0.3
ctrl_key v
wait_field "field C7D1B1DB caret 4 length 4 composing 0"
echo "an xclip text pasted into a 5-byte field as 한글: ok"
stop_field
echo "text input test passed"
'
