#!/usr/bin/env bash
# `ads simulate` prints its report for the embedded remote configuration and for another
# rule set; the two must differ where their rules do.
# Usage: ads-simulate.sh STUNTWAY RULES_FILE
set -euo pipefail
binary=$1
rules=$2
embedded=$("$binary" ads simulate --sessions 5)
own=$("$binary" ads simulate --sessions 5 --remote-file "$rules")
for report in "$embedded" "$own"; do
    for want in "page              visits  banner shown" '"adsPerMinute"' '"Lvl_Win"' '"rewardedOffers"'; do
        if ! grep -qF -- "$want" <<<"$report"; then
            echo "ads simulate: no \"$want\" in the report" >&2
            exit 1
        fi
    done
done
shown() { sed -n 's/^interstitials \([0-9]*\),.*/\1/p' <<<"$1"; }
if [[ "$(shown "$embedded")" == "$(shown "$own")" ]]; then
    echo "ads simulate: both rule sets showed $(shown "$own") interstitials" >&2
    exit 1
fi
if "$binary" ads simulate --sessions 1 --remote-file /dev/null 2>/dev/null; then
    echo "ads simulate: an empty remote document was accepted" >&2
    exit 1
fi
echo "ads simulate: embedded $(shown "$embedded") interstitials, own $(shown "$own")"
