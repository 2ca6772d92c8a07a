# Set-up shared by the windowed checks, sourced after the check has read its arguments:
#   source session.sh "CHECK NAME" SDL_AUDIO_DRIVER
# Skips the check (exit 77, CTest's skip code) where Xvfb is missing, makes a scratch
# folder `$work` removed on exit, selects Mesa's software GL and the given SDL audio
# driver, and defines `xvfb` to run a command in a 1280x720 virtual screen.
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "$1 skipped: xvfb-run is not installed (scripts/install-deps installs xvfb)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=$2
xvfb() { xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }
