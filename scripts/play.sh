#!/usr/bin/env bash
# Installs the dependencies, builds Kwintessa and starts it.
#
# The game is built in build-release/, a folder of its own that the test
# command never configures differently, with every option it relies on set
# here; a second run therefore rebuilds nothing and starts the game at once.
set -euo pipefail
cd "$(dirname "$0")/.."

# Without a display the build would take minutes only for the start to fail.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Kwintessa needs a graphical session: no display is set (DISPLAY or WAYLAND_DISPLAY)." >&2
    exit 1
fi

bash scripts/install-deps.sh
bash scripts/build-release.sh kwintessa kwintessa-advisor
exec ./build-release/bin/kwintessa "$@"
