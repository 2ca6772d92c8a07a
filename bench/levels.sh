#!/usr/bin/env bash
# Every level's figures in one table: headless speed (game seconds per wall second, best of
# RUNS; and per CPU second, which a busy machine disturbs less) and peak memory of an
# autopiloted run, the level file's size, and its load time
# (wall milliseconds from the loading request to the first frame of play: a run stopped at
# its first frame of driving, less a process that only opens the store). Then the slowest
# five levels and the figures per world.
# Usage: bench/levels.sh STUNTWAY [FIRST-LAST] [RUNS]
set -euo pipefail
binary=$1
range=${2:-1-50}
runs=${3:-3}
first=${range%-*}
last=${range#*-}
here=$(cd "$(dirname "$0")" && pwd)
levels_dir=${STUNTWAY_DATA:-$here/../data}/levels
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

wall_of() { # prints the wall seconds of the command
    local start=$EPOCHREALTIME
    "$@" > /dev/null 2>&1 || true
    awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.4f", e - s }'
}

base=9
for ((i = 0; i < runs; i++)); do
    rm -rf "$data"/*
    w=$(wall_of "$binary" --data-dir "$data" prefs list)
    base=$(awk -v a="$base" -v b="$w" 'BEGIN { print (b < a ? b : a) }')
done

table=$(mktemp)
printf "%-6s %-6s %9s %9s %8s %8s %8s\n" level world speed cpu_speed peak_MB file_KB load_ms
for ((level = first; level <= last; level++)); do
    world=$(( (level - 1) / 10 + 1 ))
    file=$(printf "%s/world%02d/level%02d.json" "$levels_dir" "$world" $(( (level - 1) % 10 + 1 )))
    kb=$(( $(stat -c %s "$file") / 1024 ))
    out=$("$here/play-level.sh" "$binary" "$level" "$runs")
    speed=$(sed -n 's/^best: \([0-9]*\)x.*/\1/p' <<<"$out")
    peak=$(sed -n 's/.*peak_rss=\([0-9]*\)MB.*/\1/p' <<<"$out" | sort -n | tail -n 1)
    cpu=9
    drive=0
    for ((i = 0; i < runs; i++)); do
        rm -rf "$data"/*
        times=$( { /usr/bin/time -f "cpu=%U+%S" "$binary" --data-dir "$data" play --level "$level" --vehicle 0 \
            --autopilot --headless; } 2>&1 )
        drive=$(sed -n 's/.*time=\([0-9.]*\).*/\1/p' <<<"$times")
        c=$(sed -n 's/^cpu=\([0-9.]*\)+\([0-9.]*\)$/\1 \2/p' <<<"$times" | awk '{ print $1 + $2 }')
        cpu=$(awk -v a="$cpu" -v b="$c" 'BEGIN { print (b < a ? b : a) }')
    done
    # The process also runs the loading scene and the 3.5 s to the level-complete page.
    cpu_speed=$(awk -v d="$drive" -v c="$cpu" 'BEGIN { printf "%.0f", (c > 0 ? (d + 3.6) / c : 0) }')
    load=9
    for ((i = 0; i < runs; i++)); do
        rm -rf "$data"/*
        w=$(wall_of "$binary" --data-dir "$data" play --level "$level" --vehicle 0 --autopilot --headless \
            --max-seconds 0.001)
        load=$(awk -v a="$load" -v b="$w" 'BEGIN { print (b < a ? b : a) }')
    done
    load_ms=$(awk -v l="$load" -v b="$base" 'BEGIN { printf "%.0f", (l - b) * 1000 }')
    printf "%-6s %-6s %8sx %8sx %8s %8s %8s\n" "$level" "$world" "$speed" "$cpu_speed" "$peak" "$kb" "$load_ms" |
        tee -a "$table"
done

echo
echo "slowest five (per CPU second):"
sort -k4 -n "$table" | head -n 5 | awk '{ printf "  level %s: %s per CPU second, %s per wall second, %s MB\n", $1, $4, $3, $5 }'
echo
printf "%-6s %10s %10s %12s %12s %12s\n" world min_cpu_speed max_MB mean_file_KB mean_load_ms max_load_ms
awk '{ w = $2; s = $4 + 0; if (!(w in min) || s < min[w]) min[w] = s; if ($5 > mem[w]) mem[w] = $5;
       kb[w] += $6; ms[w] += $7; if ($7 > top[w]) top[w] = $7; n[w]++ }
     END { for (w = 1; w <= 5; w++) if (n[w]) printf "%-6d %9dx %10d %12.0f %12.0f %12d\n", w, min[w], mem[w],
           kb[w] / n[w], ms[w] / n[w], top[w] }' "$table"
rm -f "$table"
