#!/usr/bin/env bash
# What a headless `stuntway play` costs as a whole process: the fixed part of every run
# (a level played for 0.02 s of game time: loading, level building, a fresh store, exit;
# target <= 10 ms) and each level's autopiloted run in game seconds per wall second
# (target >= 600x). Best of RUNS for each, on a fresh data directory every run; the
# slowest level is named at the end.
# Usage: bench/play-cost.sh STUNTWAY [FIRST-LAST] [RUNS]
set -euo pipefail
binary=$1
range=${2:-1-50}
runs=${3:-5}
first=${range%-*}
last=${range#*-}
data=$(mktemp -d)
out_file=$(mktemp)
trap 'rm -rf "$data" "$out_file"' EXIT

# Wall seconds of one run from the shell's microsecond clock (time(1) counts in 10 ms);
# what the run printed is left in $out_file.
run_wall() {
    rm -rf "${data:?}"/*
    local start end
    start=$EPOCHREALTIME
    "$binary" --data-dir "$data" "$@" >"$out_file" 2>/dev/null || true
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.5f", e - s }'
}

best=1e9
for ((i = 0; i < runs; i++)); do
    wall=$(run_wall play --level 1 --vehicle 0 --headless --max-seconds 0.02)
    best=$(awk -v a="$best" -v b="$wall" 'BEGIN { print (b < a ? b : a) }')
done
awk -v b="$best" 'BEGIN { printf "fixed cost (play --max-seconds 0.02): %.1f ms (target <= 10 ms)\n", b * 1000 }'

slowest=999999999
slowest_level=0
for ((level = first; level <= last; level++)); do
    top=0
    line=
    for ((i = 0; i < runs; i++)); do
        wall=$(run_wall play --level "$level" --vehicle 0 --autopilot --headless)
        line=$(grep '^result' "$out_file" || true)
        drive=$(sed -n 's/.*time=\([0-9.]*\).*/\1/p' <<<"$line")
        # The process also runs the loading scene and the 3.5 s to the level-complete page.
        speed=$(awk -v d="${drive:-0}" -v w="$wall" 'BEGIN { printf "%.0f", (w > 0 ? (d + 3.6) / w : 0) }')
        ((speed > top)) && top=$speed
    done
    echo "level $level: ${top}x real time  ($line)"
    if ((top < slowest)); then
        slowest=$top
        slowest_level=$level
    fi
done
echo "slowest: level $slowest_level at ${slowest}x real time (target >= 600x)"
