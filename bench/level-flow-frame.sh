#!/usr/bin/env bash
# Runs the level-flow frame benchmark (World01 level 1 by the autopilot through its finish
# pages) under Xvfb with Mesa's software renderer (llvmpipe).
#   bench/level-flow-frame.sh [BUILD_DIR] [QUALITY]   (defaults: build/release, 2 = medium)
set -euo pipefail
build=${1:-build/release}
quality=${2:-2}
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "level-flow-frame: xvfb-run is missing (scripts/install-deps installs xvfb)" >&2
    exit 1
fi
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
exec xvfb-run -a -s "-screen 0 1280x720x24" "$build/bench/level_flow_frame_bench" "$quality"
