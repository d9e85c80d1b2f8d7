#!/usr/bin/env bash
# Builds the server-message dispatcher's fuzz target with libFuzzer, ASan
# and UBSan into build-fuzz/ and runs it for N seconds (default 60).
# Exits non-zero on a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
mkdir -p "$out/obj" "$out/corpus"

# The dispatcher and what it reaches: the network client, the front-end and
# UI records, the file layer and the few shell globals it reads.
sources=(
  src/net/*.cpp src/frontend/*.cpp src/uimgr/*.cpp
  src/core/files/error_log.cpp src/core/files/file_access.cpp
  src/core/pool/pooled_queue.cpp
  src/app/app_globals.cpp src/app/command_line.cpp
  src/platform/file/*.cpp src/platform/net/*.cpp src/platform/system/clock.cpp src/platform/system/ini_file.cpp
)
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined
       -Isrc -Itests -Wall -Wextra)

objects=()
for src in "${sources[@]}"; do
  obj="$out/obj/$(echo "$src" | tr '/' '_').o"
  objects+=("$obj")
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || [ -n "$(find src -name '*.h' -newer "$obj" -print -quit)" ]; then
    echo "clang++ -fsanitize=fuzzer-no-link $src" >&2
    clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src" -o "$obj" &
  fi
  # Keep at most as many compiles running as there are cores.
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n; done
done
wait
clang++ "${flags[@]}" -fsanitize=fuzzer tests/fuzz/dispatcher_fuzz.cpp "${objects[@]}" -lpthread \
  -o "$out/dispatcher_fuzz"

echo "== fuzz: dispatcher for ${seconds} s" >&2
"$out/dispatcher_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 "$PWD/$out/corpus"
