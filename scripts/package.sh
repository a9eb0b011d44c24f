#!/usr/bin/env bash
# Installs what it needs, makes a release build in build-release/ and the
# Debian package from it: dist/kwintessa_<version>_<arch>.deb.
# The build folder is configured exactly as the play command configures it,
# so neither rebuilds what the other built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DKWINTESSA_BENCH=OFF -DKWINTESSA_WERROR=OFF -DKWINTESSA_SANITIZE=OFF -DKWINTESSA_FUZZ=OFF
cmake --build build-release -j "$(nproc)"

mkdir -p dist
rm -rf dist/_CPack_Packages
cpack --config build-release/CPackConfig.cmake -G DEB -B "$PWD/dist"
rm -rf dist/_CPack_Packages
DEB=$(ls -t dist/kwintessa_*.deb | head -n 1)
echo "package: $DEB"
