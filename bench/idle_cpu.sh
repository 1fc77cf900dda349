#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Idle cost of the windowed game: CPU seconds per minute while the main menu sits in a
# 1280x720 window and nobody touches it, against the empty SDL program presenting a
# cleared frame at 60 frames a second in the same size of window (build/paw_empty_sdl
# --seconds N), in turn in every run. Each process runs SECONDS (default 20) plus a
# start-up margin; its user and system CPU time is read from /proc at the start and
# the end of the still stretch, so start-up is not counted. Prints the median of RUNS
# runs (default 3) of each, the ratio, and the game's share of one core. Needs an X
# display; starts Xvfb when there is none.
# Usage: bench/idle_cpu.sh [path/to/pawclinic]   (paw_empty_sdl is looked for beside it)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build/pawclinic}"
empty="$(dirname "$bin")/paw_empty_sdl"
# shellcheck source=bench/support/display.sh
source "$here/bench/support/display.sh"
window_bench 95
[[ -x "$empty" ]] || { echo "no $empty (build the paw_empty_sdl target)" >&2; exit 1; }

# A store in which the consent was given ("I agree" on the menu's first start), so the
# menu shows no popup: a returning player's menu.
printf '{"at": 3.0, "pointer": "down", "x": 0, "y": -168}\n{"at": 3.05, "pointer": "up", "x": 0, "y": -168}\n' > "$work/accept.jsonl"
"$bin" --headless --launch MAINMENU --store "$work/seed.db" --script "$work/accept.jsonl" --seconds 4 >/dev/null 2>&1

python3 - "$bin" "$empty" "$work" "${SECONDS_STILL:-20}" "${RUNS:-3}" <<'PY'
import os, shutil, statistics, subprocess, sys, time
game, empty, work, still, runs = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4]), int(sys.argv[5])
margin = 4.0  # start-up and the menu's entrance
tick = os.sysconf("SC_CLK_TCK")

def cpu(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick  # utime + stime

def measure(cmd):
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(margin)
    c0, t0 = cpu(p.pid), time.monotonic()
    time.sleep(still)
    c1, t1 = cpu(p.pid), time.monotonic()
    p.wait()
    return (c1 - c0) / (t1 - t0) * 60

g, e = [], []
total = margin + still + 1
for i in range(runs):
    shutil.copy(f"{work}/seed.db", f"{work}/s{i}.db")
    e.append(measure([empty, "--seconds", str(total)]))
    g.append(measure([game, "--store", f"{work}/s{i}.db", "--launch", "MAINMENU", "--seconds", str(total)]))
gm, em = statistics.median(g), statistics.median(e)
print(f"still main menu, 1280x720 window:  {gm:6.2f} CPU s per minute (median of {runs}; {gm / 60 * 100:.1f}% of one core)")
print(f"empty SDL window at 60 fps:        {em:6.2f} CPU s per minute (median of {runs}; {em / 60 * 100:.1f}% of one core)")
print(f"ratio: {gm / em:.2f}")
PY
