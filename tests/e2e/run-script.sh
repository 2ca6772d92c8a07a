#!/usr/bin/env bash
# Runs one automation script against the real binary in a fresh data directory.
# Usage: run-script.sh STUNTWAY SCRIPT [extra stuntway options]
# A line "# args: ..." in the script adds options for its run (e.g. --remote none).
set -euo pipefail
binary=$1
script=$2
shift 2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
extra=$(sed -n 's/^# args: //p' "$script" | head -n 1)
# shellcheck disable=SC2086  # the args line is a list of words
"$binary" --headless --data-dir "$data" --script "$script" $extra "$@"
