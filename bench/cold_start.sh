#!/usr/bin/env bash
# Cold start of the windowed game: milliseconds from starting the process to the first
# drawn splash frame, to the main menu's first frame (the splash holds the game scene
# back for its 4 s), and to the first frame of a --launch MAINMENU start. Each figure is
# the minimum, median and maximum of RUNS runs (default 5), each a fresh process with
# the policy already accepted. Needs an X display; starts Xvfb when there is none.
# Usage: bench/cold_start.sh [path/to/pawclinic]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build/pawclinic}"
runs="${RUNS:-5}"
work="$(mktemp -d)"
# shellcheck source=bench/support/display.sh
source "$here/bench/support/display.sh"
cleanup() {
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
need_display 96
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# A store whose policy and consent were accepted (a later run).
printf '{"at": 0.5, "pointer": "down", "x": 230, "y": -190}\n{"at": 0.55, "pointer": "up", "x": 230, "y": -190}\n' > "$work/accept.jsonl"
"$bin" --headless --store "$work/seed.db" --script "$work/accept.jsonl" --seconds 1 >/dev/null 2>&1

now_ms() { date +%s.%N | awk '{printf "%.1f", $1 * 1000}'; }
for i in $(seq "$runs"); do
    for mode in plain launch; do
        cp "$work/seed.db" "$work/$mode$i.db"
        extra=()
        [[ $mode == launch ]] && extra=(--launch MAINMENU)
        seconds=5
        [[ $mode == launch ]] && seconds=1
        start=$(now_ms)
        PAW_FRAME_TIMES="$work/$mode$i.frames" "$bin" --store "$work/$mode$i.db" --seconds "$seconds" "${extra[@]}" >/dev/null 2>&1
        echo "$start" > "$work/$mode$i.start"
    done
done

python3 - "$work" "$runs" <<'PY'
import json, statistics, sys
work, runs = sys.argv[1], int(sys.argv[2])
figures = {"first splash frame": [], "first menu frame (through the splash)": [], "first menu frame (--launch MAINMENU)": []}
for i in range(1, runs + 1):
    for mode in ("plain", "launch"):
        start = float(open(f"{work}/{mode}{i}.start").read())
        frames = [json.loads(l) for l in open(f"{work}/{mode}{i}.frames")]
        first_menu = next(f for f in frames if f["screen"] == "MAINMENU")
        if mode == "plain":
            figures["first splash frame"].append(frames[0]["epochMs"] - start)
            figures["first menu frame (through the splash)"].append(first_menu["epochMs"] - start)
        else:
            figures["first menu frame (--launch MAINMENU)"].append(first_menu["epochMs"] - start)
for name, values in figures.items():
    print(f"{name:40s} min {min(values):7.0f} ms   median {statistics.median(values):7.0f} ms   max {max(values):7.0f} ms")
PY
