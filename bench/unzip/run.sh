#!/usr/bin/env bash
# Times UnZip.Exe against Info-ZIP's unzip extracting the same ~200 MB
# deflated archive into tmpfs, several runs each, and prints the ratio.
# Usage: bench/unzip/run.sh <build directory>
set -euo pipefail

build=${1:-build}
runs=${RUNS:-5}
unzip_exe="$build/bin/UnZip.Exe"
work="$build/bench/unzip"
archive="$work/bench.zip"
mkdir -p "$work"

if [ ! -f "$archive" ]; then
  echo "Generating the benchmark archive (once; kept in $work)..."
  corpus=$(mktemp -d /dev/shm/falvor-corpus-XXXXXX)
  trap 'rm -rf "$corpus"' EXIT
  "${CXX:-g++}" -O2 -std=c++20 bench/unzip/make_corpus.cpp -o "$work/make_corpus"
  "$work/make_corpus" "$corpus" 470
  (cd "$corpus" && zip -q -6 "$(realpath "$OLDPWD")/$archive.tmp" ./*)
  mv "$archive.tmp" "$archive"
  rm -rf "$corpus"
  trap - EXIT
fi

target=$(mktemp -d /dev/shm/falvor-unzip-bench-XXXXXX)
trap 'rm -rf "$target"' EXIT

# Wall seconds and peak resident kilobytes of one command.
measure() {
  /usr/bin/time -f "%e %M" -o "$target/time.txt" "$@" >/dev/null
  cat "$target/time.txt"
}

packed=$(du -m "$archive" | cut -f1)
unpacked=$(unzip -Zt "$archive" | awk '{print int($3 / 1048576)}')
files=$(unzip -Z1 "$archive" | wc -l)
echo "Archive: $packed MB packed, $unpacked MB unpacked, $files files; extracting into $target"
printf "%-5s %12s %12s\n" run UnZip.Exe unzip

ours=()
theirs=()
ours_peak=0
theirs_peak=0
for run in $(seq 1 "$runs"); do
  rm -rf "$target/out"
  read -r t1 m1 < <(measure "$unzip_exe" "$archive" "$target/out")
  rm -rf "$target/out"
  read -r t2 m2 < <(measure unzip -o -qq "$archive" -d "$target/out")
  rm -rf "$target/out"
  ours+=("$t1")
  theirs+=("$t2")
  ours_peak=$(( m1 > ours_peak ? m1 : ours_peak ))
  theirs_peak=$(( m2 > theirs_peak ? m2 : theirs_peak ))
  printf "%-5s %10.2f s %10.2f s\n" "$run" "$t1" "$t2"
done

median() { printf "%s\n" "$@" | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
m_ours=$(median "${ours[@]}")
m_theirs=$(median "${theirs[@]}")
read -r _ baseline < <(measure "$unzip_exe" -h)
printf "median %9.2f s %10.2f s\n" "$m_ours" "$m_theirs"
awk -v a="$m_ours" -v b="$m_theirs" 'BEGIN { printf "ratio UnZip.Exe / unzip = %.2f (goal <= 1.00)\n", a / b }'
awk -v p="$ours_peak" -v b="$baseline" -v t="$theirs_peak" \
  'BEGIN { printf "peak memory: UnZip.Exe %.1f MB above its baseline of %.1f MB (goal < 4 MB); unzip peak %.1f MB\n", (p - b) / 1024, b / 1024, t / 1024 }'
