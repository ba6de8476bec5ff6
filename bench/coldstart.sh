#!/usr/bin/env bash
# coldstart.sh [BUILD_DIR] [RUNS]: cold start of the module as a host sees it, against a plain Qt
# program that shows an empty dialog, offscreen, RUNS times each (default 20), interleaved.
# Each run is a new process; the time runs from starting it to its window being shown. Prints
# the medians of that time, of the whole process life and of the peak resident memory, and the
# ratios module / dialog.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
runs=${2:-20}
bin=$dir/bin
for program in bench_coldstart_host bench_coldstart_dialog; do
  [ -x "$bin/$program" ] || { echo "coldstart.sh: $bin/$program is not built" >&2; exit 2; }
done
[ -f "$bin/KLNB07C.so" ] || { echo "coldstart.sh: $bin/KLNB07C.so is not built" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# One run: "<ms to shown> <ms whole life> <peak kB>" appended to results/NAME.
measure() {
  local name=$1; shift
  local start end out shown rss
  start=$(date +%s%N)
  out=$("$@")
  end=$(date +%s%N)
  shown=$(sed -n 's/^shown_ns=//p' <<<"$out")
  rss=$(sed -n 's/^peak_rss_kb=//p' <<<"$out")
  [ -n "$shown" ] || { echo "coldstart.sh: $name did not show its window" >&2; exit 1; }
  echo "$(( (shown - start) / 1000 )) $(( (end - start) / 1000 )) $rss" >>"$results/$name"
}

# Median of column N (microseconds or kB) of a results file.
median() {
  awk -v c="$2" '{print $c}' "$results/$1" | sort -n |
    awk '{a[NR]=$1} END {if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2}'
}

for ((i = 0; i < runs; i++)); do
  measure module "$bin/bench_coldstart_host" "$bin/KLNB07C.so"
  measure module-noapp "$bin/bench_coldstart_host" --no-app "$bin/KLNB07C.so"
  measure dialog "$bin/bench_coldstart_dialog"
done

printf '%-34s %12s %12s %12s\n' "cold start, $runs runs, medians" "shown (ms)" "life (ms)" "peak (MB)"
for name in module module-noapp dialog; do
  case $name in
    module) label="module (host with its application)" ;;
    module-noapp) label="module (module makes the app)" ;;
    dialog) label="plain Qt dialog" ;;
  esac
  awk -v l="$label" -v s="$(median $name 1)" -v t="$(median $name 2)" -v m="$(median $name 3)" \
    'BEGIN {printf "%-34s %12.1f %12.1f %12.1f\n", l, s / 1000, t / 1000, m / 1024}'
done
for name in module module-noapp; do
  awk -v n="$name" -v s="$(median $name 1)" -v ds="$(median dialog 1)" -v m="$(median $name 3)" -v dm="$(median dialog 3)" \
    'BEGIN {printf "ratio %-12s / dialog: time %.2f, peak memory %.2f\n", n, s / ds, m / dm}'
done
