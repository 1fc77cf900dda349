# SPDX-License-Identifier: MIT
# Sourced by the windowed benchmarks. need_display N: with no X display, starts Xvfb
# on display :N (its pid in $xvfb, for the caller to kill at exit) and points DISPLAY
# at it.
xvfb=""
need_display() {
    [[ -n "${DISPLAY:-}" ]] && return 0
    Xvfb ":$1" -screen 0 1280x720x24 >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=":$1"
    sleep 1
}

# window_bench N: what every windowed benchmark starts with: a scratch folder in $work, a
# display (Xvfb on :N when there is none), no sound device unless one is asked for, the
# window's own settings (desktop.json) fresh in the scratch folder rather than the user's
# (full screen, mute or a language kept from play would change what is measured), and at
# exit the game still running ($game, if set), Xvfb and the scratch folder gone.
window_bench() {
    work="$(mktemp -d)"
    trap '[[ -n "${game:-}" ]] && kill "$game" 2>/dev/null; [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
    need_display "$1"
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    export XDG_CONFIG_HOME="$work/config"
}
