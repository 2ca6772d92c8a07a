#!/usr/bin/env bash
# Runs one automation script against the real binary in a fresh data directory.
# Usage: run-script.sh STUNTWAY SCRIPT [extra stuntway options]
set -euo pipefail
binary=$1
script=$2
shift 2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$binary" --headless --data-dir "$data" --script "$script" "$@"
