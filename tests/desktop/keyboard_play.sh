#!/usr/bin/env bash
# Runs inside an X display (xvfb-run): plays level 1 in a 1280x720 window with the keyboard
# alone, as a desktop player would, and looks at the screen after each step: the help panel
# closed with a key, driving, the pause page opened and closed with Escape, a fall off the
# first bend onto the fail page, Retry with Enter, then (the autopilot at the wheel beside
# the player, who answers every page) the save-point hint and the finish: the double-coins offer declined with the
# arrows and Enter, the level-complete page with its buttons, and Next to level 2.
#   keyboard_play.sh STUNTWAY DESKTOP_SMOKE WORK_DIR
set -euo pipefail
stuntway=$1
smoke=$2
work=$3
data=$work/data
shots=$data/screenshots

"$stuntway" --data-dir "$data" --window 1280x720 --exit-after 600 \
    play --level 1 --vehicle 0 --co-driver >"$work/play.out" 2>"$work/play.err" &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT

fail() {
    echo "keyboard play: $*"
    echo "--- game output"; cat "$work/play.out" "$work/play.err"
    exit 1
}

window=
for _ in $(seq 100); do
    window=$(xdotool search --name '^Stuntway' 2>/dev/null | sed -n 1p) && [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || fail "no game window"
xdotool windowfocus "$window" 2>/dev/null || true

# F12 saves the screen; prints the new file's path.
shot() {
    local before after
    before=$(ls "$shots" 2>/dev/null | wc -l)
    xdotool key F12
    for _ in $(seq 50); do
        after=$(ls "$shots" 2>/dev/null | wc -l)
        [ "$after" -gt "$before" ] && break
        sleep 0.1
    done
    ls -t "$shots"/*.png | sed -n 1p
}

# Waits (up to SECONDS) until the screen passes the check given as the remaining arguments;
# the passing screenshot is copied to NAME.png in the work folder.
await() {
    local name=$1 seconds=$2 file
    shift 2
    for _ in $(seq $((seconds * 2))); do
        file=$(shot)
        if "$smoke" check "$file" "$@" >"$work/$name.check" 2>&1; then
            cp "$file" "$work/$name.png"
            return 0
        fi
        sleep 0.5
    done
    cat "$work/$name.check"
    fail "$name: the screen never showed it"
}

# Waits (up to SECONDS) until the screen no longer passes the check given as the remaining
# arguments: a key's effect shows only once the game has drawn a frame after it, which on a
# busy machine can take well over a second.
await_gone() {
    local what=$1 seconds=$2
    shift 2
    for _ in $(seq $((seconds * 2))); do
        "$smoke" check "$(shot)" "$@" >/dev/null 2>&1 || return 0
        sleep 0.5
    done
    fail "$what"
}

# Colours of the HUD's pages (see the gameplay HUD's scene data).
backdrop=(--expect backdrop 0.02,0.03,0.06 0.04 0.25)
green=(--expect green-button 0.18,0.62,0.30 0.05 0.01)
blue=(--expect blue-button 0.16,0.42,0.80 0.05 0.01)
grey=(--expect grey-button 0.30,0.32,0.38 0.04 0.01)
orange=(--expect orange-button 0.92,0.55,0.10 0.05 0.01)
ring=(--expect focus-ring 1.0,0.93,0.55 0.10 0.0005)

# The help panel over the track, its button in focus; any key sends it away.
await help 60 "${green[@]}" "${ring[@]}" --expect track 0.27,0.27,0.29 0.10 0.05
xdotool key space
await_gone "the help stayed up" 10 "${green[@]}"

xdotool keydown Up
sleep 1
xdotool keyup Up

# Escape pauses (the pause page with its three buttons) and Escape resumes.
xdotool key Escape
await pause 10 "${backdrop[@]}" "${green[@]}" "${blue[@]}" "${grey[@]}" "${ring[@]}"
xdotool key Escape
await_gone "Escape did not resume" 10 "${backdrop[@]}"

# Straight on at full throttle: off the end of the first straight and down onto the fail page.
xdotool keydown Up
await failed 30 "${backdrop[@]}" "${blue[@]}" "${grey[@]}" "${ring[@]}"
xdotool keyup Up
grep -q "^result level=1 outcome=failed" "$work/play.out" || fail "no result line for the fall"

# Enter presses the focused Retry: the level again, from its start, without the help.
xdotool key Return
sleep 2
await retried 30 --expect track 0.27,0.27,0.29 0.10 0.05
if "$smoke" check "$work/retried.png" "${backdrop[@]}" >/dev/null 2>&1; then
    fail "the retry did not leave the fail page"
fi

# The autopilot drives on; at the first save point its hint stops the clock until a key.
await savepoint 60 "${green[@]}" "${ring[@]}"
xdotool key space
# To the finish; the offer comes up with its video button in focus.
await offer 120 "${backdrop[@]}" "${orange[@]}" "${grey[@]}" "${ring[@]}"
xdotool key Down
sleep 0.3
xdotool key Return
# The level-complete page: Home, Retry and Next, with Next in focus.
await complete 30 "${backdrop[@]}" "${green[@]}" "${blue[@]}" "${grey[@]}" "${ring[@]}"
grep -q "^result level=1 outcome=complete" "$work/play.out" || fail "no result line for the finish"
xdotool key Return
sleep 3
for _ in $(seq 60); do
    grep -q "^level=2\|scene-loaded" "$work/play.out" 2>/dev/null && break
    if "$smoke" check "$(shot)" --expect track 0.27,0.27,0.29 0.10 0.05 >/dev/null 2>&1 &&
        ! "$smoke" check "$(shot)" "${backdrop[@]}" >/dev/null 2>&1; then
        break
    fi
    sleep 0.5
done
kill -TERM "$game"
wait "$game" || true
trap - EXIT
grep -q "^result level=2 " "$work/play.out" || fail "Next did not start level 2"
echo "keyboard play passed"
