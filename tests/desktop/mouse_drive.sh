#!/usr/bin/env bash
# Runs inside an X display (xvfb-run): plays level 1 in a 1280x720 window and drives it with
# the mouse alone, the way a player with a touch screen would: clicks away the help page,
# then holds the on-screen gas pedal; a screenshot at 12 s shows it held.
#   mouse_drive.sh STUNTWAY DATA_DIR SHOT.png
set -euo pipefail
stuntway=$1
data=$2
shot=$3

ready="$data/level-up.png"
pedal="$data/pedal-time.png"
rm -f "$ready" "$pedal"
"$stuntway" --data-dir "$data" --window 1280x720 --screenshot-at 1 "$ready" \
    --screenshot-at 8 "$pedal" --screenshot-at 12 "$shot" --exit-after 13 play --level 1 &
game=$!
# The clicks begin once the game's own clock has reached the level (it may run behind the
# wall clock on a busy machine, and clicks spent on the loading screen would be lost).
for _ in $(seq 600); do
    [[ -s "$ready" ]] && break
    sleep 0.1
done
# The help page's CONTINUE button sits in the middle of the lower half until it is pressed;
# a click there before it shows lands on the track, which does nothing. The clicks go on
# for 5 s of wall time.
for _ in $(seq 16); do
    sleep 0.3
    xdotool mousemove 640 533 click 1 || true
done
# The gas pedal: 86-98 % across, 5-36 % up from the bottom. It goes down at 8 s of the
# game's clock, so the car has at most 4 s at full throttle before the shot: longer and it
# reaches the first bend flat out and leaves the road.
for _ in $(seq 600); do
    [[ -s "$pedal" ]] && break
    sleep 0.1
done
xdotool mousemove 1177 576 mousedown 1
wait "$game" || true
xdotool mouseup 1 || true
