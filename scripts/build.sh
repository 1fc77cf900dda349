#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info).
# Usage: build.sh [--target T]... [cmake -D options]...
# With no --target it builds everything (game, tests, benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
targets=()
config=()
while [ $# -gt 0 ]; do
  case "$1" in
    --target) targets+=(--target "$2"); shift 2 ;;
    *) config+=("$1"); shift ;;
  esac
done
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${config[@]+"${config[@]}"}" >/dev/null
cmake --build build -j"$(nproc)" "${targets[@]+"${targets[@]}"}"
