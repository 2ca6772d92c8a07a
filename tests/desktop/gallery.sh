#!/usr/bin/env bash
# The look of the game after a change: real windows under Xvfb with Mesa's software
# renderer, one shot per row of the table below, gathered with an index page into OUT_DIR
# (CTest makes it build/gallery/). Each shot must pass simple checks that catch real
# faults: not blank, the vehicle's paint where the follow camera puts it, and no large
# pure-black patch (what a runaway shadow or a missing texture leaves).
#   gallery.sh STUNTWAY DESKTOP_SMOKE OUT_DIR
set -euo pipefail
stuntway=$1
smoke=$2
out=$3

source "$(dirname "$0")/session.sh" "screenshot gallery" dummy

mkdir -p "$out"
rm -f "$out"/*.png "$out"/index.html

# name | level | vehicle | seconds into the run | a colour of the car unlike the world's
# (the 4x4's green is too near the grass: its cream cabin; under a world's tinted light, the
# tail lamps, which glow the same in every light) | where the car must show
# (X0,Y0,X1,Y1 in shares of the picture) | caption
shots=(
  "start|1|0|2.6|0.80,0.10,0.08|0.3,0.5,0.7,1.0|World 1, level 1: the red hatchback after the start, coins down the road, the gates ahead"
  "racer|1|1|9.5|0.96,0.74,0.06|0.3,0.5,0.7,1.0|World 1, level 1: the yellow racer with its wing, the road ahead to the hills"
  "jump|2|1|5|0.96,0.74,0.06|0,0,1,1|World 1, level 2: the jump camera beside the racer as it reaches the gap"
  "trekker|3|2|7|0.86,0.82,0.68|0.3,0.5,0.7,1.0|World 1, level 3: the green 4x4 on the track"
  "bridge|4|2|11.5|0.86,0.82,0.68|0.3,0.5,0.7,1.0|World 1, level 4: the 4x4 on the tilting bridge deck"
  "desert|11|2|4|0.90,0.05,0.04|0.3,0.5,0.7,1.0|World 2 (desert), level 11: the 4x4 on the sandstone road, mesas, cacti and dunes"
  "snow|21|0|4|0.90,0.05,0.04|0.3,0.5,0.7,1.0|World 3 (snow), level 21: the hatchback on the ice road, snowy pines, grey hills"
  "scifi|31|1|4|0.90,0.05,0.04|0.3,0.5,0.7,1.0|World 4 (sci-fi), level 31: the racer on the neon road between the towers"
  "lava|41|2|4|0.90,0.05,0.04|0.3,0.5,0.7,1.0|World 5 (lava), level 41: the 4x4 on the cracked lava road under a red sky"
)

captions=()
failed=0
for row in "${shots[@]}"; do
    IFS='|' read -r name level vehicle seconds paint region caption <<<"$row"
    shot="$out/$name.png"
    xvfb "$stuntway" play --level "$level" --vehicle "$vehicle" --autopilot \
        --data-dir "$work/$name" --window 1280x720 --screenshot-at "$seconds" "$shot" \
        --exit-after "$(awk "BEGIN { print $seconds + 0.2 }")" >"$work/$name.out" 2>"$work/$name.err" || true
    if [ ! -s "$shot" ]; then
        echo "gallery: $name: no screenshot"; cat "$work/$name.err"; failed=1; continue
    fi
    checks=(--min-stddev 0.05 --reject black 0,0,0 0.05 0.08)
    # The follow camera holds the car in the middle of the lower half; other cameras
    # anywhere in the picture, smaller.
    if [ "$region" = "0,0,1,1" ]; then
        checks+=(--expect car "$paint" 0.16 0.001)
    elif [ "$paint" = "0.90,0.05,0.04" ]; then
        checks+=(--expect car-lamps "$paint" 0.12 0.001 --within "$region")
    else
        checks+=(--expect car "$paint" 0.16 0.01 --within "$region")
    fi
    "$smoke" check "$shot" "${checks[@]}" || failed=1
    captions+=("$name|$caption")
done

{
    echo '<!doctype html><meta charset="utf-8"><title>Stuntway gallery</title>'
    echo '<style>body{font:15px sans-serif;background:#1b1e24;color:#eee;margin:24px}'
    echo 'figure{display:inline-block;margin:0 16px 24px 0;width:640px}'
    echo 'img{width:640px;border-radius:6px}</style><h1>Stuntway gallery</h1>'
    echo "<p>$(date -u '+%Y-%m-%d %H:%M UTC'), 1280&times;720, Mesa llvmpipe, medium quality.</p>"
    for entry in "${captions[@]}"; do
        echo "<figure><img src=\"${entry%%|*}.png\"><figcaption>${entry#*|}</figcaption></figure>"
    done
} >"$out/index.html"
echo "gallery: $out/index.html"
exit $failed
