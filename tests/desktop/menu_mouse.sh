#!/usr/bin/env bash
# Runs inside an X display (xvfb-run): a fresh player in a 1280x720 window presses the
# home page's PLAY with the mouse, which takes the first visit straight into level 1, and
# closes the level's help page; a screenshot at 6.5 s shows the menu, one at 13 s the level.
#   menu_mouse.sh STUNTWAY DATA_DIR MENU.png LEVEL.png
set -euo pipefail
stuntway=$1
data=$2
menu=$3
level=$4

"$stuntway" --data-dir "$data" --window 1280x720 --screenshot-at 6.5 "$menu" \
    --screenshot-at 13 "$level" --exit-after 13.5 &
game=$!
# PLAY sits in the middle, below the display stand (canvas 0, -170); the level's help
# page has its CONTINUE a little lower (canvas 0, -260), where the menu has nothing. The
# menu comes up at 4 to 5 s; the clicks go on to 11 s for slow machines.
sleep 6.8
for _ in $(seq 7); do
    xdotool mousemove 640 473 click 1 || true
    sleep 0.3
    xdotool mousemove 640 533 click 1 || true
    sleep 0.3
done
wait "$game"
