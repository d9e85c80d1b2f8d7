#!/usr/bin/env bash
# Builds every fuzz target of tests/fuzz with clang, libFuzzer, ASan and
# UBSan into build-fuzz/ and runs each for N seconds (default 60), with a
# corpus folder of its own. Exits non-zero on a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DORUN_FUZZ=ON -DORUN_BUILD_TESTS=OFF -DORUN_BUILD_BENCH=OFF -DORUN_WERROR=ON >/dev/null
targets=()
for src in tests/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$out" --target "${targets[@]}" -j "${FUZZ_JOBS:-$(nproc)}" >/dev/null
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target"
  echo "== fuzz: $target for ${seconds} s" >&2
  "$out/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 "$PWD/$out/corpus/$target"
done
