#!/usr/bin/env bash
# Builds every fuzz target of tests/fuzz with clang, libFuzzer, ASan and
# UBSan into build-fuzz/ and runs each for N seconds (default 6), starting
# from the seeds the target writes with the fixture writers (and the
# checked-in sample files where a format has them).
#   scripts/fuzz.sh [seconds] [target ...]
#   scripts/fuzz.sh long [target ...]
# The long mode runs each target for five minutes, each on one core of its
# own (taskset), and ends with a table of the inputs a second each searched
# (libFuzzer's exec/s), marking any under 500 (FUZZ_LONG_SECONDS shortens it).
# Exits non-zero on a finding; a crashing input is kept in build-fuzz/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
long=0
if [ "${1:-}" = long ]; then
  long=1
  seconds=${FUZZ_LONG_SECONDS:-300}
else
  seconds=${1:-6}
fi
shift || true
out=build-fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
jobs=${FUZZ_JOBS:-${ORUN_JOBS:-$(nproc)}}
if [ "$#" -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for src in tests/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DORUN_FUZZ=ON -DORUN_BUILD_TESTS=OFF -DORUN_BUILD_BENCH=OFF -DORUN_WERROR=ON >/dev/null
# The build's output is shown only when it fails.
mkdir -p "$out"
if ! cmake --build "$out" --target "${targets[@]}" -j "$jobs" >"$out/build.log" 2>&1; then
  grep -E -A5 "error|FAILED" "$out/build.log" >&2 || tail -n 40 "$out/build.log" >&2
  echo "the fuzz targets did not build" >&2
  exit 1
fi

# Extra seed folders and the largest input per target (the dispatcher and
# the streams take whole server lists and runs of many messages).
extra_seeds() {
  case "$1" in
    image_fuzz) echo "$PWD/tests/data/image" ;;
    wav_fuzz) echo "$PWD/tests/data/sound" ;;
  esac
}
max_len() {
  case "$1" in
    dispatcher_fuzz | net_stream_fuzz) echo 70000 ;;
    # Streams longer than the largest message, and pushes of large bodies.
    zone_stream_fuzz | update_queue_fuzz) echo 200000 ;;
    *) echo 16384 ;;
  esac
}

mkdir -p "$out/crashes"
# One target: its seeds, then its run; its report goes to its own file, so
# that targets run side by side print whole reports, one after another.
fuzz_one() {
  local t=$1
  local seeds="$PWD/$out/corpus/$t/seeds"
  local work="$PWD/$out/corpus/$t/work"
  local report="$PWD/$out/corpus/$t/report"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$work"
  : >"$report"
  # A target that writes no seeds runs nothing here (-runs=0).
  if ! ORUN_FUZZ_SEEDS="$seeds" "$out/$t" -runs=0 "$seeds" >/dev/null 2>&1; then
    echo "== fuzz: $t could not write its seeds" >>"$report"
    return 1
  fi
  local dirs=("$work" "$seeds")
  local extra
  extra=$(extra_seeds "$t")
  [ -n "$extra" ] && [ -d "$extra" ] && dirs+=("$extra")
  echo "== fuzz: $t for ${seconds} s" >>"$report"
  # The long mode pins each target to one core, so that its figure is
  # one core's.
  local pin=()
  if [ "$long" = 1 ] && command -v taskset >/dev/null; then pin=(taskset -c "$2"); fi
  if ! "${pin[@]}" "$out/$t" -max_total_time="$seconds" -max_len="$(max_len "$t")" -timeout=10 -rss_limit_mb=4096 \
       -print_final_stats=1 -artifact_prefix="$PWD/$out/crashes/$t-" "${dirs[@]}" 2>"$out/corpus/$t/log"; then
    echo "== fuzz: $t FAILED" >>"$report"
    tail -n 60 "$out/corpus/$t/log" >>"$report"
    return 1
  fi
  grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb" "$out/corpus/$t/log" |
    sed "s/^/   $t /" >>"$report" || true
}

# The targets run side by side, a few at a time (each takes one core and a
# few hundred MB), each for its full time; the reports follow in target
# order.
parallel=${FUZZ_PARALLEL:-$(( jobs / 2 > 0 ? jobs / 2 : 1 ))}
cores=$(nproc)
status=0
pids=()
i=0
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  # Targets take the cores from the last one down, one each in turn.
  fuzz_one "$t" $(( cores - 1 - i % parallel % cores )) &
  pids+=($!)
  i=$((i + 1))
done
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "$PWD/$out/corpus/${targets[$i]}/report" >&2
done
if [ "$long" = 1 ]; then
  echo "== fuzz: inputs a second on one core, ${seconds} s each" >&2
  for t in "${targets[@]}"; do
    rate=$(grep -o "stat::average_exec_per_sec: *[0-9]*" "$out/corpus/$t/log" 2>/dev/null | grep -o "[0-9]*$" || true)
    mark=""
    if [ -z "$rate" ]; then
      mark=" (no figure)"
    elif [ "$rate" -lt 500 ]; then
      mark=" (under 500)"
    fi
    printf "| %s | %s |%s\n" "$t" "${rate:--}" "$mark" >&2
  done
fi
exit $status
