#!/usr/bin/env bash
# Installs what is missing, checks the include matrix and the formatting,
# builds the default and the sanitizer builds, and runs every test in both,
# the threaded tests under ThreadSanitizer and every fuzz target briefly.
# Exits non-zero when anything fails. In CI (CI=true) a GL test without a
# display or context fails instead of skipping.
# Each step's line says how far into the run it began.
#   ORUN_CI_LOAD=1       run beside a CPU hog of twice the cores (not in CI)
#   ORUN_KEEP_OBJECTS=1  keep the build folders' objects (they are removed
#                        once no later stage needs them, to spare the disk)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)
# Every temporary file of the run goes into one folder of its own, removed
# at the end; what a test left there is listed first, so a test that does
# not clean up after itself shows in the run's last lines.
run_tmp=$(mktemp -d -t orun-run-XXXXXX)
export TMPDIR="$run_tmp"
report_leftovers() {
  local left
  left=$(find "$run_tmp" -mindepth 1 -maxdepth 1 ! -name 'orun_tour_artefacts_*' -printf '%f\n' |
    sed 's/[-_][A-Za-z0-9_]\{6,\}$//' | sort | uniq -c)
  if [ -n "$left" ]; then
    echo "== left in the run's temporary folder (count, name):"
    echo "$left" | sed 's/^/   /'
  fi
}
# ORUN_CI_LOAD=1 runs the whole test run beside a CPU hog of twice the
# cores, to show the tests pass on a loaded machine; never in CI.
hog_pids=()
stop_hog() {
  if [ "${#hog_pids[@]}" -gt 0 ]; then
    kill "${hog_pids[@]}" 2>/dev/null || true
    wait "${hog_pids[@]}" 2>/dev/null || true
  fi
}
end_run() {
  stop_hog
  rm -rf "$run_tmp"
}
trap end_run EXIT
if [ "${ORUN_CI_LOAD:-}" = 1 ]; then
  if [ -n "${CI:-}" ] && [ "${CI}" != false ]; then
    echo "== ORUN_CI_LOAD is ignored in CI"
  else
    echo "== load: $((2 * jobs)) busy processes beside the run"
    for _ in $(seq $((2 * jobs))); do
      yes >/dev/null &
      hog_pids+=($!)
    done
  fi
fi
# Mesa's software rasteriser draws on the calling thread and keeps no shader
# cache: their worker threads only add load, and LeakSanitizer crashes
# stopping the cache writer at process exit while other tests fill the cache.
export LP_NUM_THREADS=0
export MESA_SHADER_CACHE_DISABLE=true

status=0
# Each failed stage is named again at the end, with the tests ctest saw
# fail, so the last lines of a long run say what failed.
# fail STAGE [BUILD_DIR]: a ctest stage names its build folder, whose list
# of failed tests is taken at once (a later ctest run there replaces it).
failed_stages=()
failed_tests=()
fail() {
  failed_stages+=("$1")
  status=1
  local list="${2:-}/Testing/Temporary/LastTestsFailed.log"
  if [ -n "${2:-}" ] && [ -s "$list" ]; then
    mapfile -t -O "${#failed_tests[@]}" failed_tests < <(sed "s|^|$1: |" "$list")
  fi
}
report_failures() {
  [ "$status" = 0 ] && return 0
  echo "== failed stages:"
  printf '   %s\n' "${failed_stages[@]}"
  [ "${#failed_tests[@]}" -gt 0 ] && printf '   %s\n' "${failed_tests[@]}"
  return 0
}
echo "== include check (at ${SECONDS} s)"
if ! python3 scripts/check_includes.py; then
  fail "include check"
fi
echo "== format check (at ${SECONDS} s)"
if ! bash scripts/check_format.sh; then
  fail "format check"
fi
# The build folders' objects are removed once no later stage needs them
# (the binaries stay), so the run never holds three builds' objects at once
# on the disk; ORUN_KEEP_OBJECTS=1 keeps them for a later incremental build.
prune_objects() {
  local dir=$1
  [ "${ORUN_KEEP_OBJECTS:-}" = 1 ] && return 0
  [ -d "$dir" ] || return 0
  echo "== prune: the objects of $dir, $(du -sh "$dir" | cut -f1) before (at ${SECONDS} s)"
  find "$dir" -type f \( -name '*.o' -o -name '*.dwo' -o -name '*.a' -o -name '*.gch' \) -delete
  echo "   $(du -sh "$dir" | cut -f1) after"
}
build_preset() {
  echo "== build: $1 (at ${SECONDS} s)"
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  echo "   $(du -sh "$(build_dir "$1")" | cut -f1) in $(build_dir "$1") (at ${SECONDS} s)"
}
build_dir() {
  case "$1" in
    default) echo build ;;
    *) echo "build-$1" ;;
  esac
}
# The ten tests that took longest in a folder's last ctest run.
slowest_tests() {
  local cost="$1/Testing/Temporary/CTestCostData.txt"
  [ -f "$cost" ] || return 0
  echo "   slowest tests (seconds):"
  # awk reads the whole sorted list (a head would end the pipe early, and
  # sort's broken pipe would end the run under pipefail); a report only.
  grep -v '^---' "$cost" | sort -k3 -g -r | awk 'NR <= 10 { printf "     %8.1f %s\n", $3, $1 }' || true
}

# A failing test fails the run at once: no test gets a second try. The
# end-to-end roads run side by side, each on an X server of its own.
# The plain build's run also takes the thread census: every suite that
# starts a thread is listed, and the ThreadSanitizer run below takes those.
build_preset default
echo "== test: default (at ${SECONDS} s)"
census="$PWD/build/thread-census.txt"
rm -f "$census"
if ! ORUN_THREAD_CENSUS="$census" bash scripts/with-display.sh ctest --preset default -j "$jobs" --timeout 300; then
  fail "default tests" build
fi
slowest_tests build
# Every test binary, each run whole in one process in a shuffled order (in
# parallel): a fixture that does not undo what it set fails here. The seed
# is fixed, so a run is repeatable.
# The longest binary sets this stage's time while the others end early,
# so it runs beside the asan build (its output follows the build's).
echo "== test: whole binaries, shuffled, beside the asan build (at ${SECONDS} s)"
whole_binaries=(orun_tests_Share orun_tests_devtools orun_tests_rules orun_tests_core orun_tests_platform orun_tests_net
  orun_tests_objects orun_tests_frontend orun_tests_ui orun_tests_windows orun_tests_uimgr orun_tests_engine
  orun_tests_world orun_tests_app)
shuffled_log=$(mktemp)
printf '%s\n' "${whole_binaries[@]}" | xargs -P "$jobs" -I{} \
  bash scripts/with-display.sh build/{} --gtest_brief=1 --gtest_shuffle --gtest_random_seed=1 >"$shuffled_log" 2>&1 &
shuffled_pid=$!
prune_objects build

build_preset asan
shuffled_status=0
wait "$shuffled_pid" || shuffled_status=$?
echo "== whole binaries, shuffled (ended by ${SECONDS} s)"
cat "$shuffled_log"
rm -f "$shuffled_log"
if [ "$shuffled_status" != 0 ]; then
  echo "a test binary failed when run whole and shuffled"
  fail "whole binaries, shuffled"
fi
# A road under the sanitizers keeps about two thirds of a core busy (the
# client waits for the server and the display in turns), so a quarter more
# run at once than there are cores.
echo "== test: asan (at ${SECONDS} s)"
if ! bash scripts/with-display.sh ctest --preset asan -j "$((jobs + jobs / 4))" --timeout 300; then
  fail "asan tests" build-asan
fi
slowest_tests build-asan
# The first path's road three times in a row under the sanitizers, each
# run a fresh client and sample world: a road that passes only now and then
# fails here, as no run gets a second try.
# The road keeps about one core busy, so it runs beside the
# ThreadSanitizer build (its output follows the build's).
echo "== test: the first path three times in a row, beside the tsan build (at ${SECONDS} s)"
first_path_log=$(mktemp)
bash scripts/with-display.sh ctest --preset asan -R '^e2e\.first_path_test$' --repeat until-fail:3 --timeout 600 \
  >"$first_path_log" 2>&1 &
first_path_pid=$!
prune_objects build-asan

# ThreadSanitizer: the whole preset built, the tests of every suite the
# census saw start a thread, and the loader-thread test 50 times (in
# parallel processes).
build_preset tsan
first_path_status=0
wait "$first_path_pid" || first_path_status=$?
echo "== the first path three times in a row (ended by ${SECONDS} s)"
cat "$first_path_log"
rm -f "$first_path_log"
if [ "$first_path_status" != 0 ]; then
  echo "the first path's road failed within three runs in a row"
  fail "first path three times" build-asan
fi
echo "== test: tsan (at ${SECONDS} s)"
if ! tsan_tests=$(bash scripts/tsan_selection.sh "$census"); then
  echo "no thread census: the ThreadSanitizer tests cannot be chosen"
  fail "tsan selection"
else
  echo "   $(sort -u "$census" | wc -l) suites start threads"
  if ! bash scripts/with-display.sh ctest --preset tsan -j "$jobs" --timeout 300 -R "$tsan_tests"; then
    fail "tsan tests" build-tsan
  fi
fi
loader_test='LoaderThreadTest.ThousandTexturesQueuedWhileLookedUpEveryFrameLoadOnceEach'
if ! seq 50 | xargs -P "$jobs" -I{} env TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    build-tsan/orun_tests_engine --gtest_brief=1 --gtest_filter="$loader_test"; then
  echo "the loader-thread test failed under ThreadSanitizer"
  fail "loader-thread test under tsan"
fi
prune_objects build-tsan
# Every fuzz target a few seconds (all of them well inside the CI limit).
echo "== fuzz (at ${SECONDS} s)"
if ! bash scripts/fuzz.sh 5; then
  fail "fuzz"
fi
echo "== done (at ${SECONDS} s)"
report_leftovers
report_failures
exit $status
