#!/usr/bin/env bash
# Installs what is missing, checks the include matrix and the formatting,
# builds the default and the sanitizer builds, and runs every test in both,
# the threaded tests under ThreadSanitizer and every fuzz target briefly.
# Exits non-zero when anything fails. In CI (CI=true) a GL test without a
# display or context fails instead of skipping.
# Each step's line says how far into the run it began.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)
# Mesa's software rasteriser draws on the calling thread and keeps no shader
# cache: their worker threads only add load, and LeakSanitizer crashes
# stopping the cache writer at process exit while other tests fill the cache.
export LP_NUM_THREADS=0
export MESA_SHADER_CACHE_DISABLE=true

status=0
echo "== include check (at ${SECONDS} s)"
if ! python3 scripts/check_includes.py; then
  status=1
fi
echo "== format check (at ${SECONDS} s)"
if ! bash scripts/check_format.sh; then
  status=1
fi
for preset in default asan; do
  echo "== build: $preset (at ${SECONDS} s)"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== test: $preset (at ${SECONDS} s)"
  # A failing test fails the run at once: no test gets a second try. The
  # end-to-end roads run side by side, each on an X server of its own.
  if ! bash scripts/with-display.sh ctest --preset "$preset" -j "$jobs" --timeout 300; then
    status=1
  fi
done
# The first path's road three times in a row under the sanitizers, each
# run a fresh client and sample world: a road that passes only now and then
# fails here, as no run gets a second try.
echo "== test: the first path three times in a row (at ${SECONDS} s)"
if ! bash scripts/with-display.sh ctest --preset asan -R '^e2e\.first_path_test$' --repeat until-fail:3 --timeout 600; then
  echo "the first path's road failed within three runs in a row"
  status=1
fi
# Every test binary, each run whole in one process in a shuffled order (in
# parallel): a fixture that does not undo what it set fails here. The seed
# is fixed, so a run is repeatable.
echo "== test: whole binaries, shuffled (at ${SECONDS} s)"
whole_binaries=(orun_tests_Share orun_tests_devtools orun_tests_rules orun_tests_core orun_tests_platform orun_tests_net
  orun_tests_objects orun_tests_frontend orun_tests_ui orun_tests_windows orun_tests_uimgr orun_tests_engine
  orun_tests_world orun_tests_app)
if ! printf '%s\n' "${whole_binaries[@]}" | xargs -P "$jobs" -I{} \
    bash scripts/with-display.sh build/{} --gtest_brief=1 --gtest_shuffle --gtest_random_seed=1; then
  echo "a test binary failed when run whole and shuffled"
  status=1
fi
# ThreadSanitizer: the whole preset built, the tests that start threads (the
# tsan test preset picks them), and the loader-thread test 50 times (in
# parallel processes).
echo "== build: tsan (at ${SECONDS} s)"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
echo "== test: tsan (at ${SECONDS} s)"
if ! bash scripts/with-display.sh ctest --preset tsan -j "$jobs" --timeout 300; then
  status=1
fi
loader_test='LoaderThreadTest.ThousandTexturesQueuedWhileLookedUpEveryFrameLoadOnceEach'
if ! seq 50 | xargs -P "$jobs" -I{} env TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    build-tsan/orun_tests_engine --gtest_brief=1 --gtest_filter="$loader_test"; then
  echo "the loader-thread test failed under ThreadSanitizer"
  status=1
fi
# Every fuzz target a few seconds (all of them well inside the CI limit).
echo "== fuzz (at ${SECONDS} s)"
if ! bash scripts/fuzz.sh 5; then
  status=1
fi
echo "== done (at ${SECONDS} s)"
exit $status
