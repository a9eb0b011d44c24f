#!/usr/bin/env bash
# Configures and builds the release build in build-release/: the game the play
# command starts and the package is made from. Every option is set, so that
# whichever command comes first, the others find the build as they need it.
#   build-release.sh [target ...]    (all targets when none is given)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DKWINTESSA_BENCH=OFF -DKWINTESSA_WERROR=OFF -DKWINTESSA_SANITIZE=OFF -DKWINTESSA_FUZZ=OFF >/dev/null
if (($#)); then
    cmake --build build-release --target "$@"
else
    cmake --build build-release
fi
