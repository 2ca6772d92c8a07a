#!/usr/bin/env bash
# The keyboard smoke test: level 1 played in a window under Xvfb with xdotool's keys alone
# (see keyboard_play.sh), each page checked on a screenshot. Skipped where Xvfb or xdotool
# is missing.
#   keyboard_check.sh STUNTWAY DESKTOP_SMOKE
set -euo pipefail
stuntway=$1
smoke=$2

source "$(dirname "$0")/session.sh" "keyboard smoke test" dummy
if ! command -v xdotool >/dev/null 2>&1; then
    echo "keyboard smoke test skipped: xdotool is not installed (scripts/install-deps installs it)"
    exit 77
fi
xvfb "$(dirname "$0")/keyboard_play.sh" "$stuntway" "$smoke" "$work"
