#!/usr/bin/env bash
# The garage end to end: a script on a fresh store buys the racer in the menu and plays
# level 1 with it; then the play command on the same store finds the racer selected and
# its result line names the racer's run.
# Usage: garage-buy.sh STUNTWAY
set -euo pipefail
binary=$1
here=$(dirname "$0")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$binary" --headless --data-dir "$data" --script "$here/garage_buy.flow"
line=$("$binary" --data-dir "$data" play --level 1 --autopilot --headless | tail -n 1)
echo "$line"
[[ $line =~ ^result\ level=1\ outcome=complete\ .*\ vehicle=1$ ]] || {
    echo "expected a complete run of level 1 with vehicle 1 (the racer)" >&2
    exit 1
}
