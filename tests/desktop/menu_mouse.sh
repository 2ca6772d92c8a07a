#!/usr/bin/env bash
# Runs inside an X display (xvfb-run): a new player in a 1280x720 window presses the
# home page's PLAY with the mouse, which takes the first visit straight into level 1, and
# closes the level's help page; a screenshot at 6.5 s shows the menu, one at 16 s the level.
#   menu_mouse.sh STUNTWAY DATA_DIR MENU.png LEVEL.png
set -euo pipefail
stuntway=$1
data=$2
menu=$3
level=$4

# A player who has taken the welcome bonus and today's daily bonus: nothing pops up over
# the home page, and the first Play is still to come.
"$stuntway" --data-dir "$data" prefs set Is_WelComeRewardTakenA string true >/dev/null
"$stuntway" --data-dir "$data" prefs set PreviousBonusCC int 1 >/dev/null
"$stuntway" --data-dir "$data" prefs set BonusTakenB string true >/dev/null
# The launch interstitial of the embedded ad rules would cover the home page: the network
# fills nothing here.
echo '{"ads": {"fillRate": 0}}' >"$data/no-fill.json"
"$stuntway" --data-dir "$data" --config "$data/no-fill.json" --window 1280x720 --screenshot-at 6.5 "$menu" \
    --screenshot-at 16 "$level" --exit-after 16.5 &
game=$!
# The clicks begin once the menu has been shot (the game's clock may run behind the wall
# clock on a busy machine). PLAY sits in the middle, below the display stand (canvas 0,
# -170); the level's help page has its CONTINUE a little lower (canvas 0, -260), where the
# menu has nothing.
for _ in $(seq 600); do
    [[ -s "$menu" ]] && break
    sleep 0.1
done
for _ in $(seq 7); do
    xdotool mousemove 640 473 click 1 || true
    sleep 0.3
    xdotool mousemove 640 533 click 1 || true
    sleep 0.3
done
wait "$game"
