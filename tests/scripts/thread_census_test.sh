#!/usr/bin/env bash
# The thread census and the ThreadSanitizer selection made from it:
#  - every test binary of the build carries the census;
#  - suites known to start the connection worker or the loader are found by
#    it, and the selection takes their tests, while a suite that starts no
#    thread is left out;
#  - the selection script takes exactly the suites a census names and
#    refuses an empty or garbled census.
set -u
root="${ORUN_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}"
build="${ORUN_BUILD_DIR:-$root/build}"
select="$root/scripts/tsan_selection.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The selection script on census files of its own.
printf 'AlphaTest\nInst/BetaTest\nAlphaTest\n' >"$work/census"
if ! pattern=$(bash "$select" "$work/census"); then
  fail "the selection script refused a good census"
  pattern='^$'
fi
for name in AlphaTest.One Inst/BetaTest.Two/0; do
  echo "$name" | grep -qE "$pattern" || fail "the selection '$pattern' misses $name"
done
for name in AlphaTestX.One GammaTest.One BetaTest.Two XAlphaTest.One; do
  echo "$name" | grep -qE "$pattern" && fail "the selection '$pattern' takes $name"
done
: >"$work/empty"
bash "$select" "$work/empty" >/dev/null 2>&1 && fail "the selection script took an empty census"
bash "$select" "$work/none" >/dev/null 2>&1 && fail "the selection script took a missing census"
printf 'AlphaTest\nBad name|.*\n' >"$work/garbled"
bash "$select" "$work/garbled" >/dev/null 2>&1 && fail "the selection script took a garbled census"

# Every test binary carries the census: it defines pthread_create.
binaries=("$build"/orun_tests_*)
if [ ! -x "${binaries[0]}" ]; then
  fail "no test binaries in $build"
fi
for bin in "${binaries[@]}"; do
  [ -x "$bin" ] || continue
  nm -D --defined-only "$bin" 2>/dev/null | grep -qE ' T pthread_create$' ||
    fail "$(basename "$bin") does not carry the thread census"
done

# Suites that start a thread (the connection worker, through the test
# server or a loopback peer; the loader) and one that starts none, each run
# whole in a process of its own: the census names a suite when any of its
# tests started a thread.
threaded=(HoeQuestTest HoeQuestServerTest NamedExchangeServerTest ConversionServerTest ExchangeWindowsServerTest
  MakeWindowsServerTest Make500WindowsServerTest QuestGiveUpServerTest LoaderThreadTest MsgThreadTest)
unthreaded=(TextListTest)
for bin in "${binaries[@]}"; do
  [ -x "$bin" ] && "$bin" --gtest_list_tests >"$work/list.$(basename "$bin")" 2>/dev/null
done
binary_of() {
  local list
  for list in "$work"/list.*; do
    if grep -qx "$1\." "$list"; then
      echo "${list#"$work"/list.}"
      return 0
    fi
  done
  return 1
}
census="$work/run.census"
: >"$census"
for suite in "${threaded[@]}" "${unthreaded[@]}"; do
  if ! bin=$(binary_of "$suite"); then
    fail "no test binary holds the suite $suite"
    continue
  fi
  (cd "$work" && ORUN_THREAD_CENSUS="$census" "$build/$bin" --gtest_filter="$suite.*" >"$work/out.$suite" 2>&1) ||
    fail "$suite failed when run for the census: $(tail -n 5 "$work/out.$suite")"
done
pattern=$(bash "$select" "$census" 2>/dev/null) || pattern='^$'
for suite in "${threaded[@]}"; do
  grep -qx "$suite" "$census" || fail "the census did not see $suite start a thread"
  echo "$suite.AnyTest" | grep -qE "$pattern" || fail "the tsan selection misses $suite"
done
for suite in "${unthreaded[@]}"; do
  grep -qx "$suite" "$census" && fail "the census says $suite started a thread"
  echo "$suite.AnyTest" | grep -qE "$pattern" && fail "the tsan selection takes $suite"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "thread census: all checks passed"
