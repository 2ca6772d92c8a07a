#!/usr/bin/env bash
# Runs the menu benchmark (load time headless and in a window, the menu's frame time) under
# Xvfb with Mesa's software renderer (llvmpipe).
#   bench/menu.sh [BUILD_DIR] [QUALITY]   (defaults: build/release, 2 = medium)
set -euo pipefail
build=${1:-build/release}
quality=${2:-2}
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "menu bench: xvfb-run is missing (scripts/install-deps installs xvfb)" >&2
    exit 1
fi
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
exec xvfb-run -a -s "-screen 0 1280x720x24" "$build/bench/menu_bench" "$quality"
