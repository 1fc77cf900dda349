#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cold start of the windowed game against an empty SDL window, in one run: milliseconds
# from starting the process to its first presented frame, for
#   - the empty SDL program (build/paw_empty_sdl: video, a window, SDL's software
#     renderer, one cleared frame): the baseline;
#   - the game's first splash frame with a warm sprite cache (a later run);
#   - the game's first splash frame with an empty sprite cache (a new machine's first
#     run: every sprite rasterised from its SVG);
#   - the main menu's first frame through the splash (which holds it for its 4 s) and
#     with --launch MAINMENU, warm.
# Each figure is the minimum, median and maximum of RUNS runs (default 7), every kind
# in turn within each run, each a fresh process with the policy already accepted; the
# ratios are of the medians. Needs an X display; starts Xvfb when there is none.
# Usage: bench/cold_start.sh [path/to/pawclinic]   (paw_empty_sdl is looked for beside it)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build/pawclinic}"
empty="$(dirname "$bin")/paw_empty_sdl"
runs="${RUNS:-7}"
# shellcheck source=bench/support/display.sh
source "$here/bench/support/display.sh"
window_bench 96
[[ -x "$empty" ]] || { echo "no $empty (build the paw_empty_sdl target)" >&2; exit 1; }

# A store whose policy and consent were accepted (a later run), and a warm sprite cache.
printf '{"at": 0.5, "pointer": "down", "x": 230, "y": -190}\n{"at": 0.55, "pointer": "up", "x": 230, "y": -190}\n' > "$work/accept.jsonl"
"$bin" --headless --store "$work/seed.db" --script "$work/accept.jsonl" --seconds 1 >/dev/null 2>&1
XDG_CACHE_HOME="$work/warm" "$bin" --store "$work/warm.db" --seconds 6 >/dev/null 2>&1

now_ms() { date +%s.%N | awk '{printf "%.1f", $1 * 1000}'; }
for i in $(seq "$runs"); do
    for mode in empty warm cold plain launch; do
        cp "$work/seed.db" "$work/$mode$i.db"
        cmd=("$bin" --store "$work/$mode$i.db" --seconds 1)
        cache="$work/warm"
        case $mode in
            empty) cmd=("$empty") ;;
            cold) cache="$work/cold$i" ;;
            plain) cmd=("$bin" --store "$work/$mode$i.db" --seconds 5) ;;
            launch) cmd+=(--launch MAINMENU) ;;
        esac
        start=$(now_ms)
        XDG_CACHE_HOME="$cache" PAW_FRAME_TIMES="$work/$mode$i.frames" "${cmd[@]}" >/dev/null 2>&1
        echo "$start" > "$work/$mode$i.start"
    done
done

python3 - "$work" "$runs" <<'PY'
import json, statistics, sys
work, runs = sys.argv[1], int(sys.argv[2])
names = {
    "empty": "empty SDL window, first frame",
    "warm": "first splash frame, warm sprite cache",
    "cold": "first splash frame, empty sprite cache",
    "plain": "first menu frame (through the splash)",
    "launch": "first menu frame (--launch MAINMENU)",
}
figures = {k: [] for k in names}
for i in range(1, runs + 1):
    for mode in names:
        start = float(open(f"{work}/{mode}{i}.start").read())
        frames = [json.loads(l) for l in open(f"{work}/{mode}{i}.frames")]
        frame = frames[0] if mode in ("empty", "warm", "cold") else next(f for f in frames if f["screen"] == "MAINMENU")
        figures[mode].append(frame["epochMs"] - start)
for mode, name in names.items():
    v = figures[mode]
    print(f"{name:40s} min {min(v):7.0f} ms   median {statistics.median(v):7.0f} ms   max {max(v):7.0f} ms")
base = statistics.median(figures["empty"])
for mode in ("warm", "cold"):
    print(f"ratio to the empty window, {names[mode]}: {statistics.median(figures[mode]) / base:.2f}")
PY
