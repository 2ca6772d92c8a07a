#!/usr/bin/env bash
# Runs one automation script against the real binary in a fresh data directory.
# Usage: run-script.sh STUNTWAY SCRIPT [extra stuntway options]
# A line "# args: ..." in the script adds options for its run (e.g. --remote none).
# The run fails on any "[error]" line it prints unless a line "# expect-error TEXT" in the
# script names a text that error contains; each such TEXT must then turn up at least once.
set -euo pipefail
binary=$1
script=$2
shift 2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
extra=$(sed -n 's/^# args: //p' "$script" | head -n 1)
# shellcheck disable=SC2086  # the args line is a list of words
"$binary" --headless --data-dir "$data" --script "$script" $extra "$@" 2>&1 | tee "$data/out.txt"
status=${PIPESTATUS[0]}
[[ $status == 0 ]] || exit "$status"
mapfile -t expected < <(sed -n 's/^# expect-error //p' "$script")
failed=0
while IFS= read -r line; do
    ok=0
    for text in "${expected[@]}"; do [[ $line == *"$text"* ]] && ok=1; done
    if [[ $ok == 0 ]]; then
        echo "unexpected error in the run: $line" >&2
        failed=1
    fi
done < <(grep -F '[error]' "$data/out.txt" || true)
for text in "${expected[@]}"; do
    if ! grep -F '[error]' "$data/out.txt" | grep -qF -- "$text"; then
        echo "expected an error containing \"$text\", but none was printed" >&2
        failed=1
    fi
done
exit "$failed"
