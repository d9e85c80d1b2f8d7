#!/usr/bin/env bash
# The distinct 64-byte lines the four unit passes read per unit and frame,
# under valgrind's memory tracer: bench_unit_frame draws the traced frames
# (a baseline frame and the client's), and reads the trace back to count.
# The tracer runs a copy without debug sections: valgrind 3.19 gives up on
# the DWARF 5 sections this build writes, and the tracer needs none.
# "detail" as the third argument also prints, for the client's frame, the
# functions that first read each pass's lines and the offsets read in the
# unit records, held models and worn parts (gdb's "ptype /o" names them).
# Usage: bench/unit_frame_lines.sh [build folder] [units] [detail]   (needs valgrind)
set -euo pipefail
build="${1:-build}"
units="${2:-300}"
count="--count_trace"
[ "${3:-}" = detail ] && count="--count_trace=detail"
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }
bin="$(cd "$build" && pwd)/bench_unit_frame"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
objcopy --strip-debug "$bin" "$work/bench_unit_frame"
valgrind --tool=lackey --trace-mem=yes --basic-counts=no --log-fd=3 "$work/bench_unit_frame" --trace_frame="$units" \
  3>&1 1>/dev/null 2>"$work/stderr" | "$bin" "$count" || { tail -5 "$work/stderr" >&2; exit 1; }
