#!/usr/bin/env bash
# A text table holding one key of 0x10000000 starts the client in the sample
# world with less than 100 MB more peak memory than the sample world alone,
# and the key is logged.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${ORUN_BUILD_DIR:-$here/build}"
export ORUN_CLIENT="$build/orun-client" ORUN_SAMPLEDATA="$build/orun-sampledata"
[ -x "$ORUN_CLIENT" ] && [ -x "$ORUN_SAMPLEDATA" ] || { echo "missing the client or the sample-data tool"; exit 1; }

exec bash "$here/scripts/with-display.sh" bash -c '
set -euo pipefail
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ORUN_NO_MESSAGE_BOX=1
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
work=$(mktemp -d)
pid=""
trap "[ -n \"\$pid\" ] && kill \$pid 2>/dev/null; rm -rf \$work" EXIT

# Starts the client in a world, waits for the login loop and answers its
# peak resident memory in kB.
peak_kb() {  # folder
  cd "$1"
  "$ORUN_CLIENT" -ip127.0.0.1 -lp20000 >"$1.out" 2>&1 &
  pid=$!
  for _ in $(seq 1 2400); do grep -q "RunLoginLoop pass\[1\]" "$1.out" && break; sleep 0.1; done
  grep -q "RunLoginLoop pass\[1\]" "$1.out" || { echo "no login loop in $1" >&2; cat "$1.out" >&2; exit 1; }
  local kb
  kb=$(sed -n "s/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p" /proc/$pid/status)
  kill -TERM $pid
  set +e; wait $pid; set -e
  pid=""
  echo "$kb"
}

"$ORUN_SAMPLEDATA" "$work/plain" --windowed >/dev/null
"$ORUN_SAMPLEDATA" "$work/huge" --windowed >/dev/null
# One more key table entry, 0x10000000, for the first record.
python3 - "$work/huge/res/textlist.RES" <<PY
import struct, sys
path = sys.argv[1]
data = open(path, "rb").read()
count = struct.unpack_from("<I", data, 0)[0]
keys = list(struct.unpack_from("<%dI" % count, data, 4))
offsets = list(struct.unpack_from("<%dI" % count, data, 4 + 4 * count))
body = data[4 + 8 * count:]
keys.append(0x10000000)
offsets.append(offsets[0])
offsets = [o + 8 for o in offsets]
out = struct.pack("<I", count + 1) + struct.pack("<%dI" % (count + 1), *keys) + struct.pack("<%dI" % (count + 1), *offsets) + body
open(path, "wb").write(out)
PY
plain=$(peak_kb "$work/plain")
huge=$(peak_kb "$work/huge")
echo "peak memory: sample world ${plain} kB, with the huge key ${huge} kB"
[ $((huge - plain)) -lt $((100 * 1024)) ] || { echo "the huge key cost $(( (huge - plain) / 1024 )) MB"; exit 1; }
grep -l "Sparse Keys" "$work"/huge/ORUN_ERR*.TXT >/dev/null 2>&1 || { echo "the huge key was not logged"; exit 1; }
echo "huge text key: ok"
'
