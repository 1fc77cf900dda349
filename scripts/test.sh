#!/usr/bin/env bash
# Installs what is needed, builds with warnings as errors, validates the content,
# runs every test and fuzzes the loaders briefly. Needs no display and no sound device.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DPAW_WERROR=ON
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
./build/pawclinic --validate
ctest --test-dir build --output-on-failure -j"$(nproc)"
# Fuzz the content loader and the script parser for a fixed time (Clang build in build-fuzz/).
bash scripts/fuzz.sh 30
