#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds into build/ (Release with debug info).
# Usage: build.sh [--sanitize] [--target T]... [cmake -D options]...
# With no --target it builds everything (game, tests, benchmarks).
# --sanitize builds into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer,
# with clang when it is installed (else gcc).
set -euo pipefail
cd "$(dirname "$0")/.."
targets=()
config=()
dir=build
while [ $# -gt 0 ]; do
  case "$1" in
    --target) targets+=(--target "$2"); shift 2 ;;
    --sanitize)
      dir=build-asan
      config+=(-DPAW_SANITIZE=ON)
      if command -v clang++ >/dev/null; then config+=(-DCMAKE_CXX_COMPILER=clang++); fi
      shift ;;
    *) config+=("$1"); shift ;;
  esac
done
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${config[@]+"${config[@]}"}" >/dev/null
cmake --build "$dir" -j"${PAW_JOBS:-$(nproc)}" "${targets[@]+"${targets[@]}"}"
