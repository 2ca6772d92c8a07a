#!/usr/bin/env bash
# The whole game in order on one fresh data directory: levels 1..50, each chosen only once
# the stored progress has opened it, driven by the autopilot through the level-complete
# flow. Checks the world counters and the opened worlds as they go, the two award vehicles
# at levels 10 and 30, and the stored state at the end.
# Usage: progression.sh STUNTWAY
set -euo pipefail
binary=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# A stored value, or the key's default (second argument) while nothing is stored.
get() { "$binary" --data-dir "$data" prefs get "$1" 2>/dev/null || echo "${2-}"; }
fail() { echo "progression: $*" >&2; exit 1; }
expect() { # KEY VALUE WHEN
    local found
    found=$(get "$1")
    [[ $found == "$2" ]] || fail "$3: expected $1 = $2, found $found"
}

balance=0
for level in $(seq 1 50); do
    world=$(( (level - 1) / 10 + 1 ))
    # The level must be open: its world is open and the world's counter has reached it.
    opened=$(get WorldCount 0)
    (( world == 1 || opened >= world - 1 )) || fail "level $level: world $world is not open (WorldCount $opened)"
    counter=$(get "Theme0${world}UnlockedLevels" 1)
    (( counter >= level )) || fail "level $level: world $world's counter is $counter"
    # The first ten levels are driven with the starting vehicle, the rest with the award of level 10.
    vehicle=0
    (( level > 10 )) && vehicle=2
    line=$("$binary" --data-dir "$data" play --level "$level" --vehicle "$vehicle" --autopilot --headless | tail -n 1)
    [[ $line =~ ^result\ level=$level\ outcome=complete\ .*coins=([0-9]+)\ balance=([0-9]+)$ ]] ||
        fail "level $level did not complete: $line"
    coins=${BASH_REMATCH[1]}
    now=${BASH_REMATCH[2]}
    (( now >= balance + coins )) || fail "level $level: balance went from $balance to $now with $coins coins picked up"
    balance=$now
    case $level in
        5 | 15 | 25 | 35)
            expect WorldCount $(( world )) "after level $level"
            expect "Theme0$(( world + 1 ))UnlockedLevels" $(( level + 6 )) "after level $level"
            ;;
        10)
            expect Vehcicle 2 "after level 10"
            expect UnlockCars "1,0" "after level 10"
            [[ $(get 100000000000000) == 101* ]] || fail "after level 10 vehicle 2 is not owned"
            ;;
        30)
            expect Vehcicle 4 "after level 30"
            expect UnlockCars "1,1" "after level 30"
            [[ $(get 100000000000000) == 10101* ]] || fail "after level 30 vehicle 4 is not owned"
            ;;
    esac
    echo "level $level complete: balance $balance"
done

expect CompletedLevels 50 "at the end"
expect LevelsStamp "9$(printf '1%.0s' $(seq 1 50))" "at the end"
expect WorldCount 4 "at the end"
for world in 1 2 3 4; do expect "Theme0${world}UnlockedLevels" $(( world * 10 + 1 )) "at the end"; done
# World 5's counter stops at the number of levels.
expect Theme05UnlockedLevels 50 "at the end"
expect TotalCoins "$balance" "at the end"
# The one-time bonuses of levels 40 and 50 are paid, the third (level 90) never.
expect 0,0,0 "1,1,0" "at the end"
echo "progression: all 50 levels complete, balance $balance"
