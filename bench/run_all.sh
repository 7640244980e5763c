#!/usr/bin/env bash
# Runs every benchmark one after another and prints one table: our figure,
# the peer's from the same run, the ratio, peak memory, the goal and whether
# it is met. Each benchmark prints its own rows ("table: " lines); the
# table is also kept as Markdown in <build>/bench/table.md for the README.
# Usage: bench/run_all.sh <build directory>
set -uo pipefail

build=${1:-build}
out="$build/bench"
mkdir -p "$out"
rows="$out/rows.txt"
: >"$rows"

machine="$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo)"
started=$(date -u '+%Y-%m-%d %H:%M UTC')
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# One benchmark: its output shown as it runs and its rows kept; a goal not
# met (a non-zero exit) does not stop the others.
run() {
  local name=$1
  shift
  echo "== $name: $*"
  "$@" 2>&1 | tee "$out/$name.log"
  grep -h '^table: ' "$out/$name.log" | sed 's/^table: //' >>"$rows"
}

run unzip bash bench/unzip/run.sh "$build"
run open "$build/bin/open_bench" 3 500000
QT_QPA_PLATFORM=offscreen run read "$build/bin/read_bench"
run speller "$build/bin/speller_bench" "$build/bin/ORVDICT"
run search "$build/bin/search_bench" 3 500000

load_after=$(cut -d' ' -f1-3 /proc/loadavg)
{
  echo "Run $started on $machine; load average $load_before before, $load_after after."
  echo
  echo "| path | ours | peer | peer's figure | ratio | peak | goal | met |"
  echo "|---|---|---|---|---|---|---|---|"
  sed 's/^/| /; s/$/ |/' "$rows"
} >"$out/table.md"
echo
cat "$out/table.md"
