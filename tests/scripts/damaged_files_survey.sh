#!/usr/bin/env bash
# Damaged-file survey: writes the sample world into a temporary folder,
# makes damaged copies of its definition, table and map files (cut short at
# several points, a header byte flipped, the 32-bit words of the header and
# counts set to -1, 0x7FFFFFFF and 0x80000000), runs the loaders of each
# file's kind on every copy (orun-loadcheck) and lists the copies whose
# damage added no line to the error log (against the undamaged world's own
# lines for that loader). Nothing is written outside the temporary folder.
#   tests/scripts/damaged_files_survey.sh [build folder]   (default build)
# Ends with the counts: damaged copies, those that stayed silent, and those
# whose loaders crashed or hung (listed as "failed").
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
for tool in orun-sampledata orun-loadcheck; do
  [ -x "$build/$tool" ] || { echo "build $tool first (cmake --build $build --target $tool)" >&2; exit 2; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/orun-sampledata" "$tmp/world" >/dev/null

# The error log's lines of one loader run in a copy of the world.
log_of() {  # folder, loader arguments...
  local dir=$1
  shift
  (cd "$dir" && timeout 60 "$build/orun-loadcheck" "$@" >/dev/null 2>&1) || echo "EXIT $?"
  for f in "$dir"/ORUN_ERR*.TXT; do
    if [ -e "$f" ]; then
      cat "$f"
      echo
    fi
  done | sort
  rm -f "$dir"/ORUN_ERR*.TXT
}

# The files surveyed and the loader each is read by.
jobs_list=$tmp/jobs
: >"$jobs_list"
# Every map's load after the definitions': the maps' loads read the prop
# and sound definitions.
maps=""
for m in "$tmp"/world/MAP/*.SCE; do maps="$maps map $(basename "$m" .SCE)"; done
# The definition files and the start-up tables the loader reads (the text
# tables are read by the text loader, not surveyed here).
for f in "$tmp"/world/res/*.RES; do
  name=$(basename "$f" .RES)
  case $name in
    [A-Z]* | bmob_list | icon_list | npcinfo | quest | script | tradelist) echo "res/$name.RES defs$maps" >>"$jobs_list" ;;
  esac
done
for f in "$tmp"/world/MAP/*; do
  name=$(basename "$f")
  map=${name%.*}
  map=${map%_tile}
  # The map information table's name is the map's in any case.
  for m in "$tmp"/world/MAP/*.SCE; do
    m=$(basename "$m" .SCE)
    [ "${m,,}" = "${map,,}" ] && map=$m
  done
  echo "MAP/$name defs map $map" >>"$jobs_list"
done

python3 - "$tmp" "$jobs_list" <<'PY'
import os, struct, sys
tmp, jobs = sys.argv[1], sys.argv[2]
out = open(os.path.join(tmp, "variants"), "w")
for line in open(jobs):
    rel = line.split()[0]
    data = open(os.path.join(tmp, "world", rel), "rb").read()
    n = len(data)
    variants = []
    for cut in sorted({0, 4, 8, 16, n // 4, n // 2, n - 1}):
        if 0 <= cut < n:
            variants.append(("cut%d" % cut, data[:cut]))
    if n:
        variants.append(("flip0", bytes([data[0] ^ 0xFF]) + data[1:]))
    for at in (0, 4, 8, 12, 16):
        for label, v in (("m1", 0xFFFFFFFF), ("max", 0x7FFFFFFF), ("min", 0x80000000)):
            if at + 4 <= n:
                variants.append(("w%d=%s" % (at, label), data[:at] + struct.pack("<I", v) + data[at + 4:]))
    for label, body in variants:
        path = os.path.join(tmp, "v", rel.replace("/", "_") + "." + label.replace("=", "_"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "wb").write(body)
        out.write("%s\t%s\t%s\t%s\n" % (rel, label, path, " ".join(line.split()[1:])))
PY

# The undamaged world's lines per loader.
mkdir -p "$tmp/base"
cut -f4 "$tmp/variants" | sort -u | while read -r args; do
  rm -rf "$tmp/run"
  cp -al "$tmp/world" "$tmp/run"
  # shellcheck disable=SC2086
  log_of "$tmp/run" $args >"$tmp/base/${args// /_}"
done

total=0
silent=0
failed=0
while IFS=$'\t' read -r rel label path args; do
  rm -rf "$tmp/run"
  cp -al "$tmp/world" "$tmp/run"
  rm -f "$tmp/run/$rel"
  cp "$path" "$tmp/run/$rel"
  # shellcheck disable=SC2086
  log_of "$tmp/run" $args >"$tmp/log"
  total=$((total + 1))
  # A loader that crashed or hung is listed on its own.
  if grep -q "^EXIT " "$tmp/log"; then
    failed=$((failed + 1))
    echo "failed: $rel $label ($(grep "^EXIT " "$tmp/log"))"
  fi
  # Silent: every line of the damaged run's log was in the undamaged one's.
  if [ -z "$(comm -13 "$tmp/base/${args// /_}" "$tmp/log")" ]; then
    silent=$((silent + 1))
    echo "silent: $rel $label"
  fi
done <"$tmp/variants"
echo "damaged copies: $total, silent: $silent, loader failed: $failed"
