#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is needed, builds with warnings as errors, validates the content,
# runs every test and fuzzes the loaders briefly. Needs no display and no sound device.
# Usage: test.sh [--sanitize] [ctest options]...
#   --sanitize  builds into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer
#               (clang when installed) and runs the suite there: any report, a leak
#               included, fails the test that caused it. No fuzzing in this mode.
# Further options go to ctest (e.g. -R Cat to run only the cat's tests).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
build_flags=()
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  build_flags+=(--sanitize --target pawclinic --target paw_tests)  # benchmarks are not run here
  shift
  export ASAN_OPTIONS="detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
fi
bash scripts/install-deps.sh
bash scripts/spdx.sh --check  # every source file names its licence
bash scripts/build.sh "${build_flags[@]+"${build_flags[@]}"}" -DPAW_WERROR=ON
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"./$dir/pawclinic" --validate
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" "$@"
if [ "$dir" = build ]; then
  # Fuzz the content loader and the script parser for a fixed time (Clang build in build-fuzz/).
  bash scripts/fuzz.sh 30
fi
