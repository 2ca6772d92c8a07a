#!/usr/bin/env bash
# Plays one level with the autopilot on a fresh data directory and checks that it ends
# complete; after level 1 the stored balance must be 100 (the level's coins) plus the
# coins picked up on the way. An error in the log fails the run.
# Usage: play-level.sh STUNTWAY LEVEL
set -euo pipefail
binary=$1
level=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
line=$("$binary" --data-dir "$data" play --level "$level" --vehicle 0 --autopilot --headless \
  2>"$data/err.txt" | tail -n 1)
cat "$data/err.txt" >&2
echo "$line"
if grep -F '[error]' "$data/err.txt"; then
    echo "the run logged an error" >&2
    exit 1
fi
[[ $line =~ ^result\ level=$level\ outcome=complete\ time=[0-9]+\.[0-9]{2}\ coins=([0-9]+)\ balance=([0-9]+)$ ]] || {
    echo "expected a complete run of level $level" >&2
    exit 1
}
coins=${BASH_REMATCH[1]}
balance=${BASH_REMATCH[2]}
stored=$("$binary" --data-dir "$data" prefs get TotalCoins | tr -dc '0-9')
if [[ $stored != "$balance" ]]; then
    echo "the result line says balance=$balance but the store holds $stored" >&2
    exit 1
fi
if [[ $level == 1 && $stored != $((100 + coins)) ]]; then
    echo "after level 1 the balance should be 100 + $coins, found $stored" >&2
    exit 1
fi
