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
