#!/usr/bin/env bash
# Installs what is missing, builds, writes the sample world, starts the test
# server on 127.0.0.1 and runs the client in the sample world against it.
# Extra arguments go to the client. ORUN_WORLD names the world's folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

world=${ORUN_WORLD:-$root/out/world}
mkdir -p "$root/out"
"$root/build/orun-sampledata" "$world" --windowed

# The scripted server answers the login flow; it prints its port first
# ("PORT <n> CONTROL <m>", m its control line).
coproc SERVER { exec python3 "$root/tests/server/test_server.py" --script "$root/tests/server/demo_world.json" \
  --accept 100 --timeout 3600 --log "$root/out/server.log"; }
read -r _ port _ control <&"${SERVER[0]}"
trap 'kill $SERVER_PID 2>/dev/null || true' EXIT
echo "test server on 127.0.0.1:$port, control line on $control (log: out/server.log)"

cd "$world"
"$root/build/orun-client" "-ip127.0.0.1" "-lp$port" "$@"
