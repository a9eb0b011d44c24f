#!/bin/bash
# Runs a test program in a real X server on a desktop bus of its own, with
# the accessibility bus started: only there does Qt send accessibility
# events. The program and its buses get a home and runtime folder of their
# own, removed at the end.
set -euo pipefail
if [ "${1:-}" = --inside ]; then
    shift
    # The accessibility bus starts when it is first asked for; Qt only
    # watches for it.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null
    # That bus can outlive this desktop bus: end it, by its process id.
    BUS_PID=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID \
        string:org.a11y.Bus | awk 'END {print $2}')
    trap 'kill "$BUS_PID" 2>/dev/null || true' EXIT
    "$@"
    exit
fi
for tool in xvfb-run dbus-run-session dbus-send; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 1
    fi
done
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -m 700 "$WORK/runtime"
export HOME="$WORK" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" --inside "$@"
