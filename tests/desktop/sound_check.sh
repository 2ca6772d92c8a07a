#!/usr/bin/env bash
# Sound check without a sound card: the game runs in a real window under Xvfb with SDL's
# disk audio driver, which writes the mixed output to a file at the pace a card would take
# it. A level driven by the autopilot (its music, the engine's hum, coin pick-ups) must come
# out as sound, not silence, broken samples or clipping.
#   sound_check.sh STUNTWAY DESKTOP_SMOKE
set -euo pipefail
stuntway=$1
smoke=$2

source "$(dirname "$0")/session.sh" "sound check" disk

# The output format the front end asks SDL for: 48 kHz stereo, 32-bit float.
listen() { "$smoke" listen "$1" 48000 2 --skip "$2" --min-rms 0.01; }

# The window closes mid-level, so play reports the run as unfinished: its result line, not
# its exit status, tells that the game ran.
SDL_DISKAUDIOFILE="$work/level.raw" xvfb "$stuntway" --data-dir "$work/level" --window 640x360 \
    --exit-after 8 play --level 1 --autopilot >"$work/level.out" 2>"$work/level.err" || true
if ! grep -q "^result level=1" "$work/level.out"; then
    echo "the level did not run"; cat "$work/level.out" "$work/level.err"; exit 1
fi
if [ ! -s "$work/level.raw" ]; then
    if grep -q "no sound" "$work/level.err"; then
        echo "sound check skipped: SDL has no disk audio driver here"
        grep "no sound" "$work/level.err"
        exit 77
    fi
    echo "the disk audio driver wrote nothing"; cat "$work/level.err"; exit 1
fi
# The first seconds load the level.
listen "$work/level.raw" 3
echo "sound check passed"
