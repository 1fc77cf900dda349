#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Idle cost of the windowed game: CPU seconds per minute while the main menu sits in a
# 1280x720 window and nobody touches it, against the empty SDL program presenting a
# cleared frame at 60 frames a second in the same size of window (build/paw_empty_sdl
# --seconds N), in turn in every run. Each process runs SECONDS_STILL (default 20) plus
# a start-up margin; its user and system CPU time is read from /proc at the start and
# the end of the still stretch, so start-up is not counted. Then the same menu in the
# background: its window unmapped (what SDL reports as hidden, as a minimised window
# is) and, mapped again, its focus taken away (given to the root window), each
# measured once it has gone to the background. Prints the median of RUNS runs
# (default 3) of each, the ratios to the empty window, and the shares of one core.
# BACKGROUND=0 measures the foreground only. Needs an X display and xdotool; starts
# Xvfb when there is no display.
# Usage: bench/idle_cpu.sh [path/to/pawclinic]   (paw_empty_sdl is looked for beside it)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build/pawclinic}"
empty="$(dirname "$bin")/paw_empty_sdl"
# shellcheck source=bench/support/display.sh
source "$here/bench/support/display.sh"
window_bench 95
[[ -x "$empty" ]] || { echo "no $empty (build the paw_empty_sdl target)" >&2; exit 1; }
background="${BACKGROUND:-1}"
[[ "$background" == 0 ]] || command -v xdotool >/dev/null || { echo "no xdotool (scripts/install-deps.sh installs it)" >&2; exit 1; }

# A store in which the policy was accepted on the splash and the consent given ("I agree"
# over the menu), so a start goes from the splash to the plain menu with no popup: a
# returning player's menu. (--launch MAINMENU would open the mode chooser instead.)
printf '%s\n' '{"at": 0.5, "pointer": "down", "x": 230, "y": -190}' '{"at": 0.55, "pointer": "up", "x": 230, "y": -190}' \
    '{"at": 7.5, "pointer": "down", "x": 0, "y": -168}' '{"at": 7.55, "pointer": "up", "x": 0, "y": -168}' > "$work/accept.jsonl"
"$bin" --headless --store "$work/seed.db" --script "$work/accept.jsonl" --seconds 8 >/dev/null 2>&1 ||
    { echo "$bin could not start headless (content that does not match the binary?)" >&2; exit 1; }

python3 - "$bin" "$empty" "$work" "${SECONDS_STILL:-20}" "${RUNS:-3}" "$background" <<'PY'
import os, shutil, statistics, subprocess, sys, time
game, empty, work, still, runs = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4]), int(sys.argv[5])
background = sys.argv[6] != "0"
margin = 9.0  # start-up, the splash's 4 s and the menu's entrance
settle = 1.0  # from a window event to the game being in the background
tick = os.sysconf("SC_CLK_TCK")

def cpu(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick  # utime + stime

def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout.split()

def unmap(pid):
    for window in xdotool("search", "--pid", str(pid)):
        xdotool("windowunmap", "--sync", window)

def unfocus(pid):
    for window in xdotool("search", "--pid", str(pid)):
        xdotool("windowfocus", "--sync", window)
    time.sleep(0.2)
    root = xdotool("search", "--maxdepth", "0", "--name", "")[0]
    xdotool("windowfocus", root)

def measure(cmd, action=None):
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(margin)
        if action:
            action(p.pid)
            time.sleep(settle)
        c0, t0 = cpu(p.pid), time.monotonic()
        time.sleep(still)
        c1, t1 = cpu(p.pid), time.monotonic()
    finally:
        # The game's clock stands still in the background: --seconds never runs out.
        p.terminate()
        p.wait()
    return (c1 - c0) / (t1 - t0) * 60

kinds = [("still main menu, 1280x720 window:", None)]
if background:
    kinds += [("the menu's window unmapped (hidden):", unmap), ("the menu's window without focus:", unfocus)]
results = {label: [] for label, _ in kinds}
e = []
total = margin + settle + still + 1
for i in range(runs):
    e.append(measure([empty, "--seconds", str(total)]))
    for j, (label, action) in enumerate(kinds):
        store = f"{work}/s{i}_{j}.db"
        shutil.copy(f"{work}/seed.db", store)
        results[label].append(measure([game, "--store", store, "--seconds", str(total)], action))
em = statistics.median(e)
for label, _ in kinds:
    m = statistics.median(results[label])
    print(f"{label:38s}{m:6.2f} CPU s per minute (median of {runs}; {m / 60 * 100:.1f}% of one core; ratio {m / em:.2f})")
print(f"{'empty SDL window at 60 fps:':38s}{em:6.2f} CPU s per minute (median of {runs}; {em / 60 * 100:.1f}% of one core)")
PY
