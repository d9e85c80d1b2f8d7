#!/usr/bin/env bash
# Builds the server-message dispatcher's fuzz target with clang, libFuzzer,
# ASan and UBSan into build-fuzz/ and runs it for N seconds (default 60).
# Exits non-zero on a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DORUN_FUZZ=ON -DORUN_BUILD_TESTS=OFF -DORUN_BUILD_BENCH=OFF -DORUN_WERROR=ON >/dev/null
cmake --build "$out" --target dispatcher_fuzz -j "$(nproc)" >/dev/null
mkdir -p "$out/corpus"
echo "== fuzz: dispatcher for ${seconds} s" >&2
"$out/dispatcher_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 "$PWD/$out/corpus"
