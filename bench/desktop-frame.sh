#!/usr/bin/env bash
# Runs the desktop frame benchmark (World01 level 1 by the autopilot) under Xvfb with Mesa's
# software renderer (llvmpipe).
#   bench/desktop-frame.sh [BUILD_DIR] [QUALITY] [SCREENSHOT.png]
#   (defaults: build/release, 2 = medium, no screenshot)
set -euo pipefail
build=${1:-build/release}
quality=${2:-2}
shot=${3:-}
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "desktop-frame: xvfb-run is missing (scripts/install-deps installs xvfb)" >&2
    exit 1
fi
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
exec xvfb-run -a -s "-screen 0 1280x720x24" "$build/bench/desktop_frame_bench" "$quality" $shot
