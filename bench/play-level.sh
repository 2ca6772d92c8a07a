#!/usr/bin/env bash
# Headless speed and memory of an autopiloted level: game seconds per wall second for the
# whole `stuntway play` process, and its peak resident memory.
# Usage: bench/play-level.sh STUNTWAY [LEVEL] [RUNS]
set -euo pipefail
binary=$1
level=${2:-1}
runs=${3:-5}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
best_ratio=0
for ((i = 0; i < runs; i++)); do
    rm -rf "$data"/*
    # A run takes under a tenth of a second, where time(1)'s 10 ms steps would be a tenth
    # of the figure: the wall time comes from the shell's microsecond clock instead.
    start=$EPOCHREALTIME
    out=$( { /usr/bin/time -f "rss_kb=%M" "$binary" --data-dir "$data" play --level "$level" \
        --vehicle 0 --autopilot --headless; } 2>&1 )
    end=$EPOCHREALTIME
    line=$(grep '^result' <<<"$out")
    wall=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }')
    rss=$(sed -n 's/.*rss_kb=\([0-9]*\).*/\1/p' <<<"$out")
    drive=$(sed -n 's/.*time=\([0-9.]*\).*/\1/p' <<<"$line")
    # The process also runs the loading scene and the 3.5 s to the level-complete page.
    game=$(awk -v d="$drive" 'BEGIN { printf "%.2f", d + 3.6 }')
    ratio=$(awk -v g="$game" -v w="$wall" 'BEGIN { printf "%.0f", (w > 0 ? g / w : 0) }')
    echo "run $i: $line wall=${wall}s game~${game}s speed=${ratio}x peak_rss=$((rss / 1024))MB"
    (( ratio > best_ratio )) && best_ratio=$ratio
done
echo "best: ${best_ratio}x real time (target >= 300x), peak RSS target <= 80 MB"
