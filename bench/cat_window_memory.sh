#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak memory of the windowed game on the cat screen: plays the whole cat treatment
# (the end-to-end player scripts) in a real window, in real time, and reports the
# process's peak resident set (VmHWM), beside the peak of an empty SDL program
# measured in the same run (a window of the same size and renderer, cleared and
# shown for three seconds) and the ratio of the two. Needs an X display and a C
# compiler; starts Xvfb when there is no display.
# Usage: bench/cat_window_memory.sh [path/to/pawclinic]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build/pawclinic}"
# shellcheck source=bench/support/display.sh
source "$here/bench/support/display.sh"
window_bench 97

peakOf() {  # peak resident set in kB of a process, sampled until it ends
    local pid=$1 peak=0 hwm
    while kill -0 "$pid" 2>/dev/null; do
        hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
        [[ -n "$hwm" && "$hwm" -gt "$peak" ]] && peak=$hwm
        sleep 0.5
    done
    echo "$peak"
}

# The baseline: SDL with a window and nothing drawn. Like the game it draws with
# SDL's software renderer where there is no graphics device to draw with.
cat > "$work/empty.c" <<'EOF2'
#include <SDL.h>
int main(int argc, char** argv) {
    int software = argc > 1;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (!w || !r) return 1;
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < 3000;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(r, 30, 30, 30, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        SDL_Delay(16);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
EOF2
# shellcheck disable=SC2046
cc -O2 -o "$work/empty" "$work/empty.c" $(pkg-config --cflags --libs sdl2)
software=""
ls /dev/dri/renderD* >/dev/null 2>&1 || software=software
"$work/empty" $software &
empty=$(peakOf $!)

# The stretches at the offsets the end-to-end test of the whole treatment uses.
python3 - "$here/tests/e2e/scripts" "$work/play.jsonl" <<'EOF'
import json, sys
parts = [("cat_rattrap", 3.0), ("cat_leaves", 9.0), ("cat_thorns", 18.0), ("cat_rash", 33.0), ("cat_food", 57.5), ("cat_card", 60.0)]
lines = []
for name, offset in parts:
    for line in open(f"{sys.argv[1]}/{name}.jsonl"):
        if line.strip() and not line.startswith("#"):
            j = json.loads(line)
            j["at"] += offset
            lines.append(j)
lines.sort(key=lambda j: j["at"])
open(sys.argv[2], "w").write("".join(json.dumps(j) + "\n" for j in lines))
EOF

SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$bin" --launch CATVIEW --store "$work/s.db" --script "$work/play.jsonl" \
    --trace "$work/t.jsonl" --seconds 73 >/dev/null 2>&1 &
game=$!
peak=$(peakOf "$game")
wait "$game" || true
game=""
finished=$(grep -c '"name":"MAINMENU"' "$work/t.jsonl" || true)
echo "cat screen, windowed: peak resident set $((peak / 1024)) MB (treatment finished: $([[ $finished -gt 0 ]] && echo yes || echo no))"
echo "empty SDL window, same run: peak resident set $((empty / 1024)) MB; ratio $(awk -v a="$peak" -v b="$empty" 'BEGIN {printf "%.2f", a / b}')"
