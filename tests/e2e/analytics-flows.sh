#!/usr/bin/env bash
# The analytics events of each flow, exactly and in order, as the trace shows them and as
# the journal keeps them: a win with its bucket, fails at level 20 (which has a fail event
# of its own) and 21 (which has none), the pause and page funnel, and a revive.
# Usage: analytics-flows.sh STUNTWAY
set -euo pipefail
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "analytics flows: $*" >&2; exit 1; }

# Runs the binary with --trace in data directory $1 (the rest are its arguments) and
# leaves the analytics events, without their times, in $work/events.txt.
run() {
    local data=$1
    shift
    "$binary" --data-dir "$data" --trace "$@" > "$work/trace.txt" 2>&1 ||
        fail "$* exited $?: $(tail -n 3 "$work/trace.txt")"
    if grep -F '[error]' "$work/trace.txt"; then fail "$*: errors in the run"; fi
    sed -n 's/^t=[0-9.]* analytics //p' "$work/trace.txt" > "$work/events.txt"
}

# The events of the last run must be exactly the lines given, and the journal of data
# directory $1 must hold the same events in the same order.
expect_events() {
    local data=$1 name=$2
    shift 2
    printf '%s\n' "$@" > "$work/want.txt"
    diff -u "$work/want.txt" "$work/events.txt" || fail "$name: the analytics trace differs"
    "$binary" --data-dir "$data" analytics list | sed '$d' | cut -d' ' -f3- > "$work/journal.txt"
    diff -u "$work/want.txt" "$work/journal.txt" || fail "$name: the journal differs from the trace"
}

# A script that starts in level $2's world with its first-play hints already seen.
level_data() {
    local data=$work/$1
    mkdir -p "$data"
    "$binary" --data-dir "$data" prefs set SelectedLevel int "$2" > /dev/null
    for key in Help savepointHelp; do
        "$binary" --data-dir "$data" prefs set "$key" int 1 > /dev/null
    done
    echo "$data"
}

# A win of level 12 through the menu's level map: the bucket of levels 10 to 15.
data=$work/win
run "$data" play --level 12 --autopilot --headless
expect_events "$data" "win" \
    "Funnel_Menu Scene1=Menu" \
    "level_start level_name=Level_12" \
    "LevelWin_10_15 Success=" \
    "level_end level_name=Level_12"

# Level 20: pause and resume, drive off the track, retry from the fail page.
data=$(level_data fail20 20)
cat > "$work/fail20.script" <<'SCRIPT'
wait 1
key pause
wait 0.5
tap Pause_Resume
drive 1 1 6
expect state LevelFaild
wait 1
tap LF_Retry
wait 1
SCRIPT
run "$data" --headless --scene World02 --script "$work/fail20.script"
expect_events "$data" "fail at 20" \
    "level_start level_name=Level_20" \
    "Funnel_Pause Scene4=Pause" \
    "Funnel_Resume Scene4=Resume" \
    "LevelFail_20 Fail=" \
    "Level_failed level_name=Level_20" \
    "Funnel_Retry Scene4=Retry" \
    "level_start level_name=Level_20"

# Level 21: past the levels with a fail event of their own; home from the fail page, and
# the menu's first page.
data=$(level_data fail21 21)
cat > "$work/fail21.script" <<'SCRIPT'
wait 1
drive 1 1 6
expect state LevelFaild
wait 1
tap LF_Home
wait 1
SCRIPT
run "$data" --headless --scene World03 --script "$work/fail21.script"
expect_events "$data" "fail at 21" \
    "level_start level_name=Level_21" \
    "Level_failed level_name=Level_21" \
    "Funnel_Home Scene5=Home" \
    "Funnel_Menu Scene1=Menu"

# Level 1: past the first save point, off the track, revived by a rewarded video. The
# first press lands on the rotation's slot of a network this build does not carry.
data=$(level_data revive 1)
cat > "$work/revive.script" <<'SCRIPT'
wait 1
autopilot on
wait 12
autopilot off
drive 1 1 6
expect state Revive
tap Revive_Video
wait 0.5
tap Revive_Video
expect ad video
ad finish
wait 1
expect state GamePlay
SCRIPT
run "$data" --headless --scene World01 --script "$work/revive.script"
expect_events "$data" "revive" \
    "level_start level_name=Level_1" \
    "lastfailedAt checpoint=Level_1_pos_(32.7, 0.6, 110.6)" \
    "ReviveSuccess OnrewardSuccess=Level_1"

echo "analytics flows: win, fails at 20 and 21, funnel and revive as expected"
