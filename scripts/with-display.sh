#!/usr/bin/env bash
# Runs a command with an X display: the current one when there is one,
# else a private Xvfb server (Mesa's software OpenGL draws into it). With
# ORUN_PRIVATE_DISPLAY=1 the command always gets a private server of its
# own, so that parallel end-to-end roads never share pointer, keys or
# windows. Xvfb picks a free display number itself (-displayfd) and names it
# once it takes connections: parallel starts cannot pick the same number.
set -euo pipefail
if [ "${ORUN_PRIVATE_DISPLAY:-}" != 1 ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi
work=$(mktemp -d)
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
# The server writes its number when ready; an end before that leaves n empty.
n=""
read -r n <"$work/display" || true
if [ -z "$n" ]; then
  echo "Xvfb did not start"
  exit 1
fi
export DISPLAY=":$n"
export LIBGL_ALWAYS_SOFTWARE=1
"$@"
