#!/usr/bin/env bash
# A level played straight from the command line runs with the persistent services: the
# ad network starts, the level reports its pages and sends its win event, and the boot's
# hand-off never pulls the menu over the level.
# Usage: play-services.sh STUNTWAY
set -euo pipefail
binary=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$binary" play --level 1 --autopilot --headless --trace --data-dir "$data" > "$data/trace.txt"
for want in " ad init" " analytics LevelWin_1 Success=" "result level=1 outcome=complete"; do
    if ! grep -qF -- "$want" "$data/trace.txt"; then
        echo "play: no \"$want\" in the trace" >&2
        exit 1
    fi
done
# The menu may lead into the level; it must not come back over it.
if sed -n '/scene-loaded World01/,$p' "$data/trace.txt" | grep -q "scene-loaded Scn_Menu_Updated"; then
    echo "play: the menu was loaded over the level" >&2
    exit 1
fi
echo "play: services up, win reported"
