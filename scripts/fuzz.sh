#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with Clang, libFuzzer and the sanitizers in build-fuzz/
# and runs each for a fixed time. Seeds: content/ and tests/e2e/scripts/, plus the
# inputs kept in tests/fuzz/regressions/. An input that crashes a target is copied
# into tests/fuzz/regressions/<target>/ (commit it: the test suite replays it) and
# the script fails.
# Usage: fuzz.sh [seconds per target, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAW_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target paw_fuzz_content paw_fuzz_script

declare -A seeds=(
  [content]="content/templates content/scenes"
  [script]="tests/e2e/scripts"
)
status=0
for target in content script; do
  corpus="build-fuzz/corpus/$target"
  crashes="build-fuzz/crashes/$target"
  kept="tests/fuzz/regressions/$target"
  mkdir -p "$corpus" "$crashes" "$kept"
  echo "fuzzing $target for ${seconds}s"
  # shellcheck disable=SC2086
  if ! ./build-fuzz/paw_fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -dict=tests/fuzz/json.dict -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" ${seeds[$target]} "$kept" \
       >"build-fuzz/$target.log" 2>&1; then
    tail -n 40 "build-fuzz/$target.log"
    for f in "$crashes"/*; do
      [ -e "$f" ] || continue
      cp "$f" "$kept/"
      echo "fuzz: $target: kept $(basename "$f") in $kept"
    done
    status=1
  else
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "build-fuzz/$target.log" | sed "s/^/fuzz: $target: /"
  fi
done
exit $status
