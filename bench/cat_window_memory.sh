#!/usr/bin/env bash
# Peak memory of the windowed game on the cat screen: plays the whole cat treatment
# (the end-to-end player scripts) in a real window, in real time, and reports the
# process's peak resident set (VmHWM). Needs an X display; starts Xvfb when there is
# none. Usage: bench/cat_window_memory.sh [path/to/pawclinic]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build/pawclinic}"
work="$(mktemp -d)"
xvfb=""
cleanup() {
    [[ -n "${game:-}" ]] && kill "$game" 2>/dev/null || true
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if [[ -z "${DISPLAY:-}" ]]; then
    Xvfb :97 -screen 0 1280x720x24 >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=:97
    sleep 1
fi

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
peak=0
while kill -0 "$game" 2>/dev/null; do
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$game/status" 2>/dev/null || echo 0)
    [[ -n "$hwm" && "$hwm" -gt "$peak" ]] && peak=$hwm
    sleep 0.5
done
wait "$game" || true
game=""
finished=$(grep -c '"name":"MAINMENU"' "$work/t.jsonl" || true)
echo "cat screen, windowed: peak resident set $((peak / 1024)) MB (treatment finished: $([[ $finished -gt 0 ]] && echo yes || echo no))"
