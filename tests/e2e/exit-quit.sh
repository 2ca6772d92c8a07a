#!/usr/bin/env bash
# Quitting through the exit page's Yes: the run ends cleanly (exit 0, the rest of the
# script skipped), the store is closed and readable at once by another program, and the
# week of reminders the start scheduled is there for `notifications list`.
# Usage: exit-quit.sh STUNTWAY FLOW
set -euo pipefail
binary=$1
flow=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$binary" --headless --trace --network off --data-dir "$data" --script "$flow" > "$data/trace.txt"
for want in "host moveTaskToBack true" "host finish" \
    "share Stuntway: All New Exciting Game\\nhttps://play.google.com/store/apps/details?id=com.stuntway.game" \
    "analytics NativeShare Success="; do
    if ! grep -qF -- "$want" "$data/trace.txt"; then
        echo "exit: no \"$want\" in the trace" >&2
        exit 1
    fi
done
if grep -q "\[error\]" "$data/trace.txt"; then
    echo "exit: errors in the run:" >&2
    grep "\[error\]" "$data/trace.txt" >&2
    exit 1
fi
# The store was closed on the way out: no rollback journal of an open transaction left
# behind, and its values are there for another program at once. (The WAL beside the file
# stays by design: the store flushes it at close rather than copying it back.)
if [[ -e "$data/prefs.db-journal" ]]; then
    echo "exit: the preference store was left open" >&2
    exit 1
fi
"$binary" prefs get BonusTakenB --data-dir "$data" | grep -qx true
reminders=$("$binary" notifications list --data-dir "$data")
count=$(grep -c "Stuntway: " <<< "$reminders" || true)
if [[ $count != 7 ]]; then
    echo "exit: expected 7 pending reminders, found $count:" >&2
    echo "$reminders" >&2
    exit 1
fi
echo "exit: quit cleanly; store closed; 7 reminders pending"
