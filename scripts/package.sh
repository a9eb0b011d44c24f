#!/usr/bin/env bash
# Installs what it needs, makes the release build in build-release/ and the
# Debian package from it: dist/kwintessa_<version>_<arch>.deb.
# The release build is the play command's (scripts/build-release.sh sets
# every option), so neither rebuilds what the other built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build-release.sh

mkdir -p dist
rm -rf dist/_CPack_Packages
cpack --config build-release/CPackConfig.cmake -G DEB -B "$PWD/dist"
rm -rf dist/_CPack_Packages
DEB=$(ls -t dist/kwintessa_*.deb | head -n 1)
echo "package: $DEB"
