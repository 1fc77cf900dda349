#!/usr/bin/env bash
# Installs what is needed, builds, and plays the game in a window.
# Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec ./build/pawclinic "$@"
