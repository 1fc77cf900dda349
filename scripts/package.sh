#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game as a packager does (no tests, no test libraries looked for, prefix
# /usr) and makes the Debian package from the install rules.
# Usage: package.sh [BUILD_DIR]   (default build-pkg/); prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-pkg}
bash scripts/install-deps.sh >&2
cmake -S . -B "$dir" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >&2
cmake --build "$dir" -j"${PAW_JOBS:-$(nproc)}" >&2
(cd "$dir" && cpack -G DEB >&2)
ls "$dir"/pawclinic_*.deb
