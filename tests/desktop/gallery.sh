#!/usr/bin/env bash
# The look of the game after a change: real windows under Xvfb with Mesa's software
# renderer, gathered with an index page into OUT_DIR (CTest makes it build/gallery/).
# Every shot must pass simple checks that catch real faults: not blank, no large
# pure-black patch (what a runaway shadow or a missing texture leaves), and what the shot
# is of where it must show: the vehicle's paint where the camera puts it, a page's panel.
#   gallery.sh STUNTWAY DESKTOP_SMOKE OUT_DIR
set -euo pipefail
stuntway=$1
smoke=$2
out=$3

source "$(dirname "$0")/session.sh" "screenshot gallery" dummy

mkdir -p "$out"
rm -f "$out"/*.png "$out"/index.html

captions=()
failed=0
# check NAME CAPTION CHECK-ARGS...: the shot's checks, and its place in the index.
check() {
    local name=$1 caption=$2
    shift 2
    if [ ! -s "$out/$name.png" ]; then
        echo "gallery: $name: no screenshot"; failed=1; return
    fi
    "$smoke" check "$out/$name.png" --min-stddev 0.05 --reject black 0,0,0 0.05 0.08 "$@" ||
        failed=1
    captions+=("$name|$caption")
}
# The follow camera holds the car in the middle of the lower half.
behind="0.3,0.5,0.7,1.0"
# The garage's stand: the car above the turntable, which is orange itself.
stand="0.3,0.2,0.7,0.4"
# A page: its panel over the middle of the screen.
page=(--expect panel 0.11,0.13,0.20 0.08 0.05 --within 0.15,0.1,0.85,0.9)

# Level runs, one window each. name | level | vehicle | seconds into the run | a colour of
# the car unlike the world's (the 4x4's green is too near the grass: its cream cabin;
# under a world's tinted light, the tail lamps, which glow the same in every light) |
# where the car must show (X0,Y0,X1,Y1 in shares of the picture) | caption. Level 1 stays
# open on its level-complete page after the finish: the same window shoots it.
shots=(
  "start|1|0|2.6|0.80,0.10,0.08|$behind|World 1, level 1: the red hatchback after the start, coins down the road, the gates ahead"
  "racer|1|1|9.5|0.96,0.74,0.06|$behind|World 1, level 1: the yellow racer with its wing, the road ahead to the hills"
  "jump|2|1|5|0.96,0.74,0.06|0,0,1,1|World 1, level 2: the jump camera beside the racer as it reaches the gap"
  "trekker|3|2|7|0.86,0.82,0.68|$behind|World 1, level 3: the green 4x4 on the track"
  "bridge|4|2|11.5|0.86,0.82,0.68|$behind|World 1, level 4: the 4x4 on the tilting bridge deck"
  "desert|11|2|4|0.90,0.05,0.04|$behind|World 2 (desert), level 11: the 4x4 on the sandstone road, mesas and cacti beside it, flat-topped tiers of rock on the horizon"
  "snow|21|0|4|0.90,0.05,0.04|$behind|World 3 (snow), level 21: the hatchback on the ice road, snowy pines, grey hills"
  "scifi|31|1|4|0.90,0.05,0.04|$behind|World 4 (sci-fi), level 31: the racer on the neon road between the towers"
  "lava|41|2|4|0.90,0.05,0.04|$behind|World 5 (lava), level 41: the 4x4 on the cracked lava road under a red sky"
)
complete_at=29  # level 1 ends at about 22 s of frame time, its pages are in by 27 s

for row in "${shots[@]}"; do
    IFS='|' read -r name level vehicle seconds paint region caption <<<"$row"
    extra=()
    end=$(awk "BEGIN { print $seconds + 0.2 }")
    if [ "$name" = start ]; then
        extra=(--screenshot-at "$complete_at" "$out/complete.png")
        end=$(awk "BEGIN { print $complete_at + 0.2 }")
    fi
    xvfb "$stuntway" play --level "$level" --vehicle "$vehicle" --autopilot \
        --data-dir "$work/$name" --window 1280x720 --screenshot-at "$seconds" "$out/$name.png" \
        "${extra[@]}" --exit-after "$end" >"$work/$name.out" 2>"$work/$name.err" || true
    [ -s "$out/$name.png" ] || cat "$work/$name.err"
    if [ "$region" = "0,0,1,1" ]; then
        # Other cameras: anywhere in the picture, smaller.
        check "$name" "$caption" --expect car "$paint" 0.16 0.001
    elif [ "$paint" = "0.90,0.05,0.04" ]; then
        check "$name" "$caption" --expect car-lamps "$paint" 0.12 0.001 --within "$region"
    else
        check "$name" "$caption" --expect car "$paint" 0.16 0.01 --within "$region"
    fi
    if [ "$name" = start ]; then
        check complete "World 1, level 1 finished: the level-complete page with the coins, the level reward and the total counted up, HOME, RETRY and NEXT (focused)" \
            "${page[@]}" --expect next-button 0.18,0.62,0.30 0.15 0.01 --within 0.6,0.65,0.85,0.9
    fi
done

# The menu in one window: the garage with each vehicle on its stand, then the pages.
xvfb "$smoke" menu "$out" "$work/menu" >"$work/menu.out" 2>&1 || { cat "$work/menu.out"; failed=1; }
# The neon ring round the stand's top edge is one smooth ribbon all the way round.
check garage "The garage on a returning player's first visit: the hatchback on the turntable ringed in blue neon, speed and acceleration, IN USE, PLAY, the coin counter" \
    --expect car 0.80,0.10,0.08 0.16 0.01 --within "$stand" \
    --expect neon-ring 0.0,0.0,1.0 0.15 0.03 --within 0.25,0.35,0.75,0.65
# index | a colour of the car (its paint lit by the garage's sky) | how near | what share of
# the stand's part of the picture it must cover | name. The Trekker's green is close to the
# grass behind it, so it is looked for more narrowly; the Monster by its black body, which
# no other car shows this much of.
vehicles=(
  "0|0.80,0.10,0.08|0.2|0.01|the Hatch, red with white stripes"
  "1|0.96,0.74,0.06|0.2|0.01|the Racer, yellow with a black side stripe and wing"
  "2|0.16,0.46,0.22|0.16|0.01|the Trekker, a green and cream 4x4"
  "3|0.96,0.45,0.08|0.2|0.01|the Buggy, orange with a black side stripe"
  "4|0.12,0.30,0.78|0.2|0.01|the Hauler, a blue and white van"
  "5|0.94,0.94,0.92|0.2|0.01|the Rally, white with blue stripes"
  "6|0.45,0.14,0.62|0.2|0.01|the Muscle, purple with black stripes"
  "7|0.10,0.70,0.78|0.2|0.01|the Courier, teal and white"
  "8|0.08,0.08,0.09|0.06|0.05|the Monster, black with an orange side stripe"
  "9|0.72,0.74,0.78|0.2|0.01|the Hyper, silver with a black side stripe"
  "10|0.96,0.80,0.25|0.2|0.01|the special car, gold with teal stripes and rims"
)
for row in "${vehicles[@]}"; do
    IFS='|' read -r index paint near share what <<<"$row"
    check "vehicle-$index" "The garage, vehicle $index: $what" \
        --expect car "$paint" "$near" "$share" --within "$stand"
done
check home "The home page with the daily bonus calendar open over it on a solid panel, the page shaded beneath" "${page[@]}"
check settings "Settings: sound and music switches with their icons, the graphics qualities and the chase views (near, far, high) each with its choice lit, BACK held down (sunk and darker)" "${page[@]}"
check worlds "Choosing a world: the open forest card in focus, the locked worlds greyed with padlocks" "${page[@]}"
check levels "World 1's level map: level 1 open and in focus, the locked levels greyed, empty stars to earn" "${page[@]}"

# The ads over the home page in a window of their own: the banner's panel strip with its
# green INSTALL, the interstitial card's green button, the rewarded video's gold bar and
# the red close button.
xvfb "$smoke" ads "$out" "$work/ads" >"$work/ads.out" 2>&1 || { cat "$work/ads.out"; failed=1; }
check ad-banner "The banner ad along the bottom edge: a rounded panel with the gold AD tag, the house ad's name and a green INSTALL button" \
    --expect panel 0.11,0.13,0.20 0.06 0.3 --within 0.3,0.93,0.7,1.0 \
    --expect install 0.18,0.62,0.30 0.15 0.2 --within 0.85,0.93,1.0,1.0
check ad-card "An interstitial ad: the game dimmed under a rounded card, the AD tag, the house ad's name, a green PLAY IT NOW button and the countdown to its close button" \
    "${page[@]}" --expect play-button 0.18,0.62,0.30 0.15 0.01 --within 0.35,0.4,0.65,0.65
check ad-video "A rewarded video part way: the card with the reward's countdown, the gold progress bar part filled and the red X close button" \
    "${page[@]}" --expect progress 1.0,0.80,0.22 0.15 0.005 --within 0.2,0.6,0.8,0.8 \
    --expect close 0.75,0.20,0.18 0.15 0.04 --within 0.85,0.0,1.0,0.2

{
    echo '<!doctype html><meta charset="utf-8"><title>Stuntway gallery</title>'
    echo '<style>body{font:15px sans-serif;background:#1b1e24;color:#eee;margin:24px}'
    echo 'figure{display:inline-block;margin:0 16px 24px 0;width:640px;vertical-align:top}'
    echo 'img{width:640px;border-radius:6px}</style><h1>Stuntway gallery</h1>'
    echo "<p>$(date -u '+%Y-%m-%d %H:%M UTC'), 1280&times;720, Mesa llvmpipe, medium quality.</p>"
    for entry in "${captions[@]}"; do
        echo "<figure><img src=\"${entry%%|*}.png\"><figcaption>${entry#*|}</figcaption></figure>"
    done
} >"$out/index.html"
echo "gallery: $out/index.html (${#captions[@]} shots)"
exit $failed
