#!/usr/bin/env bash
# Plays tests/e2e/ad_session.steps with the trace on and checks the run's ad traffic:
# each expected line must appear, in this order.
# Usage: ad-session.sh STUNTWAY STEPS
set -euo pipefail
binary=$1
steps=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$binary" --headless --remote none --data-dir "$data" --script "$steps" --trace > "$data/trace.txt"
expected=(
    "ad init"
    "ad load-interstitial"
    "ad load-banner bottom"
    "ad event banner-loaded"
    "ad show-rewarded"
    "ad event rewarded DefaultRewardedVideo"
    "ad event rewarded-closed"
    "analytics LevelWin_1 Success="
    "ad display-banner"
    "analytics Success_2XLCCoins OnrewardSuccess=Level_1"
    "ad hide-banner"
    "ad display-banner"
    "ad show-interstitial"
    "analytics Interstitial_Show ="
    "analytics LevelWin_2 Success="
    "ad event interstitial-closed"
)
line=0
for want in "${expected[@]}"; do
    found=$(tail -n +"$((line + 1))" "$data/trace.txt" | grep -n -m1 -F -- " $want" | cut -d: -f1 || true)
    if [[ -z "$found" ]]; then
        echo "ad session: expected \"$want\" after trace line $line, not found" >&2
        grep ' ad \| analytics ' "$data/trace.txt" | grep -v 'log info' >&2 || true
        exit 1
    fi
    line=$((line + found))
done
# Level 1's double-coins video spares its win interstitial: one interstitial in the run.
shown=$(grep -c ' ad show-interstitial$' "$data/trace.txt" || true)
if [[ "$shown" != 1 ]]; then
    echo "ad session: expected 1 interstitial shown, found $shown" >&2
    exit 1
fi
echo "ad session: ${#expected[@]} ad lines in order, 1 interstitial"
