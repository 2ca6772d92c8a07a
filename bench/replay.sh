#!/usr/bin/env bash
# Replays of autopiloted levels: the file's size per minute of play (target <= 20 KB) and
# how fast a headless playback runs, in game seconds per wall second, next to a plain run.
# Usage: bench/replay.sh STUNTWAY [LEVELS...]
set -euo pipefail
binary=$1
shift
levels=${*:-1 2 3 4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for level in $levels; do
    file=$work/level$level.swr
    "$binary" --data-dir "$work/data" play --level "$level" --vehicle 0 --autopilot \
        --headless --record "$file" >/dev/null
    bytes=$(stat -c %s "$file")
    best=0
    for run in 1 2 3; do
        start=$EPOCHREALTIME
        line=$("$binary" --data-dir "$work/data" play --level "$level" --headless \
            --replay "$file" | grep '^result')
        end=$EPOCHREALTIME
        drive=$(sed -n 's/.*time=\([0-9.]*\).*/\1/p' <<<"$line")
        ratio=$(awk -v d="$drive" -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", (d + 3.6) / (e - s) }')
        (( ratio > best )) && best=$ratio
    done
    # The recording runs from taking the wheel to the payout, about 3.6 s past the finish.
    perminute=$(awk -v b="$bytes" -v d="$drive" 'BEGIN { printf "%.1f", b / 1024 / ((d + 3.6) / 60) }')
    echo "level $level: $line replay=${bytes}B (${perminute} KB/min) playback=${best}x real time"
done
