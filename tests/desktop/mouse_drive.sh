#!/usr/bin/env bash
# Runs inside an X display (xvfb-run): plays level 1 in a 1280x720 window and drives it with
# the mouse alone, the way a player with a touch screen would: clicks away the help page,
# then holds the on-screen gas pedal; a screenshot at 12 s shows it held.
#   mouse_drive.sh STUNTWAY DATA_DIR SHOT.png
set -euo pipefail
stuntway=$1
data=$2
shot=$3

"$stuntway" --data-dir "$data" --window 1280x720 --screenshot-at 12 "$shot" --exit-after 13 \
    play --level 1 &
game=$!
# The help page's CONTINUE button sits in the middle of the lower half until it is pressed;
# a click there before it shows lands on the track, which does nothing. The clicks go on
# for 8 s, so a slow machine that takes long to bring the level up still gets past it.
for _ in $(seq 28); do
    sleep 0.3
    xdotool mousemove 640 533 click 1 || true
done
# The gas pedal: 86-98 % across, 5-36 % up from the bottom.
xdotool mousemove 1177 576 mousedown 1
wait "$game" || true
xdotool mouseup 1 || true
