#!/usr/bin/env bash
# Runs a command under the current X display with the Hangul input method
# of IBus on a session bus of its own: settings from a private schema folder
# in memory (the engine starts in Hangul mode), a private home, nothing of
# the user read or written. SDL programs started by the command use it
# (SDL_IM_MODULE=ibus). Everything ends with the command.
set -euo pipefail
for cmd in ibus-daemon ibus dbus-daemon glib-compile-schemas; do
  command -v "$cmd" >/dev/null || { echo "missing $cmd (scripts/install-deps.sh installs it)"; exit 1; }
done
[ -f /usr/share/glib-2.0/schemas/org.freedesktop.ibus.engine.hangul.gschema.xml ] ||
  { echo "missing ibus-hangul (scripts/install-deps.sh installs it)"; exit 1; }
unset IBUS_ADDRESS
work=$(mktemp -d)
ibus_pid=""
bus_pid=""
cleanup() {
  if [ -n "$ibus_pid" ]; then
    ibus exit >/dev/null 2>&1 || true
    sleep 0.2
    kill "$ibus_pid" 2>/dev/null || true
  fi
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus.address" 4>"$work/bus.pid" \
  </dev/null >"$work/bus.log" 2>&1
export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus.address")"
bus_pid="$(head -n1 "$work/bus.pid")"
export NO_AT_BRIDGE=1 GTK_USE_PORTAL=0
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME" "$work/schemas"
cp /usr/share/glib-2.0/schemas/org.freedesktop.ibus*.gschema.xml "$work/schemas/"
printf "[org.freedesktop.ibus.engine.hangul]\ninitial-input-mode='hangul'\n" >"$work/schemas/90_test.gschema.override"
glib-compile-schemas "$work/schemas"
export GSETTINGS_SCHEMA_DIR="$work/schemas" GSETTINGS_BACKEND=memory SDL_IM_MODULE=ibus
ibus-daemon --panel=disable --emoji-extension=disable --replace </dev/null >"$work/ibus.log" 2>&1 &
ibus_pid=$!
for _ in $(seq 1 100); do
  ls "$XDG_CONFIG_HOME"/ibus/bus/* >/dev/null 2>&1 && ibus engine hangul >/dev/null 2>&1 && break
  sleep 0.1
done
[ "$(ibus engine 2>/dev/null)" = hangul ] || { echo "the Hangul engine did not start"; cat "$work/ibus.log"; exit 1; }
"$@"
