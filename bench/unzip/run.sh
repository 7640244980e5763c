#!/usr/bin/env bash
# Times UnZip.Exe extracting a ~190 MB deflated archive into tmpfs against
# two peers in the same loop: libdeflate-gunzip on the same files as one
# gzip -6 stream (the fastest decoder there is) and Info-ZIP's unzip on the
# archive itself. This machine's speed drifts from minute to minute, so
# only the ratios of one run mean anything.
# Usage: bench/unzip/run.sh <build directory>
set -euo pipefail

build=${1:-build}
runs=${RUNS:-5}
unzip_exe="$build/bin/UnZip.Exe"
work="$build/bench/unzip"
archive="$work/bench.zip"
stream="$work/bench.gz"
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

if [ ! -f "$stream" ]; then
  echo "Compressing the archive's files as one gzip -6 stream (once; kept in $work)..."
  unzip -p "$archive" | gzip -6 >"$stream.tmp"
  mv "$stream.tmp" "$stream"
fi

target=$(mktemp -d /dev/shm/falvor-unzip-bench-XXXXXX)
trap 'rm -rf "$target"' EXIT

# Wall, user and system seconds and peak resident kilobytes of one command,
# its standard output going to the file given first.
measure() {
  local output=$1
  shift
  /usr/bin/time -f "%e %U %S %M" -o "$target/time.txt" "$@" >"$output"
  cat "$target/time.txt"
}

packed=$(du -m "$archive" | cut -f1)
unpacked=$(unzip -Zt "$archive" | awk '{print int($3 / 1048576)}')
files=$(unzip -Z1 "$archive" | wc -l)
echo "Archive: $packed MB packed, $unpacked MB unpacked, $files files; extracting into $target"
echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf "%-6s %23s %23s %23s\n" run "UnZip.Exe wall/user/sys" "libdeflate wall/user/sys" "unzip wall/user/sys"

ours=() ours_user=() ours_sys=() deflate=() deflate_user=() deflate_sys=() infozip=() infozip_user=() infozip_sys=()
ours_peak=0 deflate_peak=0 infozip_peak=0
for run in $(seq 1 "$runs"); do
  rm -rf "$target/out"
  read -r t1 u1 s1 m1 < <(measure /dev/null "$unzip_exe" "$archive" "$target/out")
  rm -rf "$target/out"
  mkdir "$target/out"
  read -r t2 u2 s2 m2 < <(measure "$target/out/bench" libdeflate-gunzip -c "$stream")
  rm -rf "$target/out"
  read -r t3 u3 s3 m3 < <(measure /dev/null unzip -o -qq "$archive" -d "$target/out")
  rm -rf "$target/out"
  ours+=("$t1") ours_user+=("$u1") ours_sys+=("$s1")
  deflate+=("$t2") deflate_user+=("$u2") deflate_sys+=("$s2")
  infozip+=("$t3") infozip_user+=("$u3") infozip_sys+=("$s3")
  ours_peak=$((m1 > ours_peak ? m1 : ours_peak))
  deflate_peak=$((m2 > deflate_peak ? m2 : deflate_peak))
  infozip_peak=$((m3 > infozip_peak ? m3 : infozip_peak))
  printf "%-6s %17s s %21s s %21s s\n" "$run" "$t1/$u1/$s1" "$t2/$u2/$s2" "$t3/$u3/$s3"
done

median() { printf "%s\n" "$@" | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
m_ours=$(median "${ours[@]}")
m_deflate=$(median "${deflate[@]}")
m_infozip=$(median "${infozip[@]}")
read -r _ _ _ baseline < <(measure /dev/null "$unzip_exe" -h)
above=$(awk -v p="$ours_peak" -v b="$baseline" 'BEGIN { printf "%.1f", (p - b) / 1024 }')
printf "%-6s %17s s %21s s %21s s\n" median \
  "$m_ours/$(median "${ours_user[@]}")/$(median "${ours_sys[@]}")" \
  "$m_deflate/$(median "${deflate_user[@]}")/$(median "${deflate_sys[@]}")" \
  "$m_infozip/$(median "${infozip_user[@]}")/$(median "${infozip_sys[@]}")"
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v a="$m_ours" -v b="$m_deflate" -v c="$m_infozip" 'BEGIN {
  printf "ratio UnZip.Exe / libdeflate-gunzip = %.2f (goal <= 1.10)\n", a / b
  printf "ratio UnZip.Exe / unzip = %.2f (goal <= 1.00)\n", a / c }'
awk -v above="$above" -v b="$baseline" -v d="$deflate_peak" -v i="$infozip_peak" 'BEGIN {
  printf "peak memory: UnZip.Exe %.1f MB above its baseline of %.1f MB (goal < 4 MB);", above, b / 1024
  printf " libdeflate-gunzip peak %.1f MB, unzip peak %.1f MB\n", d / 1024, i / 1024 }'

# One row per peer for the benchmark table.
table_row() {
  local peer=$1 peer_median=$2 goal=$3
  awk -v packed="$packed" -v ours="$m_ours" -v peer="$peer" -v theirs="$peer_median" -v goal="$goal" -v above="$above" 'BEGIN {
    ratio = sprintf("%.2f", ours / theirs) + 0
    met = (ratio <= goal && above < 4) ? "yes" : "no"
    printf "table: unzip %d MB (zip -6) | %.2f s | %s | %.2f s | %.2fx | %.1f MB | <= %.1fx, < 4 MB | %s\n",
      packed, ours, peer, theirs, ratio, above, goal, met }'
}
table_row libdeflate-gunzip "$m_deflate" 1.1
table_row unzip "$m_infozip" 1.0
