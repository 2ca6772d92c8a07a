#!/usr/bin/env bash
# Smoke test of the desktop front end: real windows under Xvfb with Mesa's software
# renderer. Draws the game's boot screen, the loading screen and a track of world 1 and
# of world 3, and checks each picture is not blank and shows what it should; where xdotool
# is installed, plays level 1 with the mouse on the help page and the on-screen gas pedal,
# and goes from the menu's PLAY into level 1 with the mouse.
#   smoke.sh STUNTWAY DESKTOP_SMOKE
set -euo pipefail
stuntway=$1
smoke=$2

source "$(dirname "$0")/session.sh" "desktop smoke test" dummy

# The real game: the boot scene's loading page shows while remote configuration settles.
xvfb "$stuntway" --data-dir "$work/game" --window 1280x720 \
    --screenshot-at 0.3 "$work/boot.png" --exit-after 0.4 2>"$work/game.err" || {
    cat "$work/game.err"; exit 1; }
# The boot page: dark backdrop with light title text.
"$smoke" check "$work/boot.png" --min-stddev 0.03 \
    --expect backdrop 0.08,0.09,0.13 0.05 0.5 \
    --expect title-text 0.95,0.95,0.95 0.15 0.002

xvfb "$smoke" scene LoadingScene 0.05 "$work/loading.png" "$work/loading"
# The loading screen (it hands over to the menu within a few frames): its backdrop, the amber bar filling up and its text.
"$smoke" check "$work/loading.png" --min-stddev 0.03 \
    --expect backdrop 0.10,0.12,0.18 0.05 0.4 \
    --expect loading-bar 1.0,0.72,0.10 0.12 0.001

xvfb "$smoke" scene showcase:1 2 "$work/world1.png" "$work/w1"
# World 1: the grey asphalt road, the purple vehicle body, green ground, blue sky.
"$smoke" check "$work/world1.png" --min-stddev 0.08 \
    --expect road 0.27,0.27,0.29 0.08 0.05 \
    --expect vehicle 0.60,0.15,0.85 0.2 0.003 \
    --expect ground 0.20,0.42,0.16 0.12 0.05 \
    --expect sky 0.55,0.72,0.92 0.15 0.05

# High quality's edge filter smooths stair steps and leaves flat areas as drawn.
xvfb "$smoke" edges

# The same track at low and high quality: each level's own shading draws the same world.
for quality in 1 3; do
    xvfb "$smoke" scene showcase:1 2 "$work/world1-q$quality.png" "$work/w1q$quality" "$quality"
    "$smoke" check "$work/world1-q$quality.png" --min-stddev 0.08 \
        --expect road 0.27,0.27,0.29 0.08 0.05 \
        --expect vehicle 0.60,0.15,0.85 0.2 0.003 \
        --expect ground 0.20,0.42,0.16 0.12 0.05 \
        --expect sky 0.55,0.72,0.92 0.15 0.05
done

xvfb "$smoke" scene showcase:3 2 "$work/world3.png" "$work/w3"
# World 3 (snow): the pale ice road and snowfields replace asphalt and grass.
"$smoke" check "$work/world3.png" --min-stddev 0.05 \
    --expect snow 0.85,0.89,0.95 0.12 0.10 \
    --expect vehicle 0.60,0.15,0.85 0.2 0.003
if "$smoke" check "$work/world3.png" --expect grass 0.20,0.42,0.16 0.08 0.02 >/dev/null; then
    echo "world 3 still shows world 1's grass"
    exit 1
fi
# The mouse is the player's finger: it must press the UI (the help page's button) and hold
# the on-screen gas pedal, which then shows lit.
if command -v xdotool >/dev/null 2>&1; then
    xvfb "$(dirname "$0")/mouse_drive.sh" "$stuntway" "$work/mouse" "$work/mouse.png" \
        >"$work/mouse.out" 2>"$work/mouse.err" || { cat "$work/mouse.err"; exit 1; }
    "$smoke" check "$work/mouse.png" --min-stddev 0.05 \
        --expect lit-gas-pedal 0.83,0.80,0.38 0.08 0.005 \
        --expect ground 0.20,0.42,0.16 0.15 0.03
    # The menu with the mouse: PLAY on the home page leads into level 1.
    xvfb "$(dirname "$0")/menu_mouse.sh" "$stuntway" "$work/menu" "$work/menu.png" \
        "$work/menu-level.png" >"$work/menu.out" 2>"$work/menu.err" || {
        cat "$work/menu.err"; exit 1; }
    # The home page: the green PLAY button over the road.
    "$smoke" check "$work/menu.png" --min-stddev 0.05 \
        --expect play-button 0.18,0.62,0.30 0.06 0.03
    # Level 1 of World01: its green ground; PLAY is gone.
    "$smoke" check "$work/menu-level.png" --min-stddev 0.05 \
        --expect ground 0.20,0.42,0.16 0.15 0.03
    if "$smoke" check "$work/menu-level.png" --expect play-button 0.18,0.62,0.30 0.03 0.03 >/dev/null; then
        echo "the menu's PLAY did not lead into the level"
        exit 1
    fi
else
    echo "mouse checks skipped: xdotool is not installed"
fi
echo "desktop smoke test passed"
