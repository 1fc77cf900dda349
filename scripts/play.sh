#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is needed, builds the game alone (not the tests or benchmarks),
# and plays it in a window. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
echo "play: checking packages..." >&2
bash scripts/install-deps.sh
echo "play: building the game (the first build takes a few minutes)..." >&2
bash scripts/build.sh --target pawclinic
echo "play: starting the game" >&2
exec ./build/pawclinic "$@"
