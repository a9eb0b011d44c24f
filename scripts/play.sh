#!/usr/bin/env bash
# Installs the dependencies, builds Kwintessa and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKWINTESSA_BENCH=OFF
cmake --build build --target kwintessa kwintessa-advisor
exec ./build/bin/kwintessa "$@"
